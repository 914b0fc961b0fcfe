#pragma once
// The sound player: one effect source and one music source on the game instance's object. Each scene
// brings its clips through a SceneAudio; clips are addressed by the sound UID in their name (S_Coins_1
// and S_Coins_2 both play for "Coins", one picked at random) and a per-UID minimum interval keeps rapid
// repeats from stacking. The sound and music settings are two volumes in the preferences store.
//
//   Lumo::Audio::PlaySound("Coins");          // false when nothing played
//   Lumo::Audio::PlaySoundWithDelay("Win", -1, 0.5f);

#include "core/SavedKeys.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Lumo {

class SceneAudio;

class Audio : public engine::Component {
public:
    static constexpr const char* SoundVolumeKey = Lumo::SavedKeys::SoundVolume;
    static constexpr const char* MusicVolumeKey = Lumo::SavedKeys::MusicVolume;
    static constexpr const char* LastActiveSFXVolumeKey = Lumo::SavedKeys::LastActiveSoundVolume;

    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    engine::Ref<engine::AudioSource> SFXSource;
    engine::Ref<engine::AudioSource> MusicSource;
    std::map<std::string, std::vector<ClipPtr>> TypeClipTable;
    // Scene time (seconds since the scene loaded) when each UID last played.
    std::map<std::string, double> SoundDelayTable;
    // Minimum seconds between two plays of a UID; 0 or less: the clip's own length.
    float GlobalSoundDelayValue = 0.1f;

    // The instance set by Init (none before).
    static Audio* I();

    // Once, from the game instance's start-up: applies the stored volumes and becomes the instance.
    void Init();
    // From the scene's SceneAudio when it starts; none logs the scene's name and leaves it silent.
    void InitSoundTableForScene(const SceneAudio* a);

    // Index -1 picks one of the UID's clips at random, otherwise the clip at Index. False when
    // nothing played: no instance or effect source, effects off, no clip, or the UID's interval.
    static bool PlaySound(const std::string& Sound, int Index = -1);
    // The clip once on the effect source, without any checks.
    static void PlaySound(const engine::AudioClip& Clip);
    // PlaySound after Delay seconds of scene time (a routine on the audio object).
    static void PlaySoundWithDelay(const std::string& Sound, int Index, float Delay);

    // Store the setting and apply it to the source.
    void SetSFXVolume(float Value);
    void SetMusicVolume(float Value);
    // Mute remembers the effect volume in "LastActiveSFXVolume" and sets it to 0; unmute restores it.
    static void ToggleSFXMute(bool bMute);
    // Silences both sources (or gives them their stored volumes back) without touching the settings.
    void TemporaryDisableSounds(bool bDisable);

    float SFXVolume() const;
    float BGMusicVolume() const;
    bool IsMuted() const { return SFXVolume() <= 0; }
    bool IsMusicMuted() const { return BGMusicVolume() <= 0; }

    // The UID a clip of this name plays for: "S_" dropped, then cut at the first '_' after the first
    // character ("S_Coins_1" -> "Coins", "S__x" -> "_x"); empty without the prefix.
    static std::string SoundUIDOf(const std::string& ClipName);
    // A clip by name, rendered and uploaded once per run; none (logged once) when its recipe is
    // missing or malformed.
    ClipPtr LoadClip(const std::string& ClipName);

protected:
    void OnDestroy() override;

private:
    bool PlayHere(const std::string& Sound, int Index);
    engine::Routine DelayedSound(std::string Sound, int Index, float Delay);
    float StoredVolume(const char* Key) const;
    void NoteUnknownUID(const std::string& Sound);

    // Every button click sounds "Click", unless the button's PlayAudio chooses its own sound.
    engine::Connection anyClick_;
    bool bHasClipTable_ = false;
    std::map<std::string, ClipPtr> clips_; // by clip name; none for one that failed
    std::set<std::string> recipeUIDs_;     // every UID that some recipe under content/sounds plays for
    std::set<std::string> warnedUIDs_;
};

} // namespace Lumo
