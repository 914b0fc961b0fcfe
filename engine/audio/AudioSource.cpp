/*
 * Plays clips through the service each clip carries, while volume goes to the platform's audio
 * service. Music sources remember that they started the loop, and both stopping and the playing
 * state depend on that flag; effects are started and then left to run.
 */
#include "engine/audio/AudioSource.h"

#include "engine/platform/Platform.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float value) {
    // The level belongs to the whole group, so the last source to set it decides for the others.
    volume_ = std::clamp(value, 0.f, 1.f);
    IAudioService& audio = *Platform::Get().audio;
    if (group == AudioGroup::Music) {
        audio.SetMusicVolume(volume_);
    } else {
        audio.SetSoundVolume(volume_);
    }
}

void AudioSource::Play() {
    // A clip made without a service also has id 0, so this check keeps service() from
    // dereferencing null.
    if (!clip || clip->id() == 0) {
        return;
    }
    if (group == AudioGroup::Music) {
        clip->service().PlayMusic(clip->id());
        musicStarted_ = true;
    } else {
        clip->service().Play(clip->id(), SoundPlay{});
    }
}

void AudioSource::Stop() {
    if (group == AudioGroup::Music && musicStarted_) {
        if (clip) {
            clip->service().StopMusic();
        }
        musicStarted_ = false;
    }
}

bool AudioSource::isPlaying() const {
    return group == AudioGroup::Music && musicStarted_ && clip && clip->service().IsMusicPlaying();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.id() == 0) {
        return;
    }
    SoundPlay play;
    play.volume = std::clamp(volumeScale, 0.f, 1.f);
    oneShot.service().Play(oneShot.id(), play);
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
