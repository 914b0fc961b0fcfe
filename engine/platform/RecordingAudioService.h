#pragma once
// The audio service of headless runs: plays nothing and writes down every call, so tests and the
// autopilot can read what would have been heard.

#include "engine/platform/IAudioService.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioService final : public IAudioService {
public:
    enum class CallKind { Load, Unload, Play, Stop, StopAll, PlayMusic, StopMusic, SoundVolume, MusicVolume };
    struct Call {
        CallKind kind;
        std::string sound; // the sound's name, where the call names one
        SoundPlay play;    // Play only
        float volume = 0;  // SoundVolume / MusicVolume only
    };

    SoundId Load(const std::string& name, const PcmSound& pcm) override;
    // Samples are rendered for it only when a test asks to hear what would have played.
    bool WantsSamples() const override { return keepSamples_; }
    void SetWantsSamples(bool keep) { keepSamples_ = keep; }
    void Unload(SoundId id) override;
    int Play(SoundId id, const SoundPlay& play) override;
    void Stop(int channel) override;
    void StopAll() override;
    void PlayMusic(SoundId id) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return music_ != 0; }
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    float SoundVolume() const override { return soundVolume_; }
    float MusicVolume() const override { return musicVolume_; }

    // The latest calls: a long headless run keeps only the newest kMaxCalls.
    static constexpr size_t kMaxCalls = 20000;
    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Names of the sounds played (Play calls), in order.
    std::vector<std::string> Played() const;
    // The music that plays now, empty when none.
    std::string Music() const { return NameOf(music_); }
    // The uploaded sound of that name, or nullptr.
    const PcmSound* Loaded(const std::string& name) const;
    std::string NameOf(SoundId id) const;

private:
    void Record(Call call);

    struct Sound {
        std::string name;
        PcmSound pcm;
    };
    std::map<SoundId, Sound> sounds_;
    std::vector<Call> calls_;
    SoundId nextId_ = 1;
    bool keepSamples_ = false;
    SoundId music_ = 0;
    int nextChannel_ = 1;
    float soundVolume_ = 1;
    float musicVolume_ = 1;
};

} // namespace engine
