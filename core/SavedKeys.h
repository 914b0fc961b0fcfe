#pragma once
// Every key the game keeps in the preferences store, in one table: what is kept under it, in which
// form, and who writes it. Owners take their key names from here, so each key is spelled once;
// `--dump-prefs --decode` names every stored entry from this table, and a test checks that whatever a
// real run saves is listed.

#include <span>
#include <string>
#include <string_view>

namespace Lumo {

enum class ESavedForm {
    Record, // JSON scrambled with the install's save key, Base64 under Key + "_cr"
    Plain,  // an integer, float or text stored as it is
};

enum class EKeyMatch {
    Exact,  // the key itself
    Prefix, // Key + something (a mode number)
    Suffix, // something + Key (a road named by its content)
};

struct FSavedKey {
    std::string_view Key;
    EKeyMatch Match = EKeyMatch::Exact;
    ESavedForm Form = ESavedForm::Record;
    std::string_view Content; // what is kept, for a reader of the saves
    std::string_view Owner;   // the class that writes it
};

namespace SavedKeys {
// Scrambled records.
inline constexpr const char* UserData = "UserData";
inline constexpr const char* PrevBattleTime = "PrevBattleTime";
inline constexpr const char* Inventory = "Inventory";
inline constexpr const char* LootBoxes = "LootBoxesKey";
inline constexpr const char* LootBoxesClock = "LootBoxesClockKey";
inline constexpr const char* LootBoxesDeviceClock = "LootBoxesDeviceClockKey";
inline constexpr const char* LootBoxesGacha = "LootBoxesGachaKey";
inline constexpr const char* ArcadeProgress = "ArcadeProgressSaveKey";
inline constexpr const char* ABTestGroup = "ab_test_group";
inline constexpr const char* Tasks = "ZovodTasks";
inline constexpr const char* ProgressSuffix = "_Progress";
inline constexpr const char* LevelSuffix = "_Level";
inline constexpr const char* ClaimedSuffix = "_RwdIndex";
// Plain values.
inline constexpr const char* ModeChosen = "ModeChosen";
inline constexpr const char* ArcadeBest = "ArcadeBest";
inline constexpr const char* ModeRewardPrefix = "Mode_";
inline constexpr const char* Vibration = "VibrOnOff";
inline constexpr const char* RateType = "RateType";
inline constexpr const char* LastRatedVersion = "LastRatedVersion";
inline constexpr const char* LastRateUsShown = "LastRateUsShown";
inline constexpr const char* LastActiveTime = "LastActiveTime";
inline constexpr const char* VisitedTime = "VisitedTime";
inline constexpr const char* Language = "Lang";
inline constexpr const char* SoundVolume = "SOUND_VOLUME";
inline constexpr const char* MusicVolume = "BG_MUSIC_VOLUME";
inline constexpr const char* LastActiveSoundVolume = "LastActiveSFXVolume";
inline constexpr const char* InterstitialsDismissed = "IntersDismissedAmount";
inline constexpr const char* TermsAccepted = "TermsAccepted";
inline constexpr const char* NotificationsStreak = "DSTREAK";
// The balance lab's career: the UTC clock of its last battle, in Unix seconds.
inline constexpr const char* SimulateCareerClock = "SimulateCareerUtc";

// The suffix of a scrambled record's stored key.
inline constexpr std::string_view RecordSuffix = "_cr";
// Copies of unreadable values kept aside before a save replaces them: StoredKey + this + n.
inline constexpr std::string_view KeptAsideInfix = ".unreadable.";
} // namespace SavedKeys

// The whole table, in the order a reader meets the saves (profile, inventory, boxes, roads, settings).
std::span<const FSavedKey> AllSavedKeys();

// What a stored key holds: the bare key, key + "_cr" and kept-aside copies all name their entry. The
// install identifier's key is a setting of the run; it answers too. Null for a key no one writes.
const FSavedKey* FindSavedKey(std::string_view StoredKey);

} // namespace Lumo
