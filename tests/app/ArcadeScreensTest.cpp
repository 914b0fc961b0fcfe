// The arcade chapter screen and the new-chapter message drawn by the SDL front end (offscreen) in
// English and Russian at the phone's shapes: every widget on screen, no interactive widgets on top of
// each other, no clipped or raw-key text; a tap on the current chapter starts its stage.
// ORB_ARCADE_SHOTS=<folder> keeps the PNGs for a look.

#include "app/SdlFrontEnd.h"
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
#include "engine/ui/UI.h"
#include "items/User.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/StageUnlockedPanel.h"
#include "ui/SupplyPointInfoPanel.h"
#include "ui/UIArcadePanel.h"
#include "ui/UIBossHealthBar.h"
#include "ui/UILobby.h"
#include "ui/UISkillButton.h"
#include "ui/UISkillSelect.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Shape = app::test::ScreenShape;

class ArcadeScreensTest : public Orb::test::WorldFixture {
protected:
    fs::path Dir() const { return app::test::ShotFolder("ORB_ARCADE_SHOTS", Tmp.path()); }
    // Draws the screen a while at the shape, keeps the last picture, and checks it.
    std::vector<std::string> Check(const Shape& S, const std::string& Name) {
        return app::test::DrawAndCheckScreen(eng(), S, Dir() / (Name + "_" + S.Name + ".png"), 30);
    }
    Orb::test::TempDir Tmp{"orb-arcade-shots"};
};

TEST_F(ArcadeScreensTest, TheChapterScreenAndTheNewChapterMessageFitInBothLanguages) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::User* U = Orb::OrbGameInstance::GetUser();
    ASSERT_TRUE(U && U->ArcadeProgressData);
    // The second chapter: one done, one current with a best score, one locked.
    *U->ArcadeProgressData = Orb::ArcadeProgress{0, 1, 0};
    Orb::ArcadeProgress::SetBest(2);
    Orb::UILobby& Lobby = *Orb::LobbyGameMode::I()->UILobby;
    for (const auto Lang : {Lumo::Lang::en, Lumo::Lang::ru}) {
        Lumo::Locale::I()->ChangeLanguage(Lang);
        world().StepSeconds(0.5);
        const std::string Code = Lang == Lumo::Lang::en ? "en" : "ru";
        Lobby.ShowArcadePanel();
        world().StepSeconds(0.5);
        Orb::UIArcadePanel* Panel = eng().FindObjectOfType<Orb::UIArcadePanel>();
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->Views.size(), 3u);
        EXPECT_EQ(Panel->Views[0]->State, Orb::UIChapterView::EState::COMPLETED);
        EXPECT_EQ(Panel->Views[1]->State, Orb::UIChapterView::EState::CURRENT);
        EXPECT_EQ(Panel->Views[2]->State, Orb::UIChapterView::EState::LOCKED);
        for (const Shape& S : {Shape{"portrait", 540, 960}, Shape{"tall", 540, 1170}}) {
            SCOPED_TRACE(Code + " arcade " + S.Name);
            EXPECT_THAT(Check(S, "arcade_" + Code), testing::IsEmpty());
        }
        Panel->OnCloseClick();
        world().StepSeconds(0.5);

        Orb::LobbyGameMode::I()->ArcadeResult = Orb::ArcadeProgress::NEW_CHAPTER;
        Lobby.ShowNewChapterPanel();
        world().StepSeconds(0.5);
        Orb::NewChapterPanel* Message = eng().FindObjectOfType<Orb::NewChapterPanel>();
        ASSERT_NE(Message, nullptr);
        for (const Shape& S : {Shape{"portrait", 540, 960}}) {
            SCOPED_TRACE(Code + " new chapter " + S.Name);
            EXPECT_THAT(Check(S, "new_chapter_" + Code), testing::IsEmpty());
        }
        engine::GameObject::Destroy(&Message->gameObject());
        Orb::LobbyGameMode::I()->ArcadeResult = 0;
        world().StepSeconds(0.3);
    }
}

// Every fighter but the user's falls, by its own hand: the user earns no level-up (and no skill choice
// over the screens looked at).
void DefeatTheBots() {
    Orb::CombatGameMode* Mode = Orb::CombatGameMode::I();
    for (const auto& C : Mode->CState.AllControllers) {
        if (C && !Mode->CState.IsUser(C.Get()) && C->Pawn && C->Pawn->Live() && C->Pawn->Health) {
            C->Pawn->Health->DeltaHP(-C->Pawn->Health->HP, C->Pawn->FCPlayer->UID);
        }
    }
}

// The skill picks still open (the battle's level-ups) taken, as a player would first.
void TakeOpenPicks(Orb::test::TestWorld& W, engine::Engine& Eng) {
    for (int i = 0; i < 20; ++i) {
        // Kept alive meanwhile: a boss woken by the user's grown fighter does not wait for the picks.
        if (Orb::CombatPawn* User = Orb::CombatGameMode::I()->CState.GetPlayerHero(); User && User->Health) {
            User->Health->DeltaHP(User->Health->MaxHP, 0);
        }
        auto* Select = Eng.FindObjectOfType<Orb::UISkillSelect>();
        if (!Select || !Select->IsOpen()) {
            return;
        }
        W.StepSeconds(1.5); // the cards spin before they take a pick
        for (const auto& Card : Select->SkillButtons) {
            if (Card && Card->gameObject().ActiveInHierarchy()) {
                W.ClickButton(&Card->gameObject());
                break;
            }
        }
    }
}

const Shape kShapes[] = {{"portrait", 540, 960}, {"tall", 540, 1170}, {"wide", 960, 600}};

// Between two stages (the stage track over the camp, the camp, its heal and skill offers) and in a
// boss duel (the boss presented, then awake with its health bar), in both languages.
TEST_F(ArcadeScreensTest, TheSupplyPointItsOffersTheStageTrackAndTheBossFitInBothLanguages) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    for (const auto Lang : {Lumo::Lang::en, Lumo::Lang::ru}) {
        Lumo::Locale::I()->ChangeLanguage(Lang);
        const std::string Code = Lang == Lumo::Lang::en ? "en" : "ru";
        ASSERT_TRUE(world().StepUntil([] { return Orb::LobbyGameMode::Exist(); }, 30));
        world().StepSeconds(0.5);
        Orb::OrbGameInstance::I()->SetCMode(Orb::ECombatMode::ARCADE);
        Orb::OrbGameInstance::I()->LoadCombat();
        ASSERT_TRUE(world().StepUntil(
            [] { return Orb::CombatGameMode::Exist() && Orb::CombatGameMode::I()->CState.bRunning; }, 30));
        world().StepSeconds(1);
        DefeatTheBots();
        auto AtSupply = [] {
            auto* M = dynamic_cast<Orb::ArcadeGameMode*>(Orb::CombatGameMode::I());
            return M && M->IsAtSupplyPoint();
        };
        ASSERT_TRUE(world().StepUntil(AtSupply, 30));
        world().StepSeconds(3); // the end screen's count
        auto& Mode = dynamic_cast<Orb::ArcadeGameMode&>(*Orb::CombatGameMode::I());
        TakeOpenPicks(world(), eng());
        Mode.OnHomeClick();
        ASSERT_NE(eng().FindObjectOfType<Orb::StageUnlockedPanel>(), nullptr);
        for (const Shape& S : kShapes) {
            SCOPED_TRACE(Code + " stage track " + S.Name);
            EXPECT_THAT(Check(S, "stage_track_" + Code), testing::IsEmpty());
        }
        world().StepSeconds(3); // the track fades
        for (const Shape& S : kShapes) {
            SCOPED_TRACE(Code + " supply point " + S.Name);
            EXPECT_THAT(Check(S, "supply_point_" + Code), testing::IsEmpty());
        }
        Orb::SupplyPoint& SP = *Mode.SPComp;
        for (const Orb::EPointType Point : {Orb::EPointType::HEAL, Orb::EPointType::SKILL}) {
            const std::string Name = Point == Orb::EPointType::HEAL ? "supply_heal_" : "supply_skill_";
            Mode.CState.User()->SetPawnPos(SP.PointPosition(Point));
            ASSERT_TRUE(world().StepUntil([&] { return SP.InfoPanel && SP.InfoPanel->IsOffering(); }, 5))
                << Name;
            world().StepSeconds(0.5);
            for (const Shape& S : kShapes) {
                SCOPED_TRACE(Code + " " + Name + S.Name);
                EXPECT_THAT(Check(S, Name + Code), testing::IsEmpty());
            }
            ASSERT_TRUE(world().ClickButton(&SP.InfoPanel->CloseB->gameObject()));
            Mode.CState.User()->SetPawnPos(SP.PointPosition(Orb::EPointType::HEAL) * 0.f);
            world().StepSeconds(1.5);
        }
        Mode.Settings_Exit();
        ASSERT_TRUE(world().StepUntil([] { return Orb::LobbyGameMode::Exist(); }, 30));
        world().StepSeconds(0.5);

        Orb::OrbGameInstance::I()->SetCMode(Orb::ECombatMode::BOSS_DUEL);
        Orb::OrbGameInstance::I()->LoadCombat();
        ASSERT_TRUE(world().StepUntil(
            [] { return Orb::CombatGameMode::Exist() && Orb::CombatGameMode::I()->GetBossFight(); }, 30));
        Orb::CombatGameMode& Duel = *Orb::CombatGameMode::I();
        Orb::BossFight& Fight = *Duel.GetBossFight();
        ASSERT_TRUE(world().StepUntil([&] { return Fight.Stage == Orb::BossFight::EStage::DORMANT; }, 10));
        // The sleeping boss under the duel's ten picks: kept to look at, the cards are the skill screen's
        // to check.
        Check(kShapes[0], "boss_presented_" + Code);
        TakeOpenPicks(world(), eng());
        if (Fight.Stage != Orb::BossFight::EStage::ACTIVE) {
            Fight.ActivateBoss(Duel);
        }
        world().StepSeconds(1);
        ASSERT_NE(eng().FindObjectOfType<Orb::UIBossHealthBar>(), nullptr);
        for (const Shape& S : kShapes) {
            SCOPED_TRACE(Code + " boss fight " + S.Name);
            EXPECT_THAT(Check(S, "boss_fight_" + Code), testing::IsEmpty());
        }
        Duel.OnHomeClick();
    }
}

TEST_F(ArcadeScreensTest, ATapOnTheCurrentChapterStartsItsStage) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::OrbGameInstance::I()->SetCMode(Orb::ECombatMode::ARCADE);
    Orb::LobbyGameMode::I()->PlayButtonClicked();
    world().StepSeconds(0.5);
    Orb::UIArcadePanel* Panel = eng().FindObjectOfType<Orb::UIArcadePanel>();
    ASSERT_NE(Panel, nullptr);
    ASSERT_FALSE(Panel->Views.empty());
    ASSERT_TRUE(Panel->Views[0]->Button);
    // Locked chapters take no taps.
    EXPECT_FALSE(Panel->Views.back()->Button);
    ASSERT_TRUE(world().ClickButton(&Panel->Views[0]->gameObject()));
    EXPECT_TRUE(world().StepUntil([] { return Orb::CombatGameMode::Exist(); }, 20));
    EXPECT_EQ(Orb::CombatGameMode::I()->Mode(), Orb::ECombatMode::ARCADE);
}

} // namespace
