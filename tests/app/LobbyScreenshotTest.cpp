// The lobby drawn by the SDL front end (offscreen) in English and Russian, portrait, landscape and very
// tall: every widget on screen, no interactive widgets on top of each other, no clipped or raw-key
// text. ORB_LOBBY_SHOTS=<folder> keeps the PNGs for a look.

#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/ui/Button.h"
#include "items/FUser.h"
#include "items/User.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/UILobby.h"
#include "ui/UINameEditPanel.h"
#include "ui/UIUserPanel.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Shape = app::test::ScreenShape;

class LobbyScreenshotTest : public Orb::test::WorldFixture {
protected:
    fs::path Dir() const { return app::test::ShotFolder("ORB_LOBBY_SHOTS", Tmp.path()); }
    // Draws the screen a while at the shape, keeps the last picture, and checks it.
    std::vector<std::string> Check(const Shape& S, const std::string& Lang) {
        return app::test::DrawAndCheckScreen(eng(), S, Dir() / (Lang + "_" + S.Name + ".png"), 40);
    }
    // Both languages at every shape, each named Name_<lang>_<shape>.png.
    void CheckAll(const std::string& Name) {
        for (const auto Lang : {Lumo::Lang::en, Lumo::Lang::ru}) {
            Lumo::Locale::I()->ChangeLanguage(Lang);
            world().StepSeconds(0.5);
            const std::string Code = Name + "_" + (Lang == Lumo::Lang::en ? "en" : "ru");
            for (const Shape& S :
                 {Shape{"portrait", 540, 960}, Shape{"tall", 540, 1170}, Shape{"wide", 960, 600}}) {
                SCOPED_TRACE(Code + " " + S.Name);
                EXPECT_THAT(Check(S, Code), testing::IsEmpty());
            }
        }
    }
    Orb::test::TempDir Tmp{"orb-lobby-shots"};
};

TEST_F(LobbyScreenshotTest, TheLobbyFitsEveryShapeInBothLanguages) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::UILobby& Lobby = *Orb::LobbyGameMode::I()->UILobby;
    // A full bar, as the feature screens will fill it, with a count on the inventory.
    for (const auto& [Name, Key] :
         {std::pair{"Shop", "SID_LOBBY_SHOP"}, std::pair{"Inventory", "SID_LOBBY_INVENTORY"},
          std::pair{"Tasks", "SID_LOBBY_TASKS"}, std::pair{"Road", "SID_LOBBY_ROAD"},
          std::pair{"Arcade", "SID_LOBBY_ARCADE"}}) {
        if (!Lobby.BottomButtons->Entry(Name)) {
            Lobby.BottomButtons->AddEntry(Name, std::string("art/lobby/") + Name + ".svg", Key, [] {});
        }
    }
    Lobby.SetCanUpgradeAmount(2);
    Lobby.SetNotification(1);
    world().StepSeconds(1);
    CheckAll("lobby");
}

TEST_F(LobbyScreenshotTest, TheModeChoiceFitsEveryShapeInBothLanguages) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    // The arcade just opened (its gems wait), the boss duel still locked.
    Orb::OrbGameInstance::I()->Usr->UpdateStat(Orb::StatUID::TotalBattles, 3, true);
    Orb::LobbyGameMode::I()->UILobby->ShowGameModePanel();
    world().StepSeconds(1);
    CheckAll("modes");
}

TEST_F(LobbyScreenshotTest, TheNameEditorFitsEveryShapeInBothLanguages) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::UILobby& Lobby = *Orb::LobbyGameMode::I()->UILobby;
    ASSERT_TRUE(world().ClickButton(&Lobby.UIUserPanel->NameButton->gameObject()));
    Lobby.NameEditPanel->SwitchAlphabet(); // the longer, Cyrillic rows
    world().StepSeconds(0.5);
    CheckAll("name");
}

} // namespace
