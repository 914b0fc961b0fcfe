#pragma once
// The audio service on SDL2_mixer: sounds become mixer chunks (built from an in-memory WAV), effects
// play on the free channels, music loops on a channel reserved for it. Open() fails cleanly on a
// machine without a sound device; the game then runs with the recording service instead.

#include "engine/platform/IAudioService.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace app {

class SdlAudioService final : public engine::IAudioService {
public:
    static constexpr int kEffectChannels = 16;
    static constexpr int kMusicChannel = 0;

    SdlAudioService();
    ~SdlAudioService() override;
    SdlAudioService(const SdlAudioService&) = delete;
    SdlAudioService& operator=(const SdlAudioService&) = delete;

    bool Ok() const { return open_; }
    const std::string& Error() const { return error_; }
    // Stops everything and closes the device; every later call does nothing. Call before SDL quits.
    void Shutdown();

    engine::SoundId Load(const std::string& name, const engine::PcmSound& pcm) override;
    void Unload(engine::SoundId id) override;
    int Play(engine::SoundId id, const engine::SoundPlay& play) override;
    void Stop(int channel) override;
    void StopAll() override;
    void PlayMusic(engine::SoundId id) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    float SoundVolume() const override { return soundVolume_; }
    float MusicVolume() const override { return musicVolume_; }

private:
    struct Sound {
        std::string name;
        engine::PcmSound pcm;
        Mix_Chunk* chunk = nullptr;
        std::map<int, Mix_Chunk*> pitched; // by pitch in hundredths
    };
    Mix_Chunk* ChunkFor(Sound& sound, float pitch);
    void HaltChunk(Mix_Chunk* chunk);
    void FreeSound(Sound& sound);
    void ApplyChannelVolume(int channel);

    bool open_ = false;
    std::string error_;
    std::map<engine::SoundId, Sound> sounds_;
    std::vector<float> playVolume_; // per channel: the volume of the play on it
    engine::SoundId nextId_ = 1;
    float soundVolume_ = 1;
    float musicVolume_ = 1;
};

} // namespace app
