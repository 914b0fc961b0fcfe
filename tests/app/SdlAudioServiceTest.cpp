// The SDL2_mixer audio service on SDL's disk audio driver: what the mixer writes to the device lands
// in a file, so a test can hear whether real samples came out.

#include "app/SdlAudioService.h"

#include "engine/audio/SoundSynth.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {

// Loud samples (16-bit) in the file the disk driver writes.
size_t LoudSamples(const std::filesystem::path& file, size_t from = 0) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t loud = 0;
    for (size_t i = from * 2; i + 1 < bytes.size(); i += 2) {
        const int16_t s =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        loud += (s > 1000 || s < -1000) ? 1 : 0;
    }
    return loud;
}

class SdlAudioServiceTest : public testing::Test {
protected:
    void SetUp() override {
        file = dir.path() / "device.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "5", 1); // ms per buffer: the test runs faster than real time
    }
    static engine::PcmSound Beep(double frequency) {
        engine::SfxRecipe r;
        r.wave = engine::Waveform::Square;
        r.sustain = 0.2;
        r.decay = 0.1;
        r.frequency = frequency;
        r.volume = 0.8;
        return engine::RenderSfx(r);
    }
    static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    Orb::test::TempDir dir{"orb-audio"};
    std::filesystem::path file;
};

TEST_F(SdlAudioServiceTest, PlayedSoundsReachTheDevice) {
    app::SdlAudioService audio;
    ASSERT_TRUE(audio.Ok()) << audio.Error();
    const engine::SoundId beep = audio.Load("beep", Beep(880));
    ASSERT_NE(beep, 0);
    Wait(100);
    EXPECT_EQ(LoudSamples(file), 0u) << "nothing played yet";

    const int channel = audio.Play(beep, engine::SoundPlay{});
    EXPECT_GT(channel, app::SdlAudioService::kMusicChannel) << "effects keep off the music's channel";
    engine::SoundPlay higher;
    higher.pitch = 1.5f;
    EXPECT_GE(audio.Play(beep, higher), 1);
    audio.PlayMusic(beep); // any sound loops as music
    EXPECT_TRUE(audio.IsMusicPlaying());
    Wait(400);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.Unload(beep);
    EXPECT_EQ(audio.Play(beep, engine::SoundPlay{}), -1) << "an unloaded sound plays nothing";
    audio.Shutdown();
    EXPECT_GT(LoudSamples(file), 2000u) << "the mixer wrote the sound to the device";
}

TEST_F(SdlAudioServiceTest, ZeroVolumesAreSilent) {
    app::SdlAudioService audio;
    ASSERT_TRUE(audio.Ok()) << audio.Error();
    const engine::SoundId beep = audio.Load("beep", Beep(440));
    audio.SetSoundVolume(0);
    audio.SetMusicVolume(0);
    audio.Play(beep, engine::SoundPlay{});
    audio.PlayMusic(beep);
    Wait(400);
    audio.Shutdown();
    EXPECT_EQ(LoudSamples(file), 0u);
    // After Shutdown every call is a no-op, as clips still held by the game give their sounds back.
    audio.Unload(beep);
    EXPECT_EQ(audio.Load("late", Beep(440)), 0);
}

} // namespace
