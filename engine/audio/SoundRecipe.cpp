/*
 * Turns JSON into a checked SfxRecipe or MusicRecipe. ParseSoundRecipe picks the branch by "Kind"
 * and fills a local recipe through ReadSfx or ReadMusic, which take the fields out with a Reader;
 * the recipe is handed back only if the checks pass. The Readers share the caller's error string,
 * and the first failure written there stays. A field absent from the JSON keeps the default set in
 * the recipe struct. The length checks run last, once the fields they add up have been read.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <set>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Limits attack, sustain and decay one by one, their sum, and the arpeggio times. The message for
// a sound that is too long spells out 30 by hand, so change both together.
constexpr double kMaxSeconds = 30;

// Checks and reads the fields of one JSON object. It holds references to the object and the error
// string, so it must not outlive either. The text in where goes in front of a message, as in
// "voice 2: 'Duty' must be a number".
struct Reader {
    const Json& json;
    std::string& error;
    std::string where;

    // Returns false so that a check can end in return Fail(...). An error already present is kept,
    // so the text names the first fault and not a later one.
    bool Fail(const std::string& text) {
        if (error.empty()) {
            error = where + text;
        }
        return false;
    }
    // it.key() works only on objects, so callers check is_object() first.
    bool KnownKeys(const std::set<std::string>& keys) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (!keys.count(it.key())) {
                return Fail("unknown field '" + it.key() + "'");
            }
        }
        return true;
    }
    // A missing key counts as success and leaves out alone, but a null value is present and fails
    // as not a number. Both limits are allowed values, and out is written only once they hold.
    bool Number(const char* key, double& out, double min, double max) {
        auto it = json.find(key);
        if (it == json.end()) {
            return true;
        }
        if (!it->is_number()) {
            return Fail(std::string("'") + key + "' must be a number");
        }
        const double v = it->get<double>();
        // NaN compares false with both limits, so without isfinite it would count as in range.
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream s;
            s << "'" << key << "' is " << v << ", outside " << min << " to " << max;
            return Fail(s.str());
        }
        out = v;
        return true;
    }
    bool Integer(const char* key, int& out, int min, int max) {
        // Starting from out lets a missing key pass with the value unchanged. Number checks the
        // range before the cast below, so the result fits an int. 2.0 is accepted as 2, while 2.5
        // is refused.
        double v = out;
        if (!Number(key, v, min, max)) {
            return false;
        }
        if (v != std::floor(v)) {
            return Fail(std::string("'") + key + "' must be a whole number");
        }
        out = static_cast<int>(v);
        return true;
    }
    bool Wave(Waveform& out) {
        auto it = json.find("Wave");
        if (it == json.end()) {
            return true;
        }
        // A value that is not a string becomes an empty name, which matches no waveform and so
        // ends in the error below.
        const std::string name = it->is_string() ? it->get<std::string>() : std::string();
        // A new waveform must join this list, the message below and WaveformName before a recipe
        // can name it.
        for (Waveform w :
             {Waveform::Square, Waveform::Saw, Waveform::Sine, Waveform::Noise, Waveform::Triangle}) {
            if (name == WaveformName(w)) {
                out = w;
                return true;
            }
        }
        return Fail("'Wave' must be one of square, saw, sine, noise, triangle");
    }
};

bool ReadSfx(const Json& j, SfxRecipe& r, std::string& error) {
    Reader in{j, error, ""};
    // The chain stops at the first field that fails. "Kind" is listed though not read here,
    // because KnownKeys would otherwise refuse the field that led to this function.
    bool ok = in.KnownKeys({"Kind", "Wave", "Attack", "Sustain", "Punch", "Decay", "Frequency",
                            "MinFrequency", "Slide", "DeltaSlide", "VibratoDepth", "VibratoSpeed", "Arpeggio",
                            "Duty", "DutySweep", "LowPass", "HighPass", "Volume", "Seed"}) &&
              in.Wave(r.wave) && in.Number("Attack", r.attack, 0, kMaxSeconds) &&
              in.Number("Sustain", r.sustain, 0, kMaxSeconds) && in.Number("Punch", r.punch, 0, 4) &&
              in.Number("Decay", r.decay, 0, kMaxSeconds) && in.Number("Frequency", r.frequency, 20, 20000) &&
              in.Number("MinFrequency", r.minFrequency, 1, 20000) && in.Number("Slide", r.slide, -64, 64) &&
              in.Number("DeltaSlide", r.deltaSlide, -256, 256) &&
              in.Number("VibratoDepth", r.vibratoDepth, 0, 1) &&
              in.Number("VibratoSpeed", r.vibratoSpeed, 0, 200) && in.Number("Duty", r.duty, 0.01, 0.99) &&
              in.Number("DutySweep", r.dutySweep, -10, 10) && in.Number("LowPass", r.lowPass, 0, 22050) &&
              in.Number("HighPass", r.highPass, 0, 22050) && in.Number("Volume", r.volume, 0, 1);
    if (!ok) {
        return false;
    }
    // Read as an int, then cast: the lower limit of 0 means the cast to unsigned cannot change the
    // value.
    int seed = 1;
    if (!in.Integer("Seed", seed, 0, 1 << 30)) {
        return false;
    }
    r.seed = static_cast<uint32_t>(seed);
    if (auto it = j.find("Arpeggio"); it != j.end()) {
        if (!it->is_array()) {
            return in.Fail("'Arpeggio' must be a list of {\"Time\", \"Ratio\"}");
        }
        // Lies below the smallest allowed time, so the first step passes the order check.
        double last = -1;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& step = (*it)[i];
            if (!step.is_object()) {
                return in.Fail("'Arpeggio' must be a list of {\"Time\", \"Ratio\"}");
            }
            Reader s{step, error, "arpeggio step " + std::to_string(i + 1) + ": "};
            ArpeggioStep a;
            if (!s.KnownKeys({"Time", "Ratio"}) || !s.Number("Time", a.time, 0, kMaxSeconds) ||
                !s.Number("Ratio", a.ratio, 0.01, 100)) {
                return false;
            }
            // Equal times are accepted. RenderSfx walks the steps with an index that only moves
            // forward, so an early step placed after a late one would start too late.
            if (a.time < last) {
                return s.Fail("steps must be in time order");
            }
            last = a.time;
            r.arpeggio.push_back(a);
        }
    }
    // Defaults count too: {"Kind": "Sfx"} alone lasts 0 + 0.1 + 0.2 = 0.3 seconds and passes.
    if (r.Seconds() <= 0) {
        return in.Fail("the sound has no length (Attack + Sustain + Decay is 0)");
    }
    // Each part may be 30 seconds by itself, so the sum could reach 90 without this check.
    if (r.Seconds() > kMaxSeconds) {
        return in.Fail("the sound is longer than 30 seconds");
    }
    return true;
}

// Splits the text at whitespace, so "C4 - ." becomes a Note, a Hold and a Rest. A leading "-" is
// accepted here; RenderMusic decides whether it has a note to extend.
bool ReadSteps(const std::string& notes, MusicVoice& v, Reader& in) {
    std::istringstream tokens(notes);
    std::string token;
    while (tokens >> token) {
        MusicStep step;
        if (token == ".") {
            step.kind = MusicStep::Kind::Rest;
        } else if (token == "-") {
            step.kind = MusicStep::Kind::Hold;
        } else if (auto f = NoteFrequency(token)) {
            step.kind = MusicStep::Kind::Note;
            step.frequency = *f;
        } else {
            return in.Fail("'" + token + "' is not a note (C4, F#3, Bb2), '.' or '-'");
        }
        v.steps.push_back(step);
    }
    // RenderMusic takes its step index modulo steps.size(), so a voice needs at least one step.
    if (v.steps.empty()) {
        return in.Fail("'Notes' is empty");
    }
    return true;
}

bool ReadMusic(const Json& j, MusicRecipe& r, std::string& error) {
    Reader in{j, error, ""};
    if (!in.KnownKeys({"Kind", "Tempo", "BeatsPerBar", "Bars", "Volume", "Voices"}) ||
        !in.Number("Tempo", r.tempo, 20, 400) || !in.Integer("BeatsPerBar", r.beatsPerBar, 1, 16) ||
        !in.Integer("Bars", r.bars, 1, 64) || !in.Number("Volume", r.volume, 0, 1)) {
        return false;
    }
    auto voices = j.find("Voices");
    if (voices == j.end() || !voices->is_array() || voices->empty() || voices->size() > 4) {
        return in.Fail("'Voices' must be a list of one to four voices");
    }
    for (size_t i = 0; i < voices->size(); ++i) {
        const Json& vj = (*voices)[i];
        // Built before the object check so that the failure carries the voice number. No field is
        // read until that check has passed.
        Reader v{vj, error, "voice " + std::to_string(i + 1) + ": "};
        if (!vj.is_object()) {
            return v.Fail("must be an object");
        }
        MusicVoice voice;
        if (!v.KnownKeys({"Wave", "Volume", "StepBeats", "Attack", "Decay", "Release", "Duty", "Notes"}) ||
            !v.Wave(voice.wave) || !v.Number("Volume", voice.volume, 0, 1) ||
            !v.Number("StepBeats", voice.stepBeats, 0.0625, 16) || !v.Number("Attack", voice.attack, 0, 4) ||
            !v.Number("Decay", voice.decay, 0, 16) || !v.Number("Release", voice.release, 0, 4) ||
            !v.Number("Duty", voice.duty, 0.01, 0.99)) {
            return false;
        }
        auto notes = vj.find("Notes");
        if (notes == vj.end() || !notes->is_string()) {
            return v.Fail("'Notes' must be a text of steps");
        }
        if (!ReadSteps(notes->get<std::string>(), voice, v)) {
            return false;
        }
        r.voices.push_back(std::move(voice));
    }
    // The single ranges allow far more than this: 64 bars of 16 beats at tempo 20 would last 64 *
    // 16 * 60 / 20 = 3072 seconds.
    if (r.Seconds() > 120) {
        return in.Fail("the loop is longer than two minutes");
    }
    return true;
}

} // namespace

// Reader::Wave compares "Wave" with these strings, so renaming one changes which recipes load. The
// return after the switch covers a value outside the enum.
const char* WaveformName(Waveform wave) {
    switch (wave) {
    case Waveform::Square:
        return "square";
    case Waveform::Saw:
        return "saw";
    case Waveform::Sine:
        return "sine";
    case Waveform::Noise:
        return "noise";
    case Waveform::Triangle:
        return "triangle";
    }
    return "square";
}

// Accepts a capital letter, an optional # or b, and one octave digit, then counts the semitones
// from A4 and scales 440 Hz by a twelfth of an octave for each.
std::optional<double> NoteFrequency(const std::string& name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitone[name[0] - 'A'];
    size_t pos = 1;
    // An accidental may leave the octave without any wrapping: "Cb4" gives semitone -1, which is
    // the B below.
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // The octave must be the last character. "C44" has one too many and "C#" has none, so both are
    // refused.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') {
        return std::nullopt;
    }
    const int octave = name[pos] - '0';
    // "C4" gives 0 + 0 - 9 = -9, about 261.6 Hz. "Bb2" gives -24 + 10 - 9 = -23, about 116.5 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::optional<SoundRecipe> ParseSoundRecipe(const nlohmann::json& json, std::string& error) {
    // Reader::Fail writes only into an empty string, so a message left by an earlier call would
    // hide the new one.
    error.clear();
    if (!json.is_object()) {
        error = "a recipe must be a JSON object";
        return std::nullopt;
    }
    const auto kind = json.find("Kind");
    const std::string k = kind != json.end() && kind->is_string() ? kind->get<std::string>() : std::string();
    if (k == "Sfx") {
        SfxRecipe r;
        if (ReadSfx(json, r, error)) {
            return r;
        }
    } else if (k == "Music") {
        MusicRecipe r;
        if (ReadMusic(json, r, error)) {
            return r;
        }
    } else {
        error = "'Kind' must be \"Sfx\" or \"Music\"";
    }
    return std::nullopt;
}

std::optional<SoundRecipe> ParseSoundRecipe(const std::string& text, std::string& error) {
    nlohmann::json json;
    try {
        // parse throws on malformed text; the catch turns that into the same nullopt and message
        // as other faults.
        json = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    return ParseSoundRecipe(json, error);
}

} // namespace engine
