/*
 * Turns a key as it stands in the store back into the table row that describes it. The lookup
 * peels the stored key in steps: the kept-aside tail is cut off, the install identifier's key is
 * compared, the record suffix is removed, and what is left is tried against the rows from top to
 * bottom. The table is constant and lives as long as the program, and the pointer and span handed
 * out refer straight to it, so callers have nothing to free.
 */
#include "core/SavedKeys.h"

#include "core/PersistenceSettings.h"
#include "engine/input/KeyMap.h"

#include <array>

namespace Lumo {

namespace {

using enum EKeyMatch;
using enum ESavedForm;
namespace K = SavedKeys;

// Row order decides ties, as the lookup stops at the first match: "Mode_3_Level" fits both the
// "_Level" suffix and the "Mode_" prefix and is named by the suffix row, which stands higher. The
// array takes its size from the rows, so a new row needs no count.
constexpr std::array kTable{
    FSavedKey{K::UserData, Exact, Record, "the profile: name, statistics, active branch", "Orb::User"},
    FSavedKey{K::PrevBattleTime, Exact, Record, "the timers' UTC time of the last quick match", "Orb::User"},
    FSavedKey{K::Inventory, Exact, Record, "every owned item: resources, forms, ads-free", "Orb::Inventory"},
    FSavedKey{K::LootBoxes, Exact, Record, "the loot box slots and their timers", "Lumo::LootBoxController"},
    FSavedKey{K::LootBoxesClock, Exact, Record, "the timers' UTC time (boxes, the quick match's day)",
              "Lumo::LootBoxController"},
    FSavedKey{K::LootBoxesDeviceClock, Exact, Record, "the device's UTC time when the timers last looked",
              "Lumo::LootBoxController"},
    FSavedKey{K::LootBoxesGacha, Exact, Record, "the box draws' generator state", "Lumo::LootBoxController"},
    FSavedKey{K::Tasks, Exact, Record, "the daily tasks: each task's goal, progress and state, and the day",
              "EVO::EvoTaskMaster"},
    FSavedKey{K::ProgressSuffix, Suffix, Record, "a road's amount (the road's key before it)",
              "Lumo::AProgress"},
    FSavedKey{K::LevelSuffix, Suffix, Record, "a road's level", "Lumo::AProgress"},
    FSavedKey{K::ClaimedSuffix, Suffix, Record, "a road's last claimed prize", "Lumo::AProgress"},
    FSavedKey{K::ArcadeProgress, Exact, Record, "the arcade's difficulty, chapter and stage",
              "Orb::ArcadeProgress"},
    FSavedKey{K::ABTestGroup, Exact, Record, "the install's A/B group", "Orb::LoadingGameMode"},
    FSavedKey{K::ModeChosen, Exact, Plain, "the selected mode", "Orb::OrbGameInstance"},
    FSavedKey{K::ArcadeBest, Exact, Plain, "most arcade stages won in one run of the current chapter",
              "Orb::ArcadeProgress"},
    FSavedKey{K::ModeRewardPrefix, Prefix, Plain, "1 once a newly opened mode's gems were taken",
              "Orb::UILobby"},
    FSavedKey{K::Vibration, Exact, Plain, "haptics on (1) or off (0)", "Orb::OrbGameInstance"},
    FSavedKey{K::TermsAccepted, Exact, Plain, "1 once the terms were accepted", "Orb::TermsPanel"},
    FSavedKey{K::NotificationsStreak, Exact, Plain, "the day count the first reminder names",
              "Orb::OrbNotifications"},
    FSavedKey{K::Language, Exact, Plain, "the chosen language", "Lumo::Persistence"},
    FSavedKey{K::LastActiveTime, Exact, Plain, "local time of the last counted visit", "Lumo::Persistence"},
    FSavedKey{K::VisitedTime, Exact, Plain, "visits per hour of the day", "Lumo::Persistence"},
    FSavedKey{K::SoundVolume, Exact, Plain, "sound effects volume", "Lumo::Audio"},
    FSavedKey{K::MusicVolume, Exact, Plain, "music volume", "Lumo::Audio"},
    FSavedKey{K::LastActiveSoundVolume, Exact, Plain, "the volume to restore when sound is switched on",
              "Lumo::Audio"},
    FSavedKey{K::InterstitialsDismissed, Exact, Plain, "interstitials closed since the last one shown",
              "Lumo::AdsManager"},
    FSavedKey{K::RateType, Exact, Plain, "the answer to the rate-the-game prompt", "Lumo::OrbUtils"},
    FSavedKey{K::LastRatedVersion, Exact, Plain, "the version last rated", "Lumo::OrbUtils"},
    FSavedKey{K::LastRateUsShown, Exact, Plain, "when the rate prompt was last shown", "Lumo::OrbUtils"},
    FSavedKey{engine::KeyMap::kPrefsKey, Exact, Plain, "keyboard and controller bindings", "engine::KeyMap"},
    FSavedKey{K::SimulateCareerClock, Exact, Plain, "the balance lab's career clock, Unix seconds",
              "app::CareerClock"},
};

// Kept apart from kTable because its key comes from PersistenceSettings at run time: FindSavedKey
// compares that key itself, and AllSavedKeys does not include this entry.
constexpr FSavedKey kInstallId{"", Exact, Plain, "the install's identifier (the save key's half)",
                               "Lumo::Persistence"};

bool Matches(const FSavedKey& Entry, std::string_view Key) {
    switch (Entry.Match) {
    case Exact:
        return Key == Entry.Key;
    case Prefix:
        // The strict size check, here and for suffixes, demands something beyond the fixed part:
        // "Mode_2" matches, "Mode_" alone does not.
        return Key.size() > Entry.Key.size() && Key.starts_with(Entry.Key);
    case Suffix:
        return Key.size() > Entry.Key.size() && Key.ends_with(Entry.Key);
    }
    return false;
}

} // namespace

std::span<const FSavedKey> AllSavedKeys() {
    return kTable;
}

const FSavedKey* FindSavedKey(std::string_view StoredKey) {
    // Cut first, because the copy's tail hides the record suffix: "UserData_cr.unreadable.1"
    // becomes "UserData_cr" here and "UserData" below.
    if (const size_t Aside = StoredKey.find(SavedKeys::KeptAsideInfix); Aside != std::string_view::npos) {
        StoredKey = StoredKey.substr(0, Aside);
    }
    // Compared before the record suffix is stripped, so a configured key that itself ends in "_cr"
    // is still recognised.
    if (StoredKey == PersistenceSettings::Current().InstallIdKey) {
        return &kInstallId;
    }
    const bool bScrambled = StoredKey.ends_with(SavedKeys::RecordSuffix);
    const std::string_view Bare =
        bScrambled ? StoredKey.substr(0, StoredKey.size() - SavedKeys::RecordSuffix.size()) : StoredKey;
    // The form check can reject a row whose key matches: "SOUND_VOLUME_cr" is reduced to
    // "SOUND_VOLUME", but that row is Plain, so the loop goes on and the key stays unnamed.
    for (const FSavedKey& Entry : kTable) {
        // A record may still sit under its bare key (older saves); a plain value never has "_cr".
        if (Matches(Entry, Bare) && (Entry.Form == Record || !bScrambled)) {
            return &Entry;
        }
    }
    return nullptr;
}

} // namespace Lumo
