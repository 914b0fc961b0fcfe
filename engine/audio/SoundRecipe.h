#pragma once
// Sounds are authored as synthesis recipes (content/sounds/<Name>.json) and rendered to PCM at load,
// so every sound in the game is ours and small enough to read in a diff.
//
// An effect is one sfxr-style voice:
//   {"Kind": "Sfx", "Wave": "square", "Attack": 0, "Sustain": 0.05, "Punch": 0.4, "Decay": 0.15,
//    "Frequency": 880, "MinFrequency": 40, "Slide": 1.5, "DeltaSlide": 0, "VibratoDepth": 0,
//    "VibratoSpeed": 0, "Arpeggio": [{"Time": 0.06, "Ratio": 1.5}], "Duty": 0.5, "DutySweep": 0,
//    "LowPass": 0, "HighPass": 0, "Volume": 0.5, "Seed": 1}
// Times are seconds, frequencies Hz, slides octaves per second (per second), Duty the square's high
// part, LowPass/HighPass one-pole cut-offs in Hz (0 = off), Seed the noise's.
// Music is a loop of a few bars on up to four voices:
//   {"Kind": "Music", "Tempo": 120, "BeatsPerBar": 4, "Bars": 4, "Volume": 0.6,
//    "Voices": [{"Wave": "triangle", "Volume": 0.5, "StepBeats": 0.5, "Attack": 0.01, "Decay": 0,
//                "Release": 0.05, "Duty": 0.5, "Notes": "C4 - E4 . G4 - - ."}]}
// Notes are one token per step: a note name with octave ("C4", "F#3", "Bb2"), "." for a rest or
// "-" to hold the note before; a voice's notes repeat until the loop is full.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class Waveform { Square, Saw, Sine, Noise, Triangle };

struct ArpeggioStep {
    double time = 0;  // seconds from the start
    double ratio = 1; // frequency multiplier from then on
};

struct SfxRecipe {
    Waveform wave = Waveform::Square;
    double attack = 0;
    double sustain = 0.1;
    double punch = 0; // extra level at the start of the sustain, fading to 1 across it
    double decay = 0.2;
    double frequency = 440;
    double minFrequency = 20; // a downward slide stops here
    double slide = 0;
    double deltaSlide = 0;
    double vibratoDepth = 0; // fraction of the frequency
    double vibratoSpeed = 0; // Hz
    std::vector<ArpeggioStep> arpeggio;
    double duty = 0.5;
    double dutySweep = 0; // per second
    double lowPass = 0;
    double highPass = 0;
    double volume = 0.5;
    uint32_t seed = 1;

    double Seconds() const { return attack + sustain + decay; }
};

struct MusicStep {
    enum class Kind { Note, Rest, Hold };
    Kind kind = Kind::Rest;
    double frequency = 0;
};

struct MusicVoice {
    Waveform wave = Waveform::Square;
    double volume = 0.3;
    double stepBeats = 0.5;
    double attack = 0.01;
    double decay = 0; // 0: a note holds its level; otherwise it fades to silence over this time
    double release = 0.05;
    double duty = 0.5;
    std::vector<MusicStep> steps;
};

struct MusicRecipe {
    double tempo = 120; // beats per minute
    int beatsPerBar = 4;
    int bars = 4;
    double volume = 0.6;
    std::vector<MusicVoice> voices;

    double Seconds() const { return bars * beatsPerBar * 60.0 / tempo; }
};

using SoundRecipe = std::variant<SfxRecipe, MusicRecipe>;

// A recipe from its JSON, or nullopt with the first fault in error (an unknown field or wave, a value
// out of its range, a bad note).
std::optional<SoundRecipe> ParseSoundRecipe(const nlohmann::json& json, std::string& error);
std::optional<SoundRecipe> ParseSoundRecipe(const std::string& text, std::string& error);

// "A4" -> 440; nullopt for anything that is not a note name with an octave 0..8.
std::optional<double> NoteFrequency(const std::string& name);

const char* WaveformName(Waveform wave);

} // namespace engine
