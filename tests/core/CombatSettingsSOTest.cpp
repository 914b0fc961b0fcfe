/*
 * Tests how combat settings hand out arena names, turn a player's statistics into reward items,
 * and load from JSON. Most reward cases fill a settings object by hand and compare GetReward with
 * an exact list, so the order of the items counts as well as their amounts: the item from the
 * performance road comes first, then the CombatReward entries in their configured order. The JSON
 * cases parse one document as different settings types, and the last test goes through the
 * ConfigAssets cache, which needs an engine pointed at a folder with the files.
 */
#include "core/CombatSettingsSO.h"

#include "ConfigTestDir.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using Lumo::Item;
using Orb::CombatPlayerStatistics;
using Orb::CombatSettingsSO;

// Leaving out Achievements gives nullopt, which is a different input from an empty list; the bonus
// test feeds in both.
CombatPlayerStatistics Stats(float Perfomance,
                             std::optional<std::vector<std::string>> Achievements = std::nullopt) {
    CombatPlayerStatistics S;
    S.Perfomance = Perfomance;
    S.Achievements = std::move(Achievements);
    return S;
}

TEST(CombatSettingsSOTest, SceneNamesCycleWithoutRepetition) {
    CombatSettingsSO S;
    S.SceneNames = {"A", "B", "C"};
    engine::Random Rng(7);
    for (int Cycle = 0; Cycle < 3; ++Cycle) {
        std::vector<std::string> Drawn;
        for (int I = 0; I < 3; ++I) {
            Drawn.push_back(S.DrawSceneName(Rng));
        }
        // The draw order is random, so the names are sorted before the comparison. This works
        // because SceneNames is itself written in sorted order.
        std::sort(Drawn.begin(), Drawn.end());
        EXPECT_EQ(Drawn, S.SceneNames) << "cycle " << Cycle;
        // The third draw takes the last name and must leave the pool empty: the refill belongs to
        // the next draw, and refilling early would fail here.
        EXPECT_TRUE(S.AvailableScenes.empty());
    }
    // Drawing uses up AvailableScenes, not the configured list, which must keep its content and
    // order for later refills.
    EXPECT_EQ(S.SceneNames, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(CombatSettingsSOTest, SceneNameUsesTheEngineGeneratorAndReportsNoArenas) {
    // GetSceneName takes no generator argument, so an engine is created before it is called. With
    // a single name the result does not depend on the seed.
    engine::Engine Eng(OrbTest::EngineConfigFor({}, 3));
    CombatSettingsSO S;
    S.SceneNames = {"Only"};
    EXPECT_EQ(S.GetSceneName(), "Only");
    // The first call emptied the pool, so this one has to refill it; a one-name list simply
    // repeats.
    EXPECT_EQ(S.GetSceneName(), "Only");

    CombatSettingsSO Empty;
    engine::LogCapture Log;
    EXPECT_EQ(Empty.GetSceneName(), "");
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Combat settings have no arena scenes!"));
}

// In the settings an Item holds the range Amount to MaxAmount, and the payout is Amount +
// (MaxAmount - Amount) * performance, with performance held to 0..1. For SOFT at 0.5 that is 10 +
// 10 * 0.5 = 15, and HARD's 1.5 becomes 2. The minimum is inclusive, 0.5 by default, and withholds
// SOFT and HARD but not RATING, although all three are of type Resource.
TEST(CombatSettingsSOTest, RewardInterpolatesAndRoundsToEven) {
    CombatSettingsSO S;
    S.CombatReward = {Item("Resource", "SOFT", 10, 20), Item("Resource", "HARD", 0, 3),
                      Item("Resource", "RATING", 10, 20)};
    struct Case {
        float Perfomance;
        std::vector<Item> Expected;
    };
    const Case Cases[] = {
        // Below the minimum: no SOFT or HARD, the rest still paid.
        {0.49f, {Item("Resource", "RATING", 15, 0)}},
        {0.5f,
         {Item("Resource", "SOFT", 15, 0), Item("Resource", "HARD", 2, 0),
          Item("Resource", "RATING", 15, 0)}},
        // 12.5 -> 12 and 13.5 -> 14 (ties to even); RATING alone as SOFT/HARD are below the minimum.
        {0.25f, {Item("Resource", "RATING", 12, 0)}},
        {0.35f, {Item("Resource", "RATING", 14, 0)}},
        // Above 1 clamps for the interpolation.
        {1.7f,
         {Item("Resource", "SOFT", 20, 0), Item("Resource", "HARD", 3, 0),
          Item("Resource", "RATING", 20, 0)}},
        {-1.f, {Item("Resource", "RATING", 10, 0)}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(S.GetReward(Stats(C.Perfomance)), C.Expected) << C.Perfomance;
    }
}

// Each achievement adds b to each reward, where b = ceil(percent * MaxAmount) and at least 1. Two
// achievements turn SOFT's 10 into 10 + 2 * 2 = 14. In a result the fourth Item value is no longer
// a maximum but the part of the amount that came from the bonus, here 4.
TEST(CombatSettingsSOTest, RewardAddsAchievementBonus) {
    CombatSettingsSO S;
    // At performance 0 the default minimum of 0.5 would drop SOFT and HARD; with 0 they stay, and
    // the base amounts equal Amount.
    S.MinPerfomanceForResourceReward = 0;
    // 0.1f lies slightly above 0.1. In float 0.1f * 20 rounds to exactly 2, but widened to double
    // first it would land just over 2 and ceil to 3.
    S.BonusItemRewardPercent = 0.1f;
    S.CombatReward = {Item("Resource", "SOFT", 10, 20), Item("LootBox", "CommonBox", 0, 5),
                      Item("Resource", "HARD", 0, 0), Item("Resource", "RATING", 0, 23)};
    // b = ceil(0.1 * 20) = 2 and ceil(0.1 * 5) = 1; at least 1 even for MaxAmount 0; a fractional
    // product goes up: ceil(2.3) = 3, where rounding or flooring would give 2.
    EXPECT_EQ(S.GetReward(Stats(0, std::vector<std::string>{"FIRST_BLOOD", "TRIPLE"})),
              (std::vector<Item>{Item("Resource", "SOFT", 14, 4), Item("LootBox", "CommonBox", 2, 2),
                                 Item("Resource", "HARD", 2, 2), Item("Resource", "RATING", 6, 6)}));
    // An empty list earns nothing; no list at all likewise.
    EXPECT_EQ(S.GetReward(Stats(0, std::vector<std::string>{})).at(0), Item("Resource", "SOFT", 10, 0));
    // An entry that comes to zero stays in the list, so positions still match CombatReward.
    EXPECT_EQ(S.GetReward(Stats(0)).at(1), Item("LootBox", "CommonBox", 0, 0));
}

// The road is read with performance * 100, rounded but not capped, so 1.02 becomes 102 and reaches
// the level at 101 while RATING stays at its maximum of 10. Just the reached level's reward is
// paid: at 1.02 there is a RareBox and no CommonBox. At 0.2 the reached level has no reward and
// nothing is added.
TEST(CombatSettingsSOTest, PerfomanceRoadIsNotClamped) {
    CombatSettingsSO S;
    S.PerfomanceReward = std::make_shared<Orb::ProgressConfigSO>();
    S.PerfomanceReward->Levels = {
        {0, std::nullopt}, {50, Item("LootBox", "CommonBox", 1, 0)}, {101, Item("LootBox", "RareBox", 1, 0)}};
    S.CombatReward = {Item("Resource", "RATING", 0, 10)};
    struct Case {
        float Perfomance;
        std::vector<Item> Expected;
    };
    const Case Cases[] = {
        {0.2f, {Item("Resource", "RATING", 2, 0)}},
        {0.495f, {Item("LootBox", "CommonBox", 1, 0), Item("Resource", "RATING", 5, 0)}}, // 49.5 -> 50
        {1.0f, {Item("LootBox", "CommonBox", 1, 0), Item("Resource", "RATING", 10, 0)}},
        {1.02f, {Item("LootBox", "RareBox", 1, 0), Item("Resource", "RATING", 10, 0)}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(S.GetReward(Stats(C.Perfomance)), C.Expected) << C.Perfomance;
    }
}

// One document is read as two settings types; each takes the keys it knows and ignores those of
// the other. Two-number fields may be an {"x", "y"} object or an array, as ActiveMaxPlayers and
// AILevelInterval show.
TEST(CombatSettingsSOTest, ReadsEveryKind) {
    const auto J = nlohmann::ordered_json::parse(R"({
        "MatchTimeSec": 120, "ActiveMaxPlayers": {"x": 6, "y": 8}, "ExpForKill": 15,
        "ReviveCost": {"Type": "Resource", "UID": "HARD", "Amount": 5},
        "PerfomanceReward": {"Key": "QM_PERF", "Levels": [{"Required": 0}, {"Required": 80,
            "Reward": {"Type": "LootBox", "UID": "CommonBox", "Amount": 1}}]},
        "CombatReward": [{"Type": "Resource", "UID": "SOFT", "Amount": 10, "MaxAmount": 40}, null],
        "BonusItemRewardPercent": 0.1, "SceneNames": ["Arena_1", "Arena_2"],
        "AvailableScenes": ["Ignored"],
        "AIEffects": [{"UID": "AI_SLOW", "ImplUID": "SPEED_MF", "Duration": -1, "FVals": [0.9]}],
        "ForbiddenSkillsForAI": ["INVIS"], "bUseEmoji": true,
        "AILevelScaleByPerfomance": [0.8, 1.2], "AIUnitLevels": {"x": 1, "y": 3},
        "AILevelInterval": [2, 4], "EnchanceEffects_BOSS": [{"UID": "BOSS_DMG", "ImplUID": "DMG_MF"}]
    })");
    const auto Q = J.get<Orb::QuickMatchCombatSettingsSO>();
    EXPECT_EQ(Q.MatchTimeSec, 120.f);
    EXPECT_EQ(Q.ActiveMaxPlayers, (Orb::Vector2Int{6, 8}));
    EXPECT_EQ(Q.ExpForKill, 15);
    EXPECT_EQ(Q.ReviveCost, Item("Resource", "HARD", 5, 0));
    ASSERT_NE(Q.PerfomanceReward, nullptr);
    // GetLevel turns points into a level, and GetReward takes that level: 90 points pass the 80 of
    // the second entry.
    EXPECT_EQ(Q.PerfomanceReward->GetReward(Q.PerfomanceReward->GetLevel(90)),
              Item("LootBox", "CommonBox", 1, 0));
    // The null entry in CombatReward is dropped rather than read as an empty item.
    EXPECT_EQ(Q.CombatReward.size(), 1u);
    // The key is absent from the document, so the member keeps its default.
    EXPECT_EQ(Q.MinPerfomanceForResourceReward, 0.5f);
    // AvailableScenes is run-time state of the draw, so a value in the file must not reach it.
    EXPECT_TRUE(Q.AvailableScenes.empty());
    ASSERT_EQ(Q.AIEffects.size(), 1u);
    EXPECT_EQ(Q.AIEffects[0].ImplUID, "SPEED_MF");
    EXPECT_TRUE(Q.bUseEmoji);
    EXPECT_EQ(Q.AILevelScaleByPerfomance, (engine::Vec2{0.8f, 1.2f}));
    EXPECT_EQ(Q.AIUnitLevels, (engine::Vec2{1, 3}));

    const auto B = J.get<Orb::BossDuelCombatSettingsSO>();
    EXPECT_EQ(B.AILevelInterval, (Orb::Vector2Int{2, 4}));
    EXPECT_EQ(B.EnchanceHPPercentStep_BOSS, 0.1f);
    EXPECT_EQ(B.EnchanceEffects_BOSS.size(), 1u);
    EXPECT_EQ(B.SceneNames.size(), 2u);

    // Converting directly lets the type error out as an exception, so the caller has to handle it.
    EXPECT_THROW(
        nlohmann::ordered_json::parse(R"({"SceneNames": "Arena"})").get<Orb::ArcadeCombatSettingsSO>(),
        nlohmann::json::exception);
}

} // namespace

namespace {

// PerfomanceReward may be a string naming another config file instead of an inline object. The
// reference resolves through the same cache, so it yields the same pointer as asking for "Road"
// directly.
TEST(CombatSettingsSOTest, PerfomanceRewardMayNameAnAsset) {
    OrbTest::ConfigTestDir Dir;
    engine::Engine Eng(OrbTest::EngineConfigFor(Dir.path()));
    Dir.Write("Road", R"({"Key": "Road", "Levels": [{"Required": 0}, {"Required": 10,
        "Reward": {"Type": "Resource", "UID": "HARD", "Amount": 2}}]})");
    Dir.Write("Settings", R"({"SceneNames": ["A"], "PerfomanceReward": "Road"})");
    const auto S = Orb::ConfigAssets::Get<Orb::ArcadeCombatSettingsSO>("Settings");
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->PerfomanceReward, Orb::ConfigAssets::Get<Orb::ProgressConfigSO>("Road"));
    // 0.1 gives 10 points, exactly the second level's requirement. The HARD comes from the road,
    // so the 0.5 minimum for resources does not withhold it.
    EXPECT_EQ(S->GetReward(Stats(0.1f)), std::vector<Item>{Item("Resource", "HARD", 2, 0)});
}

} // namespace
