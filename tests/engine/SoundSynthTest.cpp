// Sound recipes: parsing with clear faults, and rendering that is exact, bounded and ends silent.

#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/platform/RecordingAudioService.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace engine;

// Samples are widened to int before taking the absolute value, because 32768 does not fit in 16
// bits. A sound without samples has peak 0.
int Peak(const PcmSound& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) {
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

// The loudest sample of the last `seconds` of the sound.
int TailPeak(const PcmSound& pcm, double seconds) {
    // Capped at the length of the sound, or the unsigned start index below would wrap around. At
    // 44100 samples a second, 0.002 seconds come to 88 samples.
    const size_t n = std::min(pcm.samples.size(), size_t(seconds * pcm.sampleRate));
    int peak = 0;
    for (size_t i = pcm.samples.size() - n; i < pcm.samples.size(); ++i) {
        peak = std::max(peak, std::abs(int(pcm.samples[i])));
    }
    return peak;
}

// A recipe that does not parse fails the test but still returns a default one, so the caller can
// carry on without touching an empty result.
SoundRecipe Parse(const std::string& text) {
    std::string error;
    auto r = ParseSoundRecipe(text, error);
    EXPECT_TRUE(r) << error << " in " << text;
    return r ? *r : SoundRecipe{};
}

struct RenderCase {
    const char* name;
    const char* recipe;
    // For effects this is attack, sustain and decay added up, as in 0.02 + 0.1 + 0.2 = 0.32. For
    // music it comes from the bars: 2 bars of 4 beats at 120 beats a minute last 4 seconds.
    double seconds;
    int minPeak; // loud enough to hear
    // Slightly above volume times 32767: a volume of 0.6 gives 19660, so the limit is 19700. The
    // punch of 0.5 lifts the saw's 0.4 to the same 0.6, and the half-amplitude square at 0.5 gives
    // 8192, under 8200.
    int maxPeak; // within the recipe's volume
};

TEST(SoundSynthTest, RendersEveryWaveToItsLengthWithinItsVolumeAndEndsSilent) {
    const RenderCase cases[] = {
        {"square blip",
         R"({"Kind":"Sfx","Wave":"square","Sustain":0.05,"Decay":0.1,"Frequency":1200,"Volume":0.5})", 0.15,
         8000, 8200}, // a square runs at half amplitude: it sounds as loud as the others
        {"saw with attack and punch",
         R"({"Kind":"Sfx","Wave":"saw","Attack":0.02,"Sustain":0.1,"Punch":0.5,"Decay":0.2,"Frequency":220,"Volume":0.4})",
         0.32, 12000, 19700},
        {"sine slide down",
         R"({"Kind":"Sfx","Wave":"sine","Sustain":0.1,"Decay":0.1,"Frequency":800,"Slide":-3,"Volume":0.8})",
         0.2, 20000, 26300},
        {"noise through a low-pass",
         R"({"Kind":"Sfx","Wave":"noise","Sustain":0.1,"Decay":0.3,"Frequency":500,"LowPass":2000,"Volume":0.6,"Seed":5})",
         0.4, 3000, 19700},
        {"triangle arpeggio with vibrato",
         R"({"Kind":"Sfx","Wave":"triangle","Sustain":0.2,"Decay":0.1,"Frequency":440,"VibratoDepth":0.05,"VibratoSpeed":8,
             "Arpeggio":[{"Time":0.05,"Ratio":1.25},{"Time":0.1,"Ratio":1.5}],"Volume":0.5})",
         0.3, 15000, 16400},
        {"square with duty sweep and high-pass",
         R"({"Kind":"Sfx","Wave":"square","Sustain":0.1,"Decay":0.1,"Frequency":300,"Duty":0.2,"DutySweep":2,"HighPass":400,"Volume":0.5})",
         0.2, 3000, 16400}, // a high-pass overshoots at the edges
        {"two-voice music loop",
         R"({"Kind":"Music","Tempo":120,"BeatsPerBar":4,"Bars":2,"Volume":0.6,"Voices":[
              {"Wave":"triangle","Volume":0.5,"StepBeats":0.5,"Notes":"C4 E4 G4 -"},
              {"Wave":"square","Volume":0.3,"StepBeats":1,"Notes":"C3 . G2 -"}]})",
         4.0, 6000, 19700},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundRecipe recipe = Parse(c.recipe);
        const PcmSound pcm = RenderSound(recipe);
        EXPECT_EQ(pcm.sampleRate, kSynthSampleRate);
        // Rounded and not cut off, because a product such as 0.15 times the rate may land just
        // below the whole number.
        EXPECT_EQ(pcm.samples.size(), size_t(std::lround(c.seconds * kSynthSampleRate)));
        EXPECT_GE(Peak(pcm), c.minPeak);
        EXPECT_LE(Peak(pcm), c.maxPeak);
        EXPECT_EQ(pcm.samples.back(), 0);
        EXPECT_LT(TailPeak(pcm, 0.002), 2000) << "the sound fades out instead of stopping on a click";
        EXPECT_EQ(RenderSound(recipe).samples, pcm.samples) << "the same recipe gives the same bytes";
    }
}

TEST(SoundSynthTest, NoiseFollowsItsSeedAndMusicRestsAreSilent) {
    // Nothing but the seed differs between two calls, so a difference in the samples can only come
    // from it.
    auto noise = [](int seed) {
        return RenderSound(Parse(R"({"Kind":"Sfx","Wave":"noise","Sustain":0.05,"Decay":0.05,"Seed":)" +
                                 std::to_string(seed) + "}"));
    };
    EXPECT_EQ(noise(3).samples, noise(3).samples);
    EXPECT_NE(noise(3).samples, noise(4).samples);

    // One beat of note, one of rest, at 60 beats a minute: the second second is silence.
    const PcmSound music = RenderSound(Parse(
        R"({"Kind":"Music","Tempo":60,"BeatsPerBar":2,"Bars":1,"Voices":[{"Wave":"sine","StepBeats":1,"Release":0.01,"Notes":"A4 ."}]})"));
    // Two beats at 60 beats a minute are two seconds.
    ASSERT_EQ(music.samples.size(), size_t(2 * kSynthSampleRate));
    PcmSound secondHalf;
    secondHalf.samples.assign(music.samples.begin() + kSynthSampleRate, music.samples.end());
    // Exactly zero, so the note has to finish its release within its own beat and may not ring on
    // into the rest.
    EXPECT_EQ(Peak(secondHalf), 0);
    PcmSound firstHalf;
    firstHalf.samples.assign(music.samples.begin(), music.samples.begin() + kSynthSampleRate);
    EXPECT_GT(Peak(firstHalf), 3000);
}

TEST(SoundSynthTest, FaultyRecipesNameTheirFault) {
    // Each recipe is paired with a fragment that its message must contain, so the wording around
    // it can change freely. The misspelt 'Atack' shows that an unknown field is refused and not
    // skipped, and the 'H4' case that voices are counted from 1.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {"{not json", "not JSON"},
        {R"({"Wave":"square"})", "'Kind' must be"},
        {R"({"Kind":"Sfx","Wave":"organ"})", "'Wave' must be one of"},
        {R"({"Kind":"Sfx","Atack":0.1})", "unknown field 'Atack'"},
        {R"({"Kind":"Sfx","Frequency":5})", "'Frequency' is 5, outside 20 to 20000"},
        {R"({"Kind":"Sfx","Volume":"loud"})", "'Volume' must be a number"},
        {R"({"Kind":"Sfx","Attack":0,"Sustain":0,"Decay":0})", "has no length"},
        {R"({"Kind":"Sfx","Arpeggio":[{"Time":0.2,"Ratio":2},{"Time":0.1,"Ratio":3}]})", "time order"},
        {R"({"Kind":"Sfx","Seed":1.5})", "whole number"},
        {R"({"Kind":"Music","Voices":[]})", "one to four voices"},
        {R"({"Kind":"Music","Voices":[{"Notes":"C4 H4"}]})", "voice 1: 'H4' is not a note"},
        {R"({"Kind":"Music","Voices":[{"Notes":"  "}]})", "'Notes' is empty"},
        {R"({"Kind":"Music","Tempo":1000,"Voices":[{"Notes":"C4"}]})", "'Tempo' is 1000"},
    };
    for (const auto& [text, fault] : cases) {
        std::string error;
        EXPECT_FALSE(ParseSoundRecipe(std::string(text), error)) << text;
        EXPECT_NE(error.find(fault), std::string::npos) << text << " gave: " << error;
    }
}

TEST(SoundSynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    // A4 is the reference pitch and A5 is its double, so both are compared as exact doubles. The
    // others are rounded to three decimals: C4 lies nine semitones lower, and 440 * 2^(-9/12) is
    // about 261.626.
    EXPECT_DOUBLE_EQ(*NoteFrequency("A4"), 440.0);
    EXPECT_NEAR(*NoteFrequency("C4"), 261.626, 0.001);
    EXPECT_NEAR(*NoteFrequency("F#3"), 184.997, 0.001);
    EXPECT_NEAR(*NoteFrequency("Bb2"), 116.541, 0.001);
    EXPECT_DOUBLE_EQ(*NoteFrequency("A5"), 880.0);
    // Covers a missing octave, a letter beyond G, an octave out of range, a lower-case letter, a
    // double sharp and a trailing character.
    for (const char* bad : {"", "A", "H4", "A9", "A#", "a4", "C##4", "C4x"}) {
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
    }
}

TEST(SoundSynthTest, RepitchAndWavEncoding) {
    PcmSound pcm;
    pcm.samples = {0, 100, 200, 300, 400, 500, 600, 700};
    // Twice the pitch takes every second sample, so 8 samples become 4.
    const PcmSound up = Repitch(pcm, 2);
    EXPECT_EQ(up.samples, (std::vector<int16_t>{0, 200, 400, 600}));
    const PcmSound down = Repitch(pcm, 0.5f);
    ASSERT_EQ(down.samples.size(), 16u);
    // At half the pitch, output sample 1 falls midway between the inputs 0 and 100, so it is
    // interpolated to 50.
    EXPECT_EQ(down.samples[1], 50);
    EXPECT_EQ(Repitch(pcm, 1).samples, pcm.samples);

    const std::vector<uint8_t> wav = EncodeWav(pcm);
    // The header takes 44 bytes, and the 8 samples take 2 bytes each.
    ASSERT_EQ(wav.size(), 44u + 16u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1) << "mono";
    // The rate is stored low byte first: 68 + 172 * 256 = 44100.
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);
    EXPECT_EQ(wav[34], 16) << "bits per sample";
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // The size of the sample data in bytes, not the number of samples. It is small enough to fit
    // in the lowest byte of its field.
    EXPECT_EQ(wav[40], 16);
    // Skips the first sample, which is 0 and would look the same in either byte order.
    EXPECT_EQ(wav[44 + 2] | (wav[44 + 3] << 8), 100) << "little-endian samples";
}

// Every shipped recipe renders to something audible that ends on silence, as long as its length says.
TEST(SoundSynthTest, ShippedRecipesAreAudibleAndEndSilent) {
    const std::filesystem::path dir = std::filesystem::path(ORB_CONTENT_DIR) / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        const SoundRecipe recipe = Parse(text.str());
        const PcmSound pcm = RenderSound(recipe);
        // The count is worked out from the recipe without rendering. Clips loaded without samples
        // depend on it, so the two must agree exactly.
        EXPECT_EQ(SoundSampleCount(recipe), pcm.samples.size())
            << "a load without samples gets another length";
        EXPECT_GT(Peak(pcm), 3000);
        // 32767 is the largest 16-bit sample, so a peak that reaches it suggests that the wave was
        // cut off.
        EXPECT_LT(Peak(pcm), 32767) << "clipped";
        EXPECT_EQ(pcm.samples.back(), 0);
        ++count;
    }
    // Without this, a folder with no recipes would pass without checking anything.
    EXPECT_GT(count, 0);
}

// A device that plays nothing loads clips by their length alone; one that plays gets the samples.
TEST(SoundSynthTest, ClipsLoadWithoutSamplesOnlyForADeviceThatWantsNone) {
    for (const char* name : {"M_Battle", "S_AddXP_1"}) {
        SCOPED_TRACE(name);
        auto silent = std::make_shared<RecordingAudioService>();
        auto listening = std::make_shared<RecordingAudioService>();
        // The other service keeps its default, which is to want no samples. This is the one
        // difference between the two loads.
        listening->SetWantsSamples(true);
        std::string error;
        const auto bare = LoadAudioClip(ORB_CONTENT_DIR, name, silent, error);
        const auto full = LoadAudioClip(ORB_CONTENT_DIR, name, listening, error);
        ASSERT_TRUE(bare && full) << error;
        EXPECT_TRUE(bare->pcm().samples.empty());
        EXPECT_GT(Peak(full->pcm()), 0);
        EXPECT_GT(bare->length(), 0.f);
        // Compared exactly, because both lengths have to come from the same sample count.
        EXPECT_EQ(bare->length(), full->length());
        EXPECT_EQ(silent->NameOf(bare->id()), name) << "still uploaded, so plays are recorded by name";
    }
}

} // namespace
