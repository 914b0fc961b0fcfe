// A quick match through the whole game: lobby -> search -> a real battle on a small arena -> its
// result in the profile -> the end screen -> back in the lobby, and the save read back; a win paid in
// coins and gems shown and doubled whole.

#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatInitialization.h"
#include "core/Configs.h"
#include "core/game/GameModeSelector.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "items/FUser.h"
#include "items/User.h"
#include "tests/combat/BattleArena.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FlowSteps.h"
#include "ui/CombatUI.h"
#include "ui/LootboxInCombatPanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UICombatEndSlider.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>
#include <map>

namespace Orb::test {
namespace {

struct FlowCase {
    const char* Name;
    // An arena whose bot controller template cannot be loaded.
    bool bBrokenBotTemplate;
};

// Every arena the quick match may draw is the small test arena here.
void RegisterTestArenas(bool bBrokenBotTemplate) {
    engine::Engine& Eng = engine::Engine::Current();
    for (const std::string& Scene : Configs::COMBAT_SETTINGS(ECombatMode::QUICK_MATCH)->SceneNames) {
        Eng.scenes().Register(Scene, [bBrokenBotTemplate](engine::Engine& E) {
            engine::GameObject::Create("GameModeSelector")->AddComponent<GameModeSelector>();
            ArenaParts Parts = BuildTestArena(E);
            if (bBrokenBotTemplate) {
                Parts.Init->AIControllerTemplate = "BP_Missing";
            }
        });
    }
}

// The user cuts down every bot that stands, respawned ones included; the kills made.
int CutDownEveryBot(TestWorld& World) {
    int Kills = 0;
    for (int Round = 0; Round < 10 && CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning;
         ++Round) {
        for (const engine::Ref<CombatPawn>& Pawn : CombatGameMode::I()->CState.GetLiveHeroes()) {
            if (Pawn->FCPlayer->UID != 0) {
                KillPawn(*Pawn, 0);
                ++Kills;
            }
        }
        World.StepSeconds(1.2);
    }
    return Kills;
}

class QuickMatchFlowTest : public WorldFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(QuickMatchFlowTest, TheBattleEndsWithAResultAndReturnsToTheLobbyKeepingTheSave) {
    const FlowCase& C = GetParam();
    engine::LogCapture Log;
    world().StartGame();
    ASSERT_TRUE(ReachLobby(world()));
    RegisterTestArenas(C.bBrokenBotTemplate);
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
    const int Kills = CutDownEveryBot(world());
    // The end screen counts the reward up; home from there, as a player would.
    ASSERT_TRUE(FinishBattle(world()));
    ASSERT_TRUE(world().StepUntil(LobbyReady, 15));
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].Result, CombatResult::EResult::WIN);
    EXPECT_EQ(Results[0].PlayerStats.Place, 1);
    EXPECT_EQ(Results[0].PlayerStats.Kills, Kills);
    if (C.bBrokenBotTemplate) {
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

int Owned(const char* UID) {
    const Lumo::Item* I = OrbGameInstance::GetUser()->Inv->GetUserItem("Resource", UID);
    return I ? I->Amount : 0;
}

// The medium quick match pays SOFT and HARD: the end screen shows each on its own counter with its
// own icon (the gems used to overwrite the coins under the coin icon), and the doubling grants once
// more exactly what the counters show, both currencies, in one save that a quit keeps.
TEST(QuickMatchRewardTest, AWinInCoinsAndGemsShowsBothAndTheDoublingGrantsBoth) {
    TestWorld World;
    World.StartGame();
    ASSERT_TRUE(ReachLobby(World));
    OrbGameInstance::GetUser()->UpdateStat(StatUID::QMTotalBattles, 15, true); // the medium settings
    RegisterTestArenas(false);
    auto Ads = std::make_shared<FakeRewardedAd>();
    std::vector<CombatResult> Results;
    engine::Connection OnResult =
        OrbGameInstance::I()->EventOnCombatResult.Add([&](const CombatResult& R) { Results.push_back(R); });
    ASSERT_TRUE(World.ClickButton(&LobbyGameMode::I()->UILobby->PlayButton->gameObject()));
    ASSERT_TRUE(
        World.StepUntil([] { return CombatGameMode::Exist() && CombatGameMode::I()->CState.bRunning; }, 20));
    ASSERT_GT(CutDownEveryBot(World), 0);
    ASSERT_TRUE(World.StepUntil([&] { return !Results.empty(); }, 10));
    std::map<std::string, int> Won;
    for (const Lumo::Item& I : Results[0].Reward) {
        Won[I.UID] = I.Amount;
    }
    ASSERT_GT(Won["SOFT"], 0);
    ASSERT_GT(Won["HARD"], 0);
    ASSERT_GT(Won["RATING"], 0);
    UICombatEnd* End = CombatGameMode::I()->CombatUI->UICombatEnd->GetComponent<UICombatEnd>();
    ASSERT_TRUE(End && End->Slider);
    UICombatEndSlider& S = *End->Slider;
    ASSERT_TRUE(World.StepUntil([&] { return S.IsComplete() && S.FlyingCount() == 0; }, 15));
    World.StepSeconds(1.0);
    if (End->LootboxRef) { // the won box is kept for later
        World.StepSeconds(2.5);
        ASSERT_TRUE(World.ClickButton(&End->LootboxRef->LaterButton->gameObject()));
    }
    // The badges' bonus flies in.
    ASSERT_TRUE(World.StepUntil([&] { return S.RatingNow == Won["RATING"] && S.FlyingCount() == 0; }, 10));
    for (const char* UID : {"SOFT", "HARD"}) {
        SCOPED_TRACE(UID);
        const UICombatEndSlider::WealthCounter* C = S.WealthOf(UID);
        ASSERT_NE(C, nullptr);
        EXPECT_TRUE(C->Root->ActiveInHierarchy());
        EXPECT_EQ(C->Icon->sprite, std::string("art/resources/") + UID + ".svg");
        EXPECT_EQ(C->Value->text, std::to_string(Won[UID]));
    }
    EXPECT_EQ(S.RatingValue->text, std::to_string(Won["RATING"]));
    // The counters sit side by side inside the frame.
    const auto Soft = engine::ScreenRectOf(S.WealthOf("SOFT")->Root.Get());
    const auto Hard = engine::ScreenRectOf(S.WealthOf("HARD")->Root.Get());
    const auto Rating = engine::ScreenRectOf(S.RatingRoot.Get());
    ASSERT_TRUE(Soft && Hard && Rating);
    EXPECT_LE(Rating->xMax(), Soft->x + 1);
    EXPECT_LE(Soft->xMax(), Hard->x + 1);

    const int SoftBefore = Owned("SOFT"), HardBefore = Owned("HARD"), RatingBefore = Owned("RATING");
    InstallRewardedAds(Ads);
    Ads->Outcomes = {ERewardedAdResult::FINISHED};
    End->DoubleRewardButton->gameObject().SetActive(true);
    ASSERT_TRUE(World.ClickButton(&End->DoubleRewardButton->gameObject()));
    ASSERT_TRUE(End->IsDoubled());
    EXPECT_EQ(Owned("SOFT"), SoftBefore + Won["SOFT"]);
    EXPECT_EQ(Owned("HARD"), HardBefore + Won["HARD"]);
    EXPECT_EQ(Owned("RATING"), RatingBefore + Won["RATING"]);
    EXPECT_EQ(S.WealthOf("SOFT")->Value->text, std::to_string(2 * Won["SOFT"]));
    EXPECT_EQ(S.WealthOf("HARD")->Value->text, std::to_string(2 * Won["HARD"]));
    // The lobby's animation shows the doubled currencies, and the rest as won.
    for (const Lumo::Item& I : OrbGameInstance::I()->LastReward) {
        if (I.UID == "SOFT" || I.UID == "HARD" || I.UID == "RATING") {
            EXPECT_EQ(I.Amount, 2 * Won[I.UID]) << I.UID;
        } else if (I.Type == "Resource") {
            EXPECT_EQ(I.Amount, Won[I.UID]) << I.UID;
        }
    }
    OnResult.Disconnect();
    World.Restart(false); // quit without a last save: the doubling saved itself
    World.StartGame();
    ASSERT_TRUE(ReachLobby(World));
    EXPECT_EQ(Owned("SOFT"), SoftBefore + Won["SOFT"]);
    EXPECT_EQ(Owned("HARD"), HardBefore + Won["HARD"]);
}

} // namespace
} // namespace Orb::test
