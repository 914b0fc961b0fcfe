/*
 * Turns PCM sounds into SDL_mixer chunks and plays them on a fixed set of channels, channel 0 for
 * looping music and the rest for effects. The constructor opens the device and sets open_ as its
 * last step; the playback calls check it, so after a failed start or a shutdown they do nothing.
 * The sound table owns the chunks, one at normal pitch per sound and more as other pitches are
 * asked for. What a channel sounds at is its play's own volume times the music or effect volume,
 * worked out again whenever either changes.
 */
#include "app/SdlAudioService.h"

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {
constexpr int kEffectGroup = 1;

// ALSA's library writes a page of its own errors to the process's standard error while SDL probes a
// machine without a sound card; the one line the game logs says all of it. Standard error is pointed
// at /dev/null for the probe and given back after.
class QuietStandardError {
public:
    // The duplicate keeps the real target reachable while descriptor 2 points elsewhere. It is -1
    // when dup fails, and then nothing is redirected or restored.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            fflush(stderr);
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            // After dup2, descriptor 2 holds /dev/null open by itself, so this one can go.
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// Maps 0..1 to the mixer's 0..128, so 0.25 becomes 32; values outside are clamped first.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioService::SdlAudioService() {
    // Lives until the constructor returns, so standard error is restored on the failing paths too.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("SDL audio: ") + SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(engine::kSynthSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error_ = std::string("SDL_mixer: ") + Mix_GetError();
        // The audio subsystem did start, and Shutdown skips it while open_ is false, so it is
        // stopped here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const int channels = kEffectChannels + 1;
    Mix_AllocateChannels(channels);
    Mix_ReserveChannels(1); // channel 0: effects never take the music's channel
    Mix_GroupChannels(1, kEffectChannels, kEffectGroup);
    // Its size is the channel count that the loops and range checks below rely on.
    playVolume_.assign(static_cast<size_t>(channels), 1.f);
    open_ = true;
}

SdlAudioService::~SdlAudioService() {
    Shutdown();
}

void SdlAudioService::Shutdown() {
    if (!open_) {
        return;
    }
    // Channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [id, sound] : sounds_) {
        FreeSound(sound);
    }
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// Returns 0 on failure; ids count up from 1, so 0 never names a sound. The samples are kept
// because other pitches are made from them later.
engine::SoundId SdlAudioService::Load(const std::string& name, const engine::PcmSound& pcm) {
    if (!open_ || pcm.samples.empty()) {
        return 0;
    }
    Sound sound{name, pcm, nullptr, {}};
    sound.chunk = ChunkFor(sound, 1.f);
    if (!sound.chunk) {
        engine::Log::Error(std::string("The mixer refused a sound: ") + Mix_GetError(), name);
        return 0;
    }
    const engine::SoundId id = nextId_++;
    sounds_.emplace(id, std::move(sound));
    return id;
}

// Finds or builds the chunk for a pitch, rounded to hundredths and held to 25..400: 1.234 gives
// key 123. The first request for a key resamples and encodes the whole sound; later ones are a
// lookup.
Mix_Chunk* SdlAudioService::ChunkFor(Sound& sound, float pitch) {
    const int key = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.f) * 100));
    if (key == 100 && sound.chunk) {
        return sound.chunk;
    }
    if (auto it = sound.pitched.find(key); it != sound.pitched.end()) {
        return it->second;
    }
    const std::vector<uint8_t> wav =
        engine::EncodeWav(key == 100 ? sound.pcm : engine::Repitch(sound.pcm, key / 100.f));
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr; // the mixer converts and keeps its own copy
    // The normal-pitch chunk is left out of the map because Load stores it in sound.chunk; in both
    // places it would be freed twice.
    if (chunk && key != 100) {
        sound.pitched[key] = chunk;
    }
    return chunk;
}

void SdlAudioService::HaltChunk(Mix_Chunk* chunk) {
    const int channels = static_cast<int>(playVolume_.size());
    for (int ch = 0; ch < channels; ++ch) {
        // A channel that has finished can still report its last chunk, so Mix_Playing is asked as
        // well.
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) {
            Mix_HaltChannel(ch);
        }
    }
}

void SdlAudioService::FreeSound(Sound& sound) {
    for (auto& [key, chunk] : sound.pitched) {
        HaltChunk(chunk);
        Mix_FreeChunk(chunk);
    }
    sound.pitched.clear();
    if (sound.chunk) {
        HaltChunk(sound.chunk);
        Mix_FreeChunk(sound.chunk);
        sound.chunk = nullptr;
    }
}

void SdlAudioService::Unload(engine::SoundId id) {
    auto it = sounds_.find(id);
    if (!open_ || it == sounds_.end()) {
        return;
    }
    FreeSound(it->second);
    sounds_.erase(it);
}

void SdlAudioService::ApplyChannelVolume(int channel) {
    const float group = channel == kMusicChannel ? musicVolume_ : soundVolume_;
    // An effect played at 0.5 with the sound volume at 0.5 gets 0.25, which is 32 of 128.
    Mix_Volume(channel, MixVolume(group * playVolume_[static_cast<size_t>(channel)]));
}

int SdlAudioService::Play(engine::SoundId id, const engine::SoundPlay& play) {
    auto it = sounds_.find(id);
    if (!open_ || it == sounds_.end()) {
        return -1;
    }
    Mix_Chunk* chunk = ChunkFor(it->second, play.pitch);
    if (!chunk) {
        return -1;
    }
    int wanted = play.channel;
    // The music channel and numbers past the end are not honoured; such a play takes any effect
    // channel.
    if (wanted == kMusicChannel || wanted >= static_cast<int>(playVolume_.size())) {
        wanted = -1;
    }
    // Set the volume before the first sample is mixed: pick the channel, then start it.
    if (wanted < 0) {
        wanted = Mix_GroupAvailable(kEffectGroup);
        if (wanted < 0) {
            wanted = Mix_GroupOldest(kEffectGroup); // all busy: the oldest effect gives way
        }
        if (wanted < 0) {
            return -1;
        }
    }
    playVolume_[static_cast<size_t>(wanted)] = std::clamp(play.volume, 0.f, 1.f);
    ApplyChannelVolume(wanted);
    // Starting on a busy channel replaces what it was playing. The result is the channel, or -1
    // when the mixer refuses.
    return Mix_PlayChannel(wanted, chunk, play.loop ? -1 : 0);
}

void SdlAudioService::Stop(int channel) {
    if (open_ && channel > kMusicChannel && channel < static_cast<int>(playVolume_.size())) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioService::StopAll() {
    if (!open_) {
        return;
    }
    for (int ch = 1; ch < static_cast<int>(playVolume_.size()); ++ch) {
        Mix_HaltChannel(ch);
    }
}

void SdlAudioService::PlayMusic(engine::SoundId id) {
    auto it = sounds_.find(id);
    if (!open_ || it == sounds_.end()) {
        return;
    }
    // Music has no volume of its own per play, so musicVolume_ alone decides how loud it is.
    playVolume_[kMusicChannel] = 1;
    ApplyChannelVolume(kMusicChannel);
    Mix_PlayChannel(kMusicChannel, it->second.chunk, -1);
}

void SdlAudioService::StopMusic() {
    if (open_) {
        Mix_HaltChannel(kMusicChannel);
    }
}

bool SdlAudioService::IsMusicPlaying() const {
    return open_ && Mix_Playing(kMusicChannel) != 0;
}

void SdlAudioService::SetSoundVolume(float volume) {
    // Stored even with the device closed, so the getter still reports what was set.
    soundVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_) {
        for (int ch = 1; ch < static_cast<int>(playVolume_.size()); ++ch) {
            ApplyChannelVolume(ch);
        }
    }
}

void SdlAudioService::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_) {
        ApplyChannelVolume(kMusicChannel);
    }
}

} // namespace app
