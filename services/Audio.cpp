/*
 * Plays sound effects by UID and background music through two sources, with the volumes kept in
 * the preferences. Init applies those volumes, collects the UIDs that have recipes, hooks button
 * clicks and puts this object in the per-engine slot, where the static calls find it.
 * InitSoundTableForScene then fills TypeClipTable for the scene; until it has run, PlayHere
 * refuses each request. Requests by UID, immediate or delayed, end in PlayHere, which picks a clip
 * and keeps the interval through SoundDelayTable.
 */
#include "services/Audio.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "services/PlayAudio.h"
#include "services/SceneAudio.h"
#include "services/SoundUIDs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Lumo {

namespace {
// One per engine, so runs side by side never share a player.
struct AudioInstance {
    engine::Ref<Audio> ref;
};
engine::Ref<Audio>& Slot() {
    return engine::PerEngine<AudioInstance>().ref;
}
} // namespace

Audio* Audio::I() {
    return Slot().Get();
}

void Audio::Init() {
    SoundDelayTable.clear();
    if (SFXSource) {
        SFXSource->SetVolume(StoredVolume(SoundVolumeKey));
    }
    if (MusicSource) {
        MusicSource->SetVolume(StoredVolume(MusicVolumeKey));
    }
    // The UIDs that content can play, so a request for one that no recipe makes is reported once.
    recipeUIDs_.clear();
    std::error_code ec;
    const std::filesystem::path dir = engine().contentDir() / "sounds";
    if (std::filesystem::is_directory(dir, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                // "S_Win_2.json" has the stem "S_Win_2" and adds "Win"; a file without the "S_"
                // prefix gives an empty UID and is skipped.
                const std::string uid = SoundUIDOf(entry.path().stem().string());
                if (!uid.empty()) {
                    recipeUIDs_.insert(uid);
                }
            }
        }
    }
    // The handler captures nothing: the static PlaySound looks the instance up at each click, so
    // no pointer to this object can go stale in it.
    anyClick_ = engine::Button::AnyClicked().Add([](engine::Button& Clicked) {
        if (!Clicked.gameObject().GetComponent<PlayAudio>()) {
            PlaySound(SoundUIDs::Click);
        }
    });
    Slot() = SelfRef<Audio>();
}

void Audio::OnDestroy() {
    // Another Audio may have taken the slot since, and its registration must survive this object's
    // end.
    if (Slot().Get() == this) {
        Slot().Reset();
    }
}

float Audio::StoredVolume(const char* Key) const {
    const float v = engine().prefs().GetFloat(Key, 1.f);
    if (!std::isfinite(v) || v < 0 || v > 1) {
        engine::Log::Warning("A stored volume is outside 0 to 1 and is clamped", Key);
        // 1.7 becomes 1 and -0.2 becomes 0, while NaN and infinity give full volume. The stored
        // value is not corrected here, so the warning returns at each read until a setter writes a
        // new one.
        return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
    }
    return v;
}

std::string Audio::SoundUIDOf(const std::string& ClipName) {
    if (ClipName.rfind("S_", 0) != 0) {
        return {};
    }
    std::string rest = ClipName.substr(2);
    // The search starts at 1 so that a leading '_' stays in the UID. For "S_Coins_1" the rest is
    // "Coins_1", the cut is at 5 and "Coins" remains.
    const size_t cut = rest.find('_', 1);
    if (cut != std::string::npos) {
        rest.resize(cut);
    }
    return rest;
}

Audio::ClipPtr Audio::LoadClip(const std::string& ClipName) {
    auto it = clips_.find(ClipName);
    if (it != clips_.end()) {
        return it->second;
    }
    std::string error;
    ClipPtr clip =
        engine::LoadAudioClip(engine().contentDir(), ClipName, engine::Platform::Get().audio, error);
    if (!clip) {
        engine::Log::Error("Sound cannot be loaded and stays silent: " + error, ClipName);
    }
    // A failed load is stored as null too, so later requests get null from the map without another
    // attempt or log line.
    clips_[ClipName] = clip;
    return clip;
}

void Audio::InitSoundTableForScene(const SceneAudio* a) {
    TypeClipTable.clear();
    // The times count from the scene's load and start again with it. A time of 120 kept from the
    // last scene would silence its UID until the new scene had run past 120 seconds.
    SoundDelayTable.clear();
    // Set before the null check, so after a failed scene set-up requests still reach the lookup
    // and unknown UIDs get reported.
    bHasClipTable_ = true;
    if (!a) {
        engine::Log::Error("Unable to load sounds for Current Scene! " + engine().scenes().ActiveSceneName());
        return;
    }
    for (const std::string& name : a->AllClips) {
        ClipPtr clip = LoadClip(name);
        const std::string uid = SoundUIDOf(name);
        if (!clip || uid.empty()) {
            continue;
        }
        // The order of AllClips decides what Index means, and a name listed twice is twice as
        // likely in a random pick. The move empties only the local pointer; clips_ keeps its own.
        TypeClipTable[uid].push_back(std::move(clip));
    }
    if (!a->BGMusic.empty() && MusicSource) {
        if (ClipPtr music = LoadClip(a->BGMusic)) {
            MusicSource->clip = music;
            MusicSource->Play();
        }
    }
}

bool Audio::PlaySound(const std::string& Sound, int Index) {
    Audio* a = I();
    return a && a->PlayHere(Sound, Index);
}

void Audio::NoteUnknownUID(const std::string& Sound) {
    // A UID that has a recipe but no clip in this scene stays quiet. The insert succeeds only the
    // first time, which limits the warning to one per UID.
    if (!recipeUIDs_.count(Sound) && warnedUIDs_.insert(Sound).second) {
        engine::Log::Warning("No sound recipe plays for this sound UID", Sound);
    }
}

bool Audio::PlayHere(const std::string& Sound, int Index) {
    if (!SFXSource || engine().prefs().GetFloat(SoundVolumeKey, 1.f) == 0.f || !bHasClipTable_) {
        return false;
    }
    auto it = TypeClipTable.find(Sound);
    if (it == TypeClipTable.end() || it->second.empty()) {
        NoteUnknownUID(Sound);
        return false;
    }
    const std::vector<ClipPtr>& list = it->second;
    ClipPtr clip;
    if (Index < 0) {
        clip = list[static_cast<size_t>(engine().random().Range(0, static_cast<int>(list.size())))];
    } else if (static_cast<size_t>(Index) < list.size()) {
        // An Index past the end leaves the clip null, and the request ends below without touching
        // the delay table.
        clip = list[static_cast<size_t>(Index)];
    }
    if (!clip) {
        return false;
    }
    const double now = engine().time().timeSinceLevelLoad;
    // With no global delay, the length of the clip just picked counts, not that of the one played
    // last.
    const double interval = GlobalSoundDelayValue > 0 ? GlobalSoundDelayValue : clip->length();
    auto last = SoundDelayTable.find(Sound);
    // With an interval of 0.1 and a last play at 2.0, a request at 2.05 is refused and one at 2.2
    // plays. Refusals do not move the stored time, so steady repeats cannot hold a sound back for
    // good.
    if (last != SoundDelayTable.end() && !(last->second + interval < now)) {
        return false;
    }
    SoundDelayTable[Sound] = now;
    SFXSource->PlayOneShot(*clip);
    return true;
}

void Audio::PlaySound(const engine::AudioClip& Clip) {
    Audio* a = I();
    if (a && a->SFXSource) {
        a->SFXSource->PlayOneShot(Clip);
    }
}

void Audio::PlaySoundWithDelay(const std::string& Sound, int Index, float Delay) {
    if (Audio* a = I()) {
        a->StartRoutine(a->DelayedSound(Sound, Index, Delay));
    }
}

// Sound is taken by value because the coroutine outlives the caller's string. The mute, table and
// interval checks run after the wait, against the state at that moment.
engine::Routine Audio::DelayedSound(std::string Sound, int Index, float Delay) {
    co_await engine::WaitForSeconds(Delay);
    PlayHere(Sound, Index);
}

void Audio::SetSFXVolume(float Value) {
    // NaN has to be caught first, since clamp would let it through into the preferences.
    Value = std::isfinite(Value) ? std::clamp(Value, 0.f, 1.f) : 1.f;
    engine().prefs().SetFloat(SoundVolumeKey, Value);
    if (SFXSource) {
        SFXSource->SetVolume(Value);
    }
}

void Audio::SetMusicVolume(float Value) {
    Value = std::isfinite(Value) ? std::clamp(Value, 0.f, 1.f) : 1.f;
    engine().prefs().SetFloat(MusicVolumeKey, Value);
    if (MusicSource) {
        MusicSource->SetVolume(Value);
    }
}

float Audio::SFXVolume() const {
    return StoredVolume(SoundVolumeKey);
}

float Audio::BGMusicVolume() const {
    return StoredVolume(MusicVolumeKey);
}

void Audio::ToggleSFXMute(bool bMute) {
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    engine::PrefsStore& prefs = engine::Engine::Current().prefs();
    Audio* a = I();
    auto apply = [&](float v) {
        if (a) {
            a->SetSFXVolume(v);
        } else {
            // Without an instance only the preference changes; Init applies it to the source
            // later.
            prefs.SetFloat(SoundVolumeKey, v);
        }
    };
    if (bMute) {
        const float current = prefs.GetFloat(SoundVolumeKey, 1.f);
        // A second mute must not overwrite the remembered volume with the muted 0.
        if (current > 0) {
            prefs.SetFloat(LastActiveSFXVolumeKey, current);
        }
        apply(0);
    } else {
        // Muting at 0.6 remembers 0.6 and stores 0, and this line brings 0.6 back; with nothing
        // remembered it gives full volume.
        apply(prefs.GetFloat(LastActiveSFXVolumeKey, 1.f));
    }
}

void Audio::TemporaryDisableSounds(bool bDisable) {
    auto set = [&](engine::Ref<engine::AudioSource>& source, const char* key) {
        // The setting itself is the memory here, so repeated calls in either direction do no harm.
        // A source whose setting is 0 is left alone.
        const float stored = StoredVolume(key);
        if (source && stored != 0) {
            source->SetVolume(bDisable ? 0.f : stored);
        }
    };
    set(SFXSource, SoundVolumeKey);
    set(MusicSource, MusicVolumeKey);
}

} // namespace Lumo
