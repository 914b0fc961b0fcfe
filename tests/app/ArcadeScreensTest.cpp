// The arcade chapter screen and the new-chapter message drawn by the SDL front end (offscreen) in
// English and Russian at the phone's shapes: every widget on screen, no interactive widgets on top of
// each other, no clipped or raw-key text; a tap on the current chapter starts its stage.
// ORB_ARCADE_SHOTS=<folder> keeps the PNGs for a look.

#include "app/SdlFrontEnd.h"
#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/CombatGameMode.h"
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
#include "ui/UIArcadePanel.h"
#include "ui/UILobby.h"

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
