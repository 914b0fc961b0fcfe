#pragma once
// The sound device. Sounds are uploaded once as 16-bit mono PCM and played by id: effects on any free
// channel (they overlap), music on a channel of its own that loops. Effects and music have separate
// volumes in [0, 1]; a play's own volume is multiplied by its group's.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using SoundId = int; // 0 is "no sound"

struct PcmSound {
    int sampleRate = 44100;
    std::vector<int16_t> samples; // mono

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

struct SoundPlay {
    float volume = 1;  // of this play, times the effects volume
    float pitch = 1;   // playback speed: 2 is an octave up and half as long
    bool loop = false; // until stopped
    int channel = -1;  // -1: any free effect channel
};

class IAudioService {
public:
    virtual ~IAudioService() = default;

    // Keeps a copy of the samples; 0 when the device refuses them. The name is for logs and tests.
    virtual SoundId Load(const std::string& name, const PcmSound& pcm) = 0;
    // A device that plays nothing takes sounds without their samples (the sample rate only), which
    // spares rendering them: synthesis is most of what loading a scene's sounds costs.
    virtual bool WantsSamples() const { return true; }
    virtual void Unload(SoundId id) = 0;

    // The channel it plays on, or -1 when nothing plays (unknown sound, no free channel).
    virtual int Play(SoundId id, const SoundPlay& play) = 0;
    virtual void Stop(int channel) = 0;
    virtual void StopAll() = 0;

    // Replaces the music that plays; loops until StopMusic.
    virtual void PlayMusic(SoundId id) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    virtual void SetSoundVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float SoundVolume() const = 0;
    virtual float MusicVolume() const = 0;
};

} // namespace engine
