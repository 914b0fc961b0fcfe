// A quick match through the whole game: lobby -> search -> a real battle on a small arena -> its
// result in the profile -> back in the lobby by itself (no end screen yet), and the save read back.

#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatInitialization.h"
#include "core/Configs.h"
#include "core/game/GameModeSelector.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "items/FUser.h"
#include "items/User.h"
#include "tests/combat/BattleArena.h"
#include "tests/support/FlowSteps.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb::test {
namespace {

struct FlowCase {
    const char* Name;
    // An arena whose bot controller template cannot be loaded.
    bool bBrokenBotTemplate;
};

class QuickMatchFlowTest : public WorldFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(QuickMatchFlowTest, TheBattleEndsWithAResultAndReturnsToTheLobbyKeepingTheSave) {
    const FlowCase& C = GetParam();
    engine::LogCapture Log;
    world().StartGame();
    ASSERT_TRUE(ReachLobby(world()));
    // Every arena the quick match may draw is the small test arena here.
    const bool bBroken = C.bBrokenBotTemplate;
    for (const std::string& Scene : Configs::COMBAT_SETTINGS(ECombatMode::QUICK_MATCH)->SceneNames) {
        eng().scenes().Register(Scene, [bBroken](engine::Engine& E) {
            engine::GameObject::Create("GameModeSelector")->AddComponent<GameModeSelector>();
            ArenaParts Parts = BuildTestArena(E);
            if (bBroken) {
                Parts.Init->AIControllerTemplate = "BP_Missing";
            }
        });
    }
    const float BattlesBefore = OrbGameInstance::GetStat(StatUID::QMTotalBattles);
    const float KillsBefore = OrbGameInstance::GetStat(StatUID::QMTotalKills);
    std::vector<CombatResult> Results;
    engine::Connection OnResult =
        OrbGameInstance::I()->EventOnCombatResult.Add([&](const CombatResult& R) { Results.push_back(R); });

    ASSERT_TRUE(world().ClickButton(&LobbyGameMode::I()->UILobby->PlayButton->gameObject()));
    // Running, or (no bots could be made) decided at once.
    ASSERT_TRUE(world().StepUntil(
        [] {
            return CombatGameMode::Exist() &&
                   (CombatGameMode::I()->CState.bRunning || CombatGameMode::I()->IsEnding());
        },
        20));
    EXPECT_EQ(CombatGameMode::I()->Mode(), ECombatMode::QUICK_MATCH);
    // The user cuts down every bot that stands, respawned ones included.
    int Kills = 0;
    for (int Round = 0; Round < 10 && CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning;
         ++Round) {
        for (const engine::Ref<CombatPawn>& Pawn : CombatGameMode::I()->CState.GetLiveHeroes()) {
            if (Pawn->FCPlayer->UID != 0) {
                KillPawn(*Pawn, 0);
                ++Kills;
            }
        }
        world().StepSeconds(1.2);
    }
    // The end screen counts the reward up; home from there, as a player would.
    ASSERT_TRUE(FinishBattle(world()));
    ASSERT_TRUE(world().StepUntil(LobbyReady, 15));
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].Result, CombatResult::EResult::WIN);
    EXPECT_EQ(Results[0].PlayerStats.Place, 1);
    EXPECT_EQ(Results[0].PlayerStats.Kills, Kills);
    if (bBroken) {
        EXPECT_EQ(Kills, 0);
        EXPECT_GE(Log.Count(engine::LogLevel::Error, "Unable to load BP_Missing"), 1u);
    }
    EXPECT_FLOAT_EQ(OrbGameInstance::GetStat(StatUID::QMTotalBattles), BattlesBefore + 1);
    EXPECT_FLOAT_EQ(OrbGameInstance::GetStat(StatUID::QMTotalKills), KillsBefore + static_cast<float>(Kills));
    OnResult.Disconnect();

    // Read back as the next run would: the battle's statistics were saved.
    world().Restart();
    world().StartGame();
    ASSERT_TRUE(ReachLobby(world()));
    EXPECT_FLOAT_EQ(OrbGameInstance::GetStat(StatUID::QMTotalBattles), BattlesBefore + 1);
    EXPECT_FLOAT_EQ(OrbGameInstance::GetStat(StatUID::QMTotalKills), KillsBefore + static_cast<float>(Kills));
}

INSTANTIATE_TEST_SUITE_P(Arenas, QuickMatchFlowTest,
                         ::testing::Values(FlowCase{"Whole", false}, FlowCase{"BrokenBotTemplate", true}),
                         [](const ::testing::TestParamInfo<FlowCase>& I) {
                             return std::string(I.param.Name);
                         });

} // namespace
} // namespace Orb::test
