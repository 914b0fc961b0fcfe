/*
 * Stands in for real audio output by turning each accepted request into an entry in a bounded call
 * list. Load hands out ids that Play, PlayMusic and Unload look up, and calls with an unknown id
 * leave no entry. Volumes and the current music are kept as plain state, so the getters answer as
 * if sound were playing.
 */
#include "engine/platform/RecordingAudioService.h"

#include <algorithm>
#include <utility>

namespace engine {

SoundId RecordingAudioService::Load(const std::string& name, const PcmSound& pcm) {
    // Empty samples are refused only while keepSamples_ is set; otherwise a sound without samples
    // still gets an id. Ids start at 1, so 0 can mean failure here and "no music" in music_.
    if (pcm.sampleRate <= 0 || (keepSamples_ && pcm.samples.empty())) {
        return 0;
    }
    const SoundId id = nextId_++;
    sounds_[id] = Sound{name, pcm};
    Record({CallKind::Load, name});
    return id;
}

void RecordingAudioService::Unload(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        return;
    }
    // Record needs the name, so it runs before the erase that ends the iterator's entry.
    Record({CallKind::Unload, it->second.name});
    if (music_ == id) {
        music_ = 0;
    }
    sounds_.erase(it);
}

int RecordingAudioService::Play(SoundId id, const SoundPlay& play) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        return -1;
    }
    Record({CallKind::Play, it->second.name, play});
    // A requested channel is echoed back; a negative one gets the next number, 1 for the first
    // such call.
    return play.channel >= 0 ? play.channel : nextChannel_++;
}

void RecordingAudioService::Stop(int) {
    Record({CallKind::Stop, {}});
}

void RecordingAudioService::StopAll() {
    Record({CallKind::StopAll, {}});
}

void RecordingAudioService::PlayMusic(SoundId id) {
    if (!sounds_.count(id)) {
        return;
    }
    music_ = id;
    Record({CallKind::PlayMusic, NameOf(id)});
}

void RecordingAudioService::StopMusic() {
    // The name is looked up before music_ is cleared, or the entry would lose it.
    Record({CallKind::StopMusic, NameOf(music_)});
    music_ = 0;
}

void RecordingAudioService::SetSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.f, 1.f);
    Record({CallKind::SoundVolume, {}, {}, soundVolume_});
}

void RecordingAudioService::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    Record({CallKind::MusicVolume, {}, {}, musicVolume_});
}

void RecordingAudioService::Record(Call call) {
    // At 20000 entries the oldest 10000 go at once, so the costly shift happens once per 10000
    // further calls.
    if (calls_.size() >= kMaxCalls) {
        calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    }
    calls_.push_back(std::move(call));
}

std::vector<std::string> RecordingAudioService::Played() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        if (c.kind == CallKind::Play) {
            out.push_back(c.sound);
        }
    }
    return out;
}

const PcmSound* RecordingAudioService::Loaded(const std::string& name) const {
    for (const auto& [id, s] : sounds_) {
        if (s.name == name) {
            return &s.pcm;
        }
    }
    return nullptr;
}

std::string RecordingAudioService::NameOf(SoundId id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? std::string() : it->second.name;
}

} // namespace engine
