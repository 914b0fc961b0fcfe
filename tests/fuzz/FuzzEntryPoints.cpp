/*
 * Feeds raw bytes to the game's own readers as stored preferences, as JSON or as locale text, and
 * discards nearly all results, since the aim is to run the code rather than compare values. The
 * saved-record and content paths share one engine that lives until the process ends; the locale
 * path works without it. The preference store is shared too, so the saved-record path clears it
 * before writing its input.
 */
#include "tests/fuzz/FuzzEntryPoints.h"

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"
#include "combat/arena/ArenaLayout.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/CombatSettingsSO.h"
#include "core/ConfigAssets.h"
#include "core/Configs.h"
#include "core/JsonDateTime.h"
#include "core/LevelUpConfigSO.h"
#include "core/Persistence.h"
#include "core/PersistenceSettings.h"
#include "core/ShopSettingsSO.h"
#include "core/XOREncryption.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "items/FUser.h"
#include "items/ItemStore.h"
#include "items/ItemsSO.h"
#include "meta/EvoFormUpgradeConfigSO.h"
#include "meta/EvoFormsSO.h"
#include "meta/FLootBox.h"
#include "meta/GachaConfigSO.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/ProgressConfigSO.h"
#include "meta/SalesSO.h"
#include "services/LocaleTable.h"

#include <memory>
#include <string>

namespace Orb::fuzz {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kKey = "FuzzRecord";

// One engine for the whole run: the store is in memory and emptied before every input.
engine::Engine& TheEngine() {
    // The initializer runs once, and printing is turned off before the engine is built so that its
    // start-up is quiet too. The engine is never deleted, so its destructor does not run at exit.
    static engine::Engine* Eng = [] {
        engine::Log::SetPrinting(false);
        return new engine::Engine(engine::EngineConfig{});
    }();
    return *Eng;
}

// T is deduced from the default passed in. The second read takes the record as SaveEncrypted left
// it, so the writer's output is tried as input as well.
template <class T> void ReadAndResave(const T& Default) {
    T Value = Lumo::Persistence::GetEncrypted<T>(kKey, Default);
    Lumo::Persistence::SaveEncrypted(kKey, Value);
    (void)Lumo::Persistence::GetEncrypted<T>(kKey, Default);
}

// Each type has its own try block, so one that refuses the JSON does not keep the later types from
// being read.
template <class T> void ReadAs(const Json& J) {
    try {
        (void)ConfigAssets::FromJson<T>(J);
    } catch (const std::exception&) {
        // A refusal is the expected answer to bad content; only crashes count.
    }
}

} // namespace

void ReadSavedRecord(const uint8_t* Data, size_t Size) {
    engine::Engine& Eng = TheEngine();
    engine::PrefsStore& Prefs = Eng.prefs();
    // Cleared even for empty input, so no result depends on what an earlier input stored.
    Prefs.DeleteAll();
    if (Size == 0) {
        return;
    }
    const std::string Text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const std::string Stored = std::string(kKey) + "_cr";
    // The remainder makes any first byte valid: 6 gives 2, the plain value under the bare key, and
    // 7 gives 3, the time path, which returns before the typed reads.
    switch (Data[0] % 4) {
    case 0:
        Prefs.SetString(Stored, Text);
        break;
    case 1: {
        // Scrambled with this install's key, so the bytes reach the JSON reader as they are.
        Lumo::Persistence::SaveEncrypted(kKey, 0);
        // DeleteAll has removed any stored install id, so the id can be read only after the save
        // above.
        const std::string Id = Prefs.GetString(Lumo::PersistenceSettings::Current().InstallIdKey);
        Prefs.SetString(
            Stored, Lumo::XOREncryption::Encrypt(Text, Id + Lumo::PersistenceSettings::Current().KeySuffix));
        break;
    }
    case 2:
        Prefs.SetString(kKey, Text);
        break;
    default:
        Prefs.SetString("VisitedTime", Text);
        (void)Lumo::Persistence::GetMostVisitedTime();
        Lumo::Persistence::AddVisitedTime(Eng.clock().LocalNow());
        (void)Lumo::Persistence::GetTimeFromPersist(Text, false);
        (void)Lumo::Persistence::GetTimeFromPersist(Text, true);
        return;
    }
    ReadAndResave(Orb::FUser{});
    ReadAndResave(Lumo::ItemStore{});
    ReadAndResave(Lumo::FLootBoxStore{});
    ReadAndResave(Orb::ArcadeProgress{});
    ReadAndResave(0);
    ReadAndResave(std::string());
    ReadAndResave(engine::DateTime{});
}

void ReadContentFile(const uint8_t* Data, size_t Size) {
    TheEngine();
    // With exceptions off, malformed or empty input comes back as a discarded value and ends the
    // run here instead of throwing.
    const Json J = Json::parse(Data, Data + Size, nullptr, /*allow_exceptions=*/false);
    if (J.is_discarded()) {
        return;
    }
    ReadAs<FConfigsData>(J);
    ReadAs<LeaguesConfigSO>(J);
    ReadAs<ProgressConfigSO>(J);
    ReadAs<LevelUpConfigSO>(J);
    ReadAs<GachaConfigSO>(J);
    ReadAs<SalesSO>(J);
    ReadAs<GunsSO>(J);
    ReadAs<ProjectilesSO>(J);
    ReadAs<EffectsConfigSO>(J);
    ReadAs<AllSkillsSO>(J);
    ReadAs<QuickMatchConfigSO>(J);
    ReadAs<ArcadeConfigSO>(J);
    ReadAs<BossDuelConfigSO>(J);
    ReadAs<QuickMatchCombatSettingsSO>(J);
    ReadAs<ArcadeCombatSettingsSO>(J);
    ReadAs<BossDuelCombatSettingsSO>(J);
    ReadAs<LootBoxConfigSO>(J);
    ReadAs<ShopSettingsSO>(J);
    ReadAs<Lumo::ItemsSO>(J);
    ReadAs<EVO::EvoFormsSO>(J);
    ReadAs<EVO::EvoFormUpgradeConfigSO>(J);
    FArenaLayout Arena;
    std::string Error;
    // The layout reader takes the original text, not J, and reports a refusal through its return
    // value and Error.
    if (ParseArenaLayout(std::string(reinterpret_cast<const char*>(Data), Size), Arena, Error)) {
        std::vector<std::string> Problems;
        (void)SanitizeArenaLayout(std::move(Arena), Problems);
    }
}

void ReadLocaleTable(const uint8_t* Data, size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    Lumo::LocaleData Table;
    std::string Error;
    std::vector<std::string> Problems;
    if (!Lumo::ParseLocaleData(Text, Table, Error, &Problems)) {
        return;
    }
    const auto Dictionary = Lumo::BuildLocaleDictionary(Table);
    for (const Lumo::LocaleEntry& Entry : Table.Data) {
        // Entries with an empty SID are exempt. Only presence is checked, not the text found, so
        // entries that share a SID can all pass. The trap turns a failed lookup, which would
        // otherwise go unnoticed, into a crash the fuzzer records.
        if (!Entry.SID.empty() && Dictionary.find(Entry.SID) == Dictionary.end()) {
            __builtin_trap(); // every keyed entry must be found
        }
        (void)Lumo::ReplaceNewlineEscapes(Entry.LString);
    }
}

} // namespace Orb::fuzz
