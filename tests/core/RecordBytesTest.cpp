// The exact text every record type is written as. Saved records are the player's property and
// authored content is edited by hand: a change to a record's field list must not move or rename a
// field, drop one on the way in or out, or change how a number is spelled. Each saved record goes
// through the real save path; each authored record is read from its golden text and written back.

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/ConfigAssets.h"
#include "core/Configs.h"
#include "core/FUnit.h"
#include "core/JsonDateTime.h"
#include "core/LevelUpConfigSO.h"
#include "core/Persistence.h"
#include "core/PersistenceSettings.h"
#include "core/ShopSettingsSO.h"
#include "core/XOREncryption.h"
#include "items/BigNumStore.h"
#include "items/FUser.h"
#include "items/ItemStore.h"
#include "items/ItemWithPrice.h"
#include "items/ItemsSO.h"
#include "meta/EvoFormUpgradeConfigSO.h"
#include "meta/EvoFormsSO.h"
#include "meta/FLootBox.h"
#include "meta/Gacha.h"
#include "meta/GachaConfigSO.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/ProgressConfigSO.h"
#include "meta/SalesSO.h"
#include "tests/support/TestEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using Lumo::Item;

// ---- Saved records, through the save path ----

class SavedRecordBytes : public ::testing::Test {
protected:
    // Persistence takes no engine argument, so this is the engine the saves below land in.
    Orb::test::TestEngine Engine{"orb-record-bytes"};

    // The JSON text stored under Key + "_cr", unscrambled.
    std::string StoredText(const std::string& Key) {
        auto& Prefs = Engine.Eng->prefs();
        const auto& Settings = Lumo::PersistenceSettings::Current();
        // Ask after the save: the install id, which is part of the key, is made when first needed.
        const std::string SaveKey = Prefs.GetString(Settings.InstallIdKey) + Settings.KeySuffix;
        // When nothing decodes, the marker text makes the failed comparison readable; it cannot
        // equal a golden text.
        return Lumo::XOREncryption::Decrypt(Prefs.GetString(Key + "_cr"), SaveKey).value_or("<not stored>");
    }
};

Orb::FUser SampleUser() {
    // NewUser brings statistics that are not set here, so QMTotalBattles and QMTotalWins appear in
    // the golden text as 0.0. A new default statistic there changes this golden text as well.
    Orb::FUser U = Orb::FUser::NewUser();
    U.Name = "Zed the 2nd";
    // A float that is widened to double first would be spelled 0.10000000149011612; the golden
    // text wants 0.1.
    U.StatsData.Data["AvPerfomance"] = 0.1f;
    U.StatsData.Data["QMTotalKills"] = 17.f;
    // 1234567 is below 2^24, so a float holds it exactly; the golden text wants all its digits
    // with ".0", not a form with an exponent.
    U.StatsData.Data["TotalBattles"] = 1234567.f;
    U.CurrentActiveEvoBranch = 2;
    return U;
}

Lumo::ItemStore SampleStore() {
    Lumo::ItemStore S;
    // Entries go in unsorted, SOFT before HARD and Resource before EvoForm, while the golden text
    // has them sorted by name. The type and UID serve as map keys and are also written inside the
    // item, so both copies have to agree.
    S.Data["Resource"]["SOFT"] = Item("Resource", "SOFT", 1500, 0);
    S.Data["Resource"]["HARD"] = Item("Resource", "HARD", -3, 7);
    S.Data["EvoForm"]["BLOB_1"] = Item("EvoForm", "BLOB_1", 1, 4);
    return S;
}

Lumo::FLootBoxStore SampleSlots() {
    Lumo::FLootBoxStore S;
    Lumo::FLootBox Box;
    Box.UID = "RareBox";
    // Amount and MaxAmount differ, here and in the items of SampleStore, so swapping them would
    // change the text.
    Box.OpenConditions = Item("Time", "Open", 30, 3600);
    Box.GACHAuid = "Rare";
    // Stored as the number 3. Renumbering the enum would give saved boxes another state, and this
    // text would catch it.
    Box.State = Lumo::FLootBox::EState::OPENING;
    Box.TimeLabel = *engine::DateTime::FromIso8601("2026-03-04T05:06:07.0000000Z");
    Box.RewardAmount = 3;
    // An empty slot is written as null and keeps its place in the list, so a box does not move to
    // another slot on loading.
    S.Slots = {Box, std::nullopt};
    S.SimultaneousOpeningBoxesCount = 1;
    return S;
}

TEST_F(SavedRecordBytes, EveryRecordTypeIsStoredAsBefore) {
    struct Case {
        const char* Key;
        // Each lambda builds its own record type and calls SaveEncrypted with it, which lets one
        // table hold types that have nothing in common.
        std::function<void(const char*)> Save;
        const char* Golden;
    };
    using Lumo::Persistence;
    // League_Progress uses the smallest int. It is written as -2147483647 - 1 because 2147483648
    // does not fit an int, so -2147483648 would have a wider type and SaveEncrypted would be
    // tested with that type instead.
    const Case Cases[] = {
        {"UserData", [](const char* K) { Persistence::SaveEncrypted(K, SampleUser()); },
         R"({"Name":"Zed the 2nd","StatsData":{"Data":{"AvPerfomance":0.1,"QMTotalBattles":0.0,"QMTotalKills":17.0,"QMTotalWins":0.0,"TotalBattles":1234567.0}},"CurrentActiveEvoBranch":2})"},
        {"Inventory", [](const char* K) { Persistence::SaveEncrypted(K, SampleStore()); },
         R"({"Data":{"EvoForm":{"BLOB_1":{"Type":"EvoForm","UID":"BLOB_1","Amount":1,"MaxAmount":4}},"Resource":{"HARD":{"Type":"Resource","UID":"HARD","Amount":-3,"MaxAmount":7},"SOFT":{"Type":"Resource","UID":"SOFT","Amount":1500,"MaxAmount":0}}}})"},
        {"LootBoxesKey", [](const char* K) { Persistence::SaveEncrypted(K, SampleSlots()); },
         R"({"Slots":[{"UID":"RareBox","OpenConditions":{"Type":"Time","UID":"Open","Amount":30,"MaxAmount":3600},"GACHAuid":"Rare","State":3,"TimeLabel":"2026-03-04T05:06:07.0000000Z","RewardAmount":3},null],"SimultaneousOpeningBoxesCount":1})"},
        {"LootBoxesGachaKey",
         [](const char* K) {
             // 18446744073709551615 is 2^64 - 1. Passing through a double would round it to 2^64,
             // and through a signed 64-bit number would make it -1.
             Persistence::SaveEncrypted(K, Lumo::FGachaState{7, {1, 18446744073709551615ull, 3, 4}});
         },
         R"({"Seed":7,"State":[1,18446744073709551615,3,4]})"},
        {"LootBoxesClockKey",
         [](const char* K) {
             // A saved value need not be an object: a single time stamp is stored as a bare JSON
             // string, with all seven fraction digits even when they are zero.
             Persistence::SaveEncrypted(K, *engine::DateTime::FromIso8601("2026-12-24T13:05:09.0000000Z"));
         },
         R"("2026-12-24T13:05:09.0000000Z")"},
        {"ArcadeProgressSaveKey",
         [](const char* K) {
             Orb::ArcadeProgress P;
             // Three different values, so two fields swapped on the way out would show.
             P.DifficultyIndex = 2;
             P.ChapterIndex = 1;
             P.CombatIndex = 4;
             Persistence::SaveEncrypted(K, P);
         },
         R"({"DifficultyIndex":2,"ChapterIndex":1,"CombatIndex":4})"},
        {"League_Progress", [](const char* K) { Persistence::SaveEncrypted(K, -2147483647 - 1); },
         R"(-2147483648)"},
        {"ab_test_group", [](const char* K) { Persistence::SaveEncrypted(K, std::string("B")); }, R"("B")"},
        {"PrevBattleTime",
         [](const char* K) {
             // Seven digits go in and .1234560 comes out: the time is stored in whole
             // microseconds, and the seventh digit is cut, not rounded, since rounding would give
             // .1234570.
             Persistence::SaveEncrypted(K, *engine::DateTime::FromIso8601("2026-12-24T13:05:09.1234567Z"));
         },
         R"("2026-12-24T13:05:09.1234560Z")"},
        {"BigNums",
         [](const char* K) {
             Lumo::BigNumStore S;
             // Thirty digits are far more than a 64-bit number holds, so the amount is built from
             // text and stored as a JSON string; a JSON number would lose digits when read as a
             // double.
             S.BigData["Gold"] = Lumo::BigNum("Gold", mpz_class("-123456789012345678901234567890"));
             Persistence::SaveEncrypted(K, S);
         },
         R"({"BigData":{"Gold":{"UID":"Gold","Amount":"-123456789012345678901234567890"}}})"},
    };
    for (const Case& C : Cases) {
        // Each case has a key of its own, so text left by an earlier save cannot be taken for this
        // one's.
        C.Save(C.Key);
        EXPECT_EQ(StoredText(C.Key), C.Golden) << C.Key;
    }
}

// ---- Authored records: golden text -> record -> the same text ----

template <class T> std::string RoundTrip(const Json& J) {
    // One pass tests both directions: a field the reader misses comes back with its default, and a
    // field the writer misses is gone. The first shows only if the golden value differs from the
    // default, so pick such a value when adding a field.
    return Json(J.get<T>()).dump();
}

class AuthoredRecordBytes : public ::testing::Test {
protected:
    // Nested asset names resolve against the shipped content.
    void SetUp() override { Orb::ConfigAssets::Reset(); }
    // The asset state is static and would otherwise stay behind for tests outside this fixture.
    void TearDown() override { Orb::ConfigAssets::Reset(); }
};

TEST_F(AuthoredRecordBytes, EveryAssetTypeWritesBackWhatItRead) {
    struct Case {
        // A label for the failure message; nothing is loaded by this name. DailyDeals and
        // LootBoxGacha are two texts for the same type, one with an empty MultiBoxes list and one
        // with a filled one.
        const char* Asset;
        // The record type is a template argument, so all RoundTrip functions share one signature
        // and a plain function pointer is enough.
        std::string (*Write)(const Json&);
        // Must be spelled the way dump() writes it: no spaces, fields in the record's order,
        // floats with a point such as 1.0. Null rewards and costs stay null, and references to
        // other assets such as "Leagues" stay names; writing the referenced asset's content
        // instead would break the match.
        const char* Golden;
    };
    // Small but complete: each list keeps one entry, every field is set.
    const Case Cases[] =
        {
            {"Configs", RoundTrip<Orb::FConfigsData>,
             R"({"InitialInventory":[{"Type":"Resource","UID":"SOFT","Amount":250,"MaxAmount":0}],"Leagues":"Leagues","LvlUpConfig":"LevelUpConfig","DailyDeals":"DailyDeals","AllSales":"AllSales","AllGuns":"AllGuns","AllProjectiles":"AllProjectiles","AllEffects":"AllEffects","AllSkills":"AllSkills","QMConfig":"QuickMatchConfig","Arcade":"ArcadeConfig","BossDuel":"BossDuelConfig","MaxUpgradeForADSoft":1500,"LootBoxes":"LootBoxes","ShopSettings":"ShopSettings","RateUsCanBeShownBattles":4,"RarityColors":["#8A8F98FF","#B8BDC6FF","#3E9B3AFF"],"RarityTextColors":["#FFFFFFFF","#D8DCE3FF","#8EF07AFF"],"GameModesBattlesReq":[0,3,5],"EvolutionConfig":"EvolutionConfig","EvoUpgradeConfig":"EvoUpgradeConfig"})"},
            {"Leagues", RoundTrip<Orb::LeaguesConfigSO>,
             R"({"Leagues":[{"Key":"League_1","ProgressItem":{"Type":"Resource","UID":"RATING","Amount":0,"MaxAmount":0},"Levels":[{"Required":0,"Reward":null}]}]})"},
            {"LevelUpConfig", RoundTrip<Orb::LevelUpConfigSO>,
             R"({"LevelScaleCurve":{"Keys":[{"Time":1.0,"Value":1.0,"InTangent":0.0875,"OutTangent":0.0875}]},"CameraFOVMFLevelScaleCurve":{"Keys":[{"Time":1.0,"Value":1.0,"InTangent":0.35,"OutTangent":0.35}]},"LvlUpSkills":["INSTANT_HEAL"]})"},
            {"DailyDeals", RoundTrip<Orb::GachaConfigSO>,
             R"({"MultiBoxes":[],"Boxes":[{"BoxUID":"ADS","RewardsList":[{"Item":{"Type":"EvoForm","UID":"WOLF_1","Amount":1,"MaxAmount":3},"Weight":40}]}]})"},
            {"LootBoxGacha", RoundTrip<Orb::GachaConfigSO>,
             R"({"MultiBoxes":[{"UID":"STARTER","GachaBoxes":[{"Type":"Gacha","UID":"COMMON","Amount":2,"MaxAmount":4}]}],"Boxes":[{"BoxUID":"SUPPLY","RewardsList":[{"Item":{"Type":"Resource","UID":"SOFT","Amount":10,"MaxAmount":30},"Weight":70}]}]})"},
            {"AllSales", RoundTrip<Orb::SalesSO>,
             R"({"AllSales":[{"UID":"ADS_FREE","SalesContent":[{"Type":"AdsFree","UID":"AdsFree","Amount":1,"MaxAmount":0}],"SKU":"AdsFree","Cost":{"Type":"","UID":"","Amount":0,"MaxAmount":0},"Duration":0.0,"Priority":0,"Profit":0,"MinCombats":0,"MaxCombats":-1}],"TotalBattlesAmount":3,"ShowCooldownMinutes":360,"SimultaneousSales":1})"},
            {"AllGuns", RoundTrip<Orb::GunsSO>,
             R"({"Data":[{"ID":"MELEE_GUN","Type":"MELEE","FireCooldown":0.8,"DamageMF":1.0,"Shots":[{"BulletUID":"MeleeHit","ScatterAngle":0.0,"bRndAngle":false,"Delay":0.0}]}]})"},
            {"AllProjectiles", RoundTrip<Orb::ProjectilesSO>,
             R"({"AllProjectiles":[{"UID":"MeleeHit","Damage":-10.0,"Speed":0.0,"Range":3.0,"Lifetime":0.2,"SpawnOnDestroy":""}]})"},
            {"AllEffects", RoundTrip<Orb::EffectsConfigSO>,
             R"({"Data":[{"UID":"Experience","ImplUID":"ADD_XP","bTicking":false,"Duration":0.0,"bUnique":false,"FVals":[2.0],"SVals":[]}]})"},
            {"AllSkills", RoundTrip<Orb::AllSkillsSO>,
             R"({"Skills":[{"UID":"DASH","Type":"D","UnlockLevel":2,"Weight":10,"MaxAmount":1,"bActive":true,"Cooldown":6.0,"Sprite":"T_SKILL_DASH","Effects":[{"UID":"Dash","ImplUID":"SPEED_MF","bTicking":false,"Duration":1.5,"bUnique":false,"FVals":[3.0],"SVals":[]}]}],"MaxActiveSkills":4,"AColors":["#4FC3F7FF","#29B6F6FF","#0288D1FF"],"BColors":["#AED581FF","#8BC34AFF","#558B2FFF"],"CColors":["#FFB74DFF","#FF9800FF","#EF6C00FF"],"DColors":["#CE93D8FF","#AB47BCFF","#7B1FA2FF"]})"},
            {"QuickMatchConfig", RoundTrip<Orb::QuickMatchConfigSO>,
             R"({"Easy":"QM_Easy","Medium":"QM_Medium","Hard":"QM_Hard","VeryHard":"QM_VeryHard","EasyCombatsCap":10,"MediumCombatsCap":30,"HardCombatsCap":300,"MediumQuickMatchesTodayCap":3})"},
            {"ArcadeConfig", RoundTrip<Orb::ArcadeConfigSO>,
             R"({"AllDifficulties":[{"SpriteUID":"T_ARCADE_NORMAL","Chapters":[{"SpriteUID":"T_CHAPTER_FOREST","Combats":[{"Players":{"x":3,"y":4},"AILevelCoef":0.8,"MechPartLvl":1,"SubMode":"NONE","CombatSettingsSO":"Arcade_Stage_Easy"}]}]}]})"},
            {"BossDuelConfig", RoundTrip<Orb::BossDuelConfigSO>, R"({"CombatSettings":"BossDuel_Settings"})"},
            {"LootBoxes", RoundTrip<Orb::LootBoxConfigSO>,
             R"({"StoreSettings":{"Slots":[{"UID":"SUPPLY_1","OpenConditions":{"Type":"Timer","UID":"OpenTime","Amount":0,"MaxAmount":14400},"GACHAuid":"SUPPLY","State":0,"TimeLabel":"0001-01-01T00:00:00.0000000Z","RewardAmount":2}],"SimultaneousOpeningBoxesCount":1},"LootBoxes":[{"UID":"SUPPLY_1","OpenConditions":{"Type":"Timer","UID":"OpenTime","Amount":0,"MaxAmount":14400},"GACHAuid":"SUPPLY","State":0,"TimeLabel":"0001-01-01T00:00:00.0000000Z","RewardAmount":2}],"GACHAData":"LootBoxGacha"})"},
            {"ShopSettings", RoundTrip<Orb::ShopSettingsSO>,
             R"({"ShopItems":[{"UID":"CommonBox","SKU":"","ItemWithPrice":{"Data":{"Type":"LootBox","UID":"CommonBox","Amount":1,"MaxAmount":0},"Cost":{"Type":"Resource","UID":"HARD","Amount":30,"MaxAmount":0}}}],"SecondsInGem":60.0,"CoinsAmountInGem":2.0})"},
            {"EvolutionConfig", RoundTrip<EVO::EvoFormsSO>,
             R"({"AllForms":[{"Unit":{"UID":"WOLF_1","Rarity":"COMMON","Stats":[{"Type":"Stat","UID":"HP","Amount":100,"MaxAmount":0}]},"Lvl":0,"EvoBranch":0,"Next":"WOLF_2","Effects":[],"Skills":[]}]})"},
            {"EvoUpgradeConfig", RoundTrip<EVO::EvoFormUpgradeConfigSO>,
             R"({"AmountCoefsByEvoLevel":[2.0,3.0,4.0],"CostCoefByEvoLevel":[1.0,1.5,2.5],"BaseSoftUpCost":100,"BaseHardUpCost":1,"EvoLevel_HardStartsFrom":3,"EvoGridLvlCoef_HP":0.3,"EvoGridLvlCoef_DMG":0.3,"EvoFormLvlCoef_HP":0.25,"EvoFormLvlCoef_DMG":0.25})"},
            {"PerfomanceReward", RoundTrip<Orb::ProgressConfigSO>,
             R"({"Key":"PerfomanceReward","ProgressItem":{"Type":"Progress","UID":"Perfomance","Amount":0,"MaxAmount":0},"Levels":[{"Required":0,"Reward":null}]})"},
            {"AllUnits", RoundTrip<Orb::AllUnitsSO>,
             R"({"AllUnits":[{"UID":"BLOB_1","Rarity":"RARE","Stats":[{"Type":"Stat","UID":"HP","Amount":100,"MaxAmount":0}]}],"UnitsUpgradeData":[{"ByUID":"BLOB","ByRarity":"EPIC","Cost":[{"Type":"Resource","UID":"SOFT","Amount":50,"MaxAmount":0}]}]})"},
            {"Items", RoundTrip<Lumo::ItemsSO>,
             R"({"WithCost":[{"Data":{"Type":"Resource","UID":"SOFT","Amount":5,"MaxAmount":0},"Cost":null},{"Data":{"Type":"Resource","UID":"HARD","Amount":1,"MaxAmount":2},"Cost":{"Type":"Resource","UID":"SOFT","Amount":100,"MaxAmount":0}}],"OverrideItemsType":"Resource"})"},
        };
    for (const Case& C : Cases) {
        // J is used just to fill the record; the field order and number spelling of the result
        // come from the record's own writer, not from this parsed text. That is what gives the
        // comparison with the golden text its meaning.
        const Json J = Json::parse(C.Golden);
        EXPECT_EQ(C.Write(J), C.Golden) << C.Asset;
    }
}

} // namespace
