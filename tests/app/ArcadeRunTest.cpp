// Arcade runs and boss duels played headless through the whole game: a chapter won stage after stage
// through its supply points into the boss, the progress and best score on the way and in the lobby
// after it, and the boss script's stages in the order a duel goes through them.

#include "app/HeadlessBattle.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Health.h"
#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/BossFight.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SupplyPoint.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Orb::BossFight;
using Orb::CombatGameMode;

// Every fighter but the user's falls to the user (a dormant boss is woken first, as walking into its
// area would).
void WinTheStage() {
    if (!CombatGameMode::Exist() || !CombatGameMode::I()->CState.bRunning) {
        return;
    }
    CombatGameMode* Mode = CombatGameMode::I();
    if (BossFight* Fight = Mode->GetBossFight(); Fight && Fight->Stage != BossFight::EStage::ACTIVE) {
        if (Fight->Stage == BossFight::EStage::DORMANT || Fight->Stage == BossFight::EStage::PRESENTED) {
            Fight->ActivateBoss(*Mode);
        }
        return;
    }
    for (const auto& C : Mode->CState.AllControllers) {
        if (C && !Mode->CState.IsUser(C.Get()) && C->Pawn && C->Pawn->Live() && C->Pawn->Health) {
            C->Pawn->Health->DeltaHP(-C->Pawn->Health->HP, 0);
        }
    }
}

TEST(ArcadeRunTest, AWholeChapterIsPlayedThroughItsSupplyPointsAndTheLobbyOpensTheNext) {
    Orb::test::TempDir Dir{"orb-arcade-run"};
    app::BattleSetup Setup;
    Setup.seed = 11;
    Setup.mode = Orb::ECombatMode::ARCADE;
    Setup.dataDir = Dir.path();
    app::HeadlessBattle Battle(Setup);
    ASSERT_TRUE(Battle.Boot()) << Battle.Report().error;
    ASSERT_TRUE(Battle.StartBattle()) << Battle.Report().error;
    int BestSeen = 0;
    for (int Frame = 0; Frame < 60 * 60 * 6 && !Battle.Ended(); ++Frame) {
        Battle.Step();
        WinTheStage();
        BestSeen = std::max(BestSeen, Battle.Engine().prefs().GetInt(Orb::ArcadeProgress::BestKey, 0));
    }
    ASSERT_TRUE(Battle.Ended());
    const app::BattleReport& R = Battle.Report();
    ASSERT_TRUE(R.arcade);
    EXPECT_EQ(R.arcade->run, "chapter_complete");
    EXPECT_EQ(R.arcade->stagesWon, R.arcade->chapterStages);
    ASSERT_EQ(static_cast<int>(R.arcade->stages.size()), R.arcade->chapterStages);
    EXPECT_TRUE(R.arcade->stages.back().subMode == Orb::ECombatSubMode::BOSS);
    EXPECT_EQ(R.arcade->stages.back().end, "boss_defeated");
    for (size_t i = 1; i < R.arcade->stages.size(); ++i) {
        // The fighter's level is carried from stage to stage.
        EXPECT_GE(R.arcade->stages[i].level, R.arcade->stages[i - 1].level) << i;
    }
    // The best score counted the stages won, then the finished chapter set it back.
    EXPECT_EQ(BestSeen, R.arcade->chapterStages - 1);
    EXPECT_EQ(Battle.Engine().prefs().GetInt(Orb::ArcadeProgress::BestKey, -1), 0);

    // Home from the end screen: the lobby finds the chapter done and moves on to the next one.
    CombatGameMode::I()->OnHomeClick();
    for (int Frame = 0; Frame < 600 && !Orb::LobbyGameMode::Exist(); ++Frame) {
        Battle.Step();
    }
    for (int Frame = 0; Frame < 30; ++Frame) {
        Battle.Step();
    }
    ASSERT_TRUE(Orb::LobbyGameMode::Exist());
    EXPECT_EQ(Orb::LobbyGameMode::I()->ArcadeResult, Orb::ArcadeProgress::NEW_CHAPTER);
    const Orb::User* U = Orb::OrbGameInstance::GetUser();
    ASSERT_TRUE(U && U->ArcadeProgressData);
    EXPECT_EQ(U->ArcadeProgressData->DifficultyIndex, 0);
    EXPECT_EQ(U->ArcadeProgressData->ChapterIndex, 1);
    EXPECT_EQ(U->ArcadeProgressData->CombatIndex, 0);
    EXPECT_FALSE(U->ArcadeUserData.has_value());
}

// The scripted player walks each supply point as a player would: hurt, it heals; it trains while picks
// are left, taking the pick each training grants; then it leaves by the exit.
TEST(ArcadeRunTest, TheAutopilotHealsAndTrainsTwiceAtEachSupplyPointBeforeItLeaves) {
    Orb::test::TempDir Dir{"orb-arcade-autopilot"};
    app::BattleSetup Setup;
    Setup.seed = 3;
    Setup.mode = Orb::ECombatMode::ARCADE;
    Setup.autoplay = true;
    Setup.dataDir = Dir.path();
    app::HeadlessBattle Battle(Setup);
    ASSERT_TRUE(Battle.Boot()) << Battle.Report().error;
    ASSERT_TRUE(Battle.StartBattle()) << Battle.Report().error;
    // Gems enough for every offer of the run (the test ads have no fill here).
    Orb::OrbGameInstance::GetUser()->Inv->Add(Lumo::Item("Resource", "HARD", 1000), true);
    struct Visit {
        int HealsLeft = -1;
        int SkillsLeft = -1;
    };
    std::vector<Visit> Visits; // as each supply point was left
    const void* Current = nullptr;
    for (int Frame = 0; Frame < 60 * 60 * 8 && !Battle.Ended(); ++Frame) {
        Battle.Step();
        WinTheStage();
        auto* Mode =
            CombatGameMode::Exist() ? dynamic_cast<Orb::ArcadeGameMode*>(CombatGameMode::I()) : nullptr;
        if (!Mode || !Mode->IsAtSupplyPoint()) {
            Current = nullptr;
            continue;
        }
        Orb::SupplyPoint& SP = *Mode->SPComp;
        if (Current != &SP) {
            Current = &SP;
            Visits.emplace_back();
            // Arrives hurt, so the heal is worth taking.
            if (Orb::CombatPawn* Pawn = Mode->CState.GetPlayerHero(); Pawn && Pawn->Health) {
                Pawn->Health->DeltaHP(-Pawn->Health->HP / 2, 0);
            }
        }
        Visits.back() = {SP.HealsLeft, SP.SkillsLeft};
    }
    ASSERT_TRUE(Battle.Ended());
    const app::BattleReport& R = Battle.Report();
    ASSERT_TRUE(R.arcade);
    EXPECT_EQ(R.arcade->run, "chapter_complete");
    ASSERT_EQ(static_cast<int>(Visits.size()), R.arcade->chapterStages - 1);
    for (size_t i = 0; i < Visits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Visits[i].HealsLeft, 0);
        EXPECT_EQ(Visits[i].SkillsLeft, 0);
    }
}

TEST(ArcadeRunTest, TheBossDuelGoesDormantPresentedWokenEnhancedDefeatedInThatOrder) {
    app::BattleSetup Setup;
    Setup.seed = 5;
    Setup.mode = Orb::ECombatMode::BOSS_DUEL;
    app::HeadlessBattle Battle(Setup);
    ASSERT_TRUE(Battle.Boot()) << Battle.Report().error;
    ASSERT_TRUE(Battle.StartBattle()) << Battle.Report().error;
    std::vector<BossFight::EStage> Stages;
    int EnhancedBeforeWoken = 0;
    int Enhancements = 0;
    for (int Frame = 0; Frame < 60 * 300 && !Battle.Ended(); ++Frame) {
        Battle.Step();
        if (!CombatGameMode::Exist() || !CombatGameMode::I()->GetBossFight()) {
            continue;
        }
        CombatGameMode* Mode = CombatGameMode::I();
        BossFight& Fight = *Mode->GetBossFight();
        if (Stages.empty() || Stages.back() != Fight.Stage) {
            Stages.push_back(Fight.Stage);
        }
        if (Fight.Stage != BossFight::EStage::ACTIVE && Fight.Stage != BossFight::EStage::DEFEATED) {
            EnhancedBeforeWoken = Fight.Enhancements;
        }
        Enhancements = Fight.Enhancements;
        // The user hits the boss in tenths of its health once it is awake.
        if (Fight.Stage == BossFight::EStage::ACTIVE && Frame % 30 == 0) {
            if (Orb::CombatPawn* Boss = Fight.Boss(*Mode); Boss && Boss->Health && Boss->Live()) {
                Boss->Health->DeltaHP(-std::max(1, Boss->Health->MaxHP / 10), 0);
            }
        }
    }
    ASSERT_TRUE(Battle.Ended());
    // NONE before the fighters stand; presented only when the flight ended before the user arrived.
    std::vector<BossFight::EStage> Seen;
    for (BossFight::EStage S : Stages) {
        if (S != BossFight::EStage::NONE) {
            Seen.push_back(S);
        }
    }
    ASSERT_GE(Seen.size(), 3u);
    EXPECT_EQ(Seen.front(), BossFight::EStage::DORMANT);
    EXPECT_EQ(Seen.back(), BossFight::EStage::DEFEATED);
    for (size_t i = 1; i < Seen.size(); ++i) {
        EXPECT_LT(static_cast<int>(Seen[i - 1]), static_cast<int>(Seen[i])) << "stages out of order";
    }
    EXPECT_EQ(EnhancedBeforeWoken, 0);
    EXPECT_GE(Enhancements, 8) << "a boss beaten down in tenths is enhanced about once a tenth";
    EXPECT_EQ(Battle.Report().end, "boss_defeated");
    EXPECT_FLOAT_EQ(Battle.Report().result.PlayerStats.Perfomance, 1.f);
}

} // namespace
