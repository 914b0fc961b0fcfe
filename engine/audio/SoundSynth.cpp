/*
 * Builds a sound as doubles in a mix buffer, fades its tail, then clamps and rounds it to 16-bit
 * samples. RenderSfx sends one oscillator through two filters and an envelope, while RenderMusic
 * lays out the notes of each voice and adds them into one buffer. Both size the buffer with the
 * functions behind SoundSampleCount, so the count and the render agree. Repitch and EncodeWav work
 * on samples that are already finished.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFadeSeconds = 0.005; // closes every sound without a click

// The noise's own generator: a fixed xorshift, so a recipe's noise never depends on the library.
struct NoiseSource {
    // Must not be 0: xorshift maps 0 to 0, which would turn the noise into a constant -1. The
    // constructor swaps a zero seed for a fixed value.
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // state runs from 1 to 4294967295, so the result lies above -1 and reaches 1 at most.
        return (state / 4294967295.0) * 2 - 1;
    }
};

// One oscillator: phase in [0, 1); noise holds 32 values per period, redrawn at each wrap.
class Oscillator {
public:
    Oscillator(Waveform wave, uint32_t seed) : wave_(wave), noise_(seed) { Refill(); }

    // Advances the phase before reading it, so the first sample is already one step into the
    // period. duty matters only to the square wave.
    double Next(double frequency, double duty, int sampleRate) {
        phase_ += frequency / sampleRate;
        if (phase_ >= 1) {
            // Taking off the floor, not just 1, keeps the phase below 1 even if a step covers more
            // than one period.
            phase_ -= std::floor(phase_);
            if (wave_ == Waveform::Noise) {
                Refill();
            }
        }
        switch (wave_) {
        case Waveform::Square:
            return phase_ < duty ? 0.5 : -0.5;
        case Waveform::Saw:
            return 1 - 2 * phase_;
        case Waveform::Sine:
            return std::sin(kTwoPi * phase_);
        case Waveform::Triangle:
            // Climbs from -1 at phase 0 to 1 at phase 0.5, then falls back to -1.
            return phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
        case Waveform::Noise:
            // Phase 0.5 reads entry 16, and the min caps the index at the last entry, 31.
            return buffer_[std::min(31, static_cast<int>(phase_ * 32))];
        }
        return 0;
    }

private:
    void Refill() {
        for (double& v : buffer_) {
            v = noise_.Next();
        }
    }
    Waveform wave_;
    NoiseSource noise_;
    double phase_ = 0;
    double buffer_[32] = {};
};

// One-pole filters; a cut-off of 0 lets everything through.
struct OnePole {
    double coefficient = 0;
    double state = 0;
    // The coefficient is the share of the gap to the input that state closes per sample. A cut-off
    // of 1000 Hz at 44100 gives about 0.133.
    OnePole(double cutoff, int sampleRate)
        : coefficient(cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / sampleRate) : 0) {}
    // Advances the same state as HighPass, so one object should serve only one of the two.
    double LowPass(double x) {
        if (coefficient <= 0) {
            return x;
        }
        state += coefficient * (x - state);
        return state;
    }
    // What the low-pass follows is taken away from the input, leaving the fast changes.
    double HighPass(double x) {
        if (coefficient <= 0) {
            return x;
        }
        state += coefficient * (x - state);
        return x - state;
    }
};

// Clamping comes first because a mix of several voices can pass 1, which would not fit 16 bits. -1
// becomes -32767, so both sides have the same reach.
int16_t ToSample(double v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

size_t Samples(double seconds, int sampleRate) {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate)));
}

// Fades the last few milliseconds to exactly zero.
void FadeOutTail(std::vector<double>& mix, int sampleRate) {
    // At 48000 Hz this is 240 samples, or the whole sound if that is shorter. k counts back from
    // the end, so k = 0 multiplies the very last sample by 0.
    const size_t fade = std::min(mix.size(), std::max<size_t>(1, Samples(kFadeSeconds, sampleRate)));
    for (size_t k = 0; k < fade; ++k) {
        mix[mix.size() - 1 - k] *= double(k) / double(fade);
    }
}

PcmSound Quantize(const std::vector<double>& mix, int sampleRate) {
    PcmSound pcm;
    pcm.sampleRate = sampleRate;
    pcm.samples.reserve(mix.size());
    for (double v : mix) {
        pcm.samples.push_back(ToSample(v));
    }
    return pcm;
}

} // namespace

// Rounds each part by itself, as RenderSfx does for its envelope borders. Rounding the sum instead
// could differ by a sample and put the end of the decay in the wrong place.
size_t SfxSampleCount(const SfxRecipe& r, int sampleRate) {
    return std::max<size_t>(1, Samples(r.attack, sampleRate) + Samples(r.sustain, sampleRate) +
                                   Samples(r.decay, sampleRate));
}

size_t MusicSampleCount(const MusicRecipe& r, int sampleRate) {
    return std::max<size_t>(1, Samples(r.Seconds(), sampleRate));
}

size_t SoundSampleCount(const SoundRecipe& recipe, int sampleRate) {
    if (const auto* sfx = std::get_if<SfxRecipe>(&recipe)) {
        return SfxSampleCount(*sfx, sampleRate);
    }
    return MusicSampleCount(std::get<MusicRecipe>(recipe), sampleRate);
}

PcmSound RenderSfx(const SfxRecipe& r, int sampleRate) {
    const size_t attackN = Samples(r.attack, sampleRate);
    const size_t sustainN = Samples(r.sustain, sampleRate);
    const size_t decayN = Samples(r.decay, sampleRate);
    const size_t total = SfxSampleCount(r, sampleRate);
    std::vector<double> mix(total);

    Oscillator osc(r.wave, r.seed);
    OnePole low(r.lowPass, sampleRate);
    OnePole high(r.highPass, sampleRate);
    const double nyquistGuard = sampleRate * 0.45;
    double octaves = 0;
    double slide = r.slide;
    size_t arp = 0;
    double ratio = 1;
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / sampleRate;
        // A loop, so that steps sharing a time are all passed at once and the last one wins. The
        // ratio is replaced, not multiplied: 1.5 followed by 2 plays at twice the base frequency.
        while (arp < r.arpeggio.size() && r.arpeggio[arp].time <= t) {
            ratio = r.arpeggio[arp++].ratio;
        }
        double f = r.frequency * std::exp2(octaves) * ratio;
        if (r.vibratoDepth > 0) {
            f *= 1 + r.vibratoDepth * std::sin(kTwoPi * r.vibratoSpeed * t);
        }
        f = std::clamp(f, r.minFrequency, nyquistGuard);
        // Advanced after f is computed, so the first sample has the unslid frequency. With Slide
        // 1.5 and no DeltaSlide, one second adds 1.5 octaves, a factor of about 2.83.
        octaves += slide / sampleRate;
        slide += r.deltaSlide / sampleRate;
        // The sweep grows with time, so the clamp keeps both halves of the square present; at 0 or
        // 1 the wave would be a constant.
        const double duty = std::clamp(r.duty + r.dutySweep * t, 0.02, 0.98);

        // The filters keep state between samples, so they must run once per sample and in order.
        // The envelope comes after them and therefore shapes the filtered sound.
        double x = high.HighPass(low.LowPass(osc.Next(f, duty, sampleRate)));
        double env;
        if (i < attackN) {
            env = double(i) / double(attackN);
        } else if (i < attackN + sustainN) {
            // With Punch 0.4 the sustain opens at 1.4, is at 1.2 halfway and heads for 1, where
            // the decay takes over.
            env = 1 + r.punch * (1 - double(i - attackN) / double(sustainN));
        } else if (decayN > 0) {
            // The + 1 makes the last decay sample exactly 0: four samples give 0.75, 0.5, 0.25 and
            // 0.
            env = 1 - double(i - attackN - sustainN + 1) / double(decayN);
        } else {
            // Reached only if all three parts round to no samples and the count was raised to 1.
            env = 1;
        }
        mix[i] = x * env * r.volume;
    }
    FadeOutTail(mix, sampleRate);
    return Quantize(mix, sampleRate);
}

PcmSound RenderMusic(const MusicRecipe& r, int sampleRate) {
    const size_t total = MusicSampleCount(r, sampleRate);
    std::vector<double> mix(total);
    const double beatSeconds = 60.0 / r.tempo;
    // Goes up with each note, so noise notes differ from one another yet come out the same on each
    // run.
    uint32_t seed = 1;
    for (const MusicVoice& v : r.voices) {
        const double stepSeconds = v.stepBeats * beatSeconds;
        // The notes of the loop: each starts on its step and lasts through the holds after it.
        struct Note {
            size_t start, length;
            double frequency;
        };
        std::vector<Note> notes;
        // The small addition keeps a quotient that lands just under a whole number from losing a
        // step. Four bars of four beats at tempo 120 with StepBeats 0.5 give 8 / 0.25 = 32 steps.
        // A remainder shorter than a step gets no note.
        const size_t steps = static_cast<size_t>(std::floor(r.Seconds() / stepSeconds + 1e-9));
        for (size_t s = 0; s < steps; ++s) {
            const MusicStep& step = v.steps[s % v.steps.size()];
            // Computed from the step index, not summed up, so rounding does not drift and each
            // step begins on the sample where the one before ended.
            const size_t at = Samples(s * stepSeconds, sampleRate);
            const size_t next = std::min(total, Samples((s + 1) * stepSeconds, sampleRate));
            // A hold lengthens the last note only if that note reaches up to this step. In "C4 - .
            // -" the second hold follows a rest and stays silent. A hold that opens the pattern
            // can extend the note that closed the previous repeat.
            if (step.kind == MusicStep::Kind::Note) {
                notes.push_back({at, next - at, step.frequency});
            } else if (step.kind == MusicStep::Kind::Hold && !notes.empty() &&
                       notes.back().start + notes.back().length == at) {
                notes.back().length = next - notes.back().start;
            }
        }
        const size_t attackN = Samples(v.attack, sampleRate);
        const size_t decayN = Samples(v.decay, sampleRate);
        for (const Note& n : notes) {
            Oscillator osc(v.wave, seed++);
            // Capped at half the note, so a short note is not all release.
            const size_t releaseN = std::min(Samples(v.release, sampleRate), n.length / 2);
            for (size_t k = 0; k < n.length; ++k) {
                double env = 1;
                if (k < attackN) {
                    env = double(k) / double(attackN);
                } else if (decayN > 0) {
                    // Stays at 0 once the decay is over, so a longer note is silent for its
                    // remainder.
                    env = std::max(0.0, 1 - double(k - attackN) / double(decayN));
                }
                // Scales whatever level the attack or decay has reached and brings the note's last
                // sample to 0. The releaseN check avoids dividing by zero.
                if (k + releaseN >= n.length && releaseN > 0) {
                    env *= double(n.length - k - 1) / double(releaseN);
                }
                // Adds to the buffer because voices overlap in time.
                mix[n.start + k] += osc.Next(n.frequency, v.duty, sampleRate) * env * v.volume;
            }
        }
    }
    for (double& x : mix) {
        x *= r.volume;
    }
    FadeOutTail(mix, sampleRate);
    return Quantize(mix, sampleRate);
}

PcmSound RenderSound(const SoundRecipe& recipe, int sampleRate) {
    if (const auto* sfx = std::get_if<SfxRecipe>(&recipe)) {
        return RenderSfx(*sfx, sampleRate);
    }
    return RenderMusic(std::get<MusicRecipe>(recipe), sampleRate);
}

PcmSound Repitch(const PcmSound& pcm, float pitch) {
    // Written as !(pitch > 0) so that NaN is caught along with zero and negative values; these
    // return the sound unchanged.
    if (!(pitch > 0) || pitch == 1 || pcm.samples.empty()) {
        return pcm;
    }
    PcmSound out;
    out.sampleRate = pcm.sampleRate;
    // 1000 samples at pitch 2 become 500, and at pitch 0.5 they become 2000.
    const size_t n = std::max<size_t>(1, static_cast<size_t>(double(pcm.samples.size()) / pitch));
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double at = double(i) * pitch;
        // Position 1.5 blends samples 1 and 2 equally. Past the last sample both indexes stop
        // there, so its value is repeated.
        const size_t a = std::min(pcm.samples.size() - 1, static_cast<size_t>(at));
        const size_t b = std::min(pcm.samples.size() - 1, a + 1);
        const double f = at - double(a);
        out.samples[i] = static_cast<int16_t>(std::lround(pcm.samples[a] * (1 - f) + pcm.samples[b] * f));
    }
    return out;
}

std::vector<uint8_t> EncodeWav(const PcmSound& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out(44 + size_t(dataBytes));
    size_t at = 0;
    // The parameter type takes only four-letter literals; the fifth char is the terminator, which
    // is not written.
    auto text = [&](const char(&s)[5]) {
        for (int i = 0; i < 4; ++i) {
            out[at++] = static_cast<uint8_t>(s[i]);
        }
    };
    // Shifts the bytes out lowest first, as WAV needs, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at++] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    text("RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(pcm.sampleRate));
    // Bytes per second: one channel of 2 bytes, so 88200 at 44100 Hz. The next two fields are
    // bytes per frame and bits per sample.
    u32(static_cast<uint32_t>(pcm.sampleRate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (int16_t s : pcm.samples) {
        u16(static_cast<uint16_t>(s));
    }
    return out;
}

} // namespace engine
