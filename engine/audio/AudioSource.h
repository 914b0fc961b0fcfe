#pragma once
// A player of clips on one group of the audio service: effects (one-shots that overlap) or music (one
// looping clip). The source's volume is its group's volume on the device.

#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

#include <memory>

namespace engine {

enum class AudioGroup { Effects, Music };

class AudioSource : public Component {
public:
    AudioGroup group = AudioGroup::Effects;
    std::shared_ptr<const AudioClip> clip;

    float volume() const { return volume_; }
    // Clamped to [0, 1] and applied to the group at once (sounds already playing follow).
    void SetVolume(float value);

    // Music: starts the clip as the loop (replacing what played). Effects: the clip once.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays the clip once on a free effect channel, over whatever else plays.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

protected:
    void OnDestroy() override;

private:
    float volume_ = 1;
    bool musicStarted_ = false;
};

} // namespace engine
