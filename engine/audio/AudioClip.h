#pragma once
// A sound ready to play: rendered from its recipe and uploaded to the audio service, which gives it
// back when the clip goes away.

#include "engine/platform/IAudioService.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // seconds: the sound's length, which pcm may lack when the device took no samples.
    AudioClip(std::string name, PcmSound pcm, double seconds, std::shared_ptr<IAudioService> service);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(seconds_); }
    // Empty when the device wanted no samples.
    const PcmSound& pcm() const { return pcm_; }
    SoundId id() const { return id_; }
    IAudioService& service() const { return *service_; }

private:
    std::string name_;
    PcmSound pcm_;
    double seconds_ = 0;
    std::shared_ptr<IAudioService> service_;
    SoundId id_ = 0;
};

// Where the recipe of a clip is: content/sounds/<name>.json.
std::filesystem::path SoundRecipePath(const std::filesystem::path& contentDir, const std::string& name);
// Clip names are letters, digits and '_' (they become file names).
bool IsValidClipName(const std::string& name);

// Reads, renders (when the device wants samples) and uploads the clip; nullptr with the reason in error (no
// recipe, a malformed one, a device that refused it).
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& contentDir, const std::string& name,
                                         const std::shared_ptr<IAudioService>& service, std::string& error);

} // namespace engine
