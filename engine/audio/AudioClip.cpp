/*
 * Turns a named recipe file into a playable clip: the name is checked, the recipe read and parsed,
 * its samples rendered if wanted, and the result uploaded by the clip's constructor. The clip
 * shares ownership of the audio service, so the service outlives it and the destructor can still
 * unload the sound. Id 0 means nothing is loaded.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

#include <fstream>
#include <sstream>

namespace engine {

AudioClip::AudioClip(std::string name, PcmSound pcm, double seconds, std::shared_ptr<IAudioService> service)
    : name_(std::move(name)), pcm_(std::move(pcm)), seconds_(seconds), service_(std::move(service)) {
    if (service_) {
        // Uses the members, since the parameters have already been moved from.
        id_ = service_->Load(name_, pcm_);
    }
}

AudioClip::~AudioClip() {
    if (service_ && id_ != 0) {
        service_->Unload(id_);
    }
}

std::filesystem::path SoundRecipePath(const std::filesystem::path& contentDir, const std::string& name) {
    return contentDir / "sounds" / (name + ".json");
}

bool IsValidClipName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& contentDir, const std::string& name,
                                         const std::shared_ptr<IAudioService>& service, std::string& error) {
    // Must come before the path is built: the allowed characters include no dot or slash, so the
    // name cannot point to another folder.
    if (!IsValidClipName(name)) {
        error = "not a clip name (letters, digits and '_')";
        return nullptr;
    }
    const std::filesystem::path file = SoundRecipePath(contentDir, name);
    std::ifstream in(file);
    if (!in) {
        error = "no recipe at " + file.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<SoundRecipe> recipe = ParseSoundRecipe(text.str(), error);
    if (!recipe) {
        return nullptr;
    }
    // Taken from the recipe and not from pcm, which stays empty when the service wants no samples.
    const double seconds = double(SoundSampleCount(*recipe)) / kSynthSampleRate;
    PcmSound pcm;
    pcm.sampleRate = kSynthSampleRate;
    // Without a service the samples are still rendered, and the clip is returned with id 0.
    if (!service || service->WantsSamples()) {
        pcm = RenderSound(*recipe);
    }
    auto clip = std::make_shared<AudioClip>(name, std::move(pcm), seconds, service);
    if (service && clip->id() == 0) {
        error = "the audio device refused the sound";
        return nullptr;
    }
    return clip;
}

} // namespace engine
