// The form inventory and the rating road as a player sees them: drawn by the SDL front end (offscreen)
// in English and Russian at a phone's, a tall phone's and a landscape window's shape, and checked on
// each picture: every widget on screen, no two reachable buttons on top of each other, no clipped
// text, no raw key. ORB_INVENTORY_SHOTS=<folder> keeps the pictures.

#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"
#include "ui/UIRatingRoadmap.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Shape = app::test::ScreenShape;

class FormInventoryScreensTest : public Orb::test::WorldFixture {
protected:
    static Orb::UILobby& Lobby() { return *Orb::LobbyGameMode::I()->UILobby; }
    fs::path Dir() const { return app::test::ShotFolder("ORB_INVENTORY_SHOTS", Tmp.path()); }
    // Draws the screen a while at the shape, keeps the last picture, and checks it.
    std::vector<std::string> ShotAndCheck(const Shape& S, const std::string& Name) {
        return app::test::DrawAndCheckScreen(eng(), S, Dir() / (Name + "_" + S.Name + ".png"), 30);
    }
    Orb::test::TempDir Tmp{"orb-inventory-shots"};
};

TEST_F(FormInventoryScreensTest, TheInventoryAndTheRoadFitEveryShapeInBothLanguages) {
    fs::create_directories(Dir());
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    // A player some battles in: cards to spend, a second branch, prizes waiting on the road.
    Orb::Inventory& Inv = *Orb::OrbGameInstance::I()->Usr->Inv;
    Inv.Add(Lumo::Item("EvoForm", "WOLF_1", 5), true);
    Inv.Add(Lumo::Item("EvoForm", "WOLF_2", 1), true);
    Inv.Add(Lumo::Item("EvoForm", "BEAR_1", 1), true);
    Inv.Add(Lumo::Item("Resource", "RATING", 45), true);
    const Shape Shapes[] = {{"phone", 540, 960}, {"tall", 540, 1200}, {"landscape", 960, 540}};
    for (const auto Lang : {Lumo::Lang::en, Lumo::Lang::ru}) {
        Lumo::Locale::I()->ChangeLanguage(Lang);
        world().StepSeconds(0.5);
        const std::string Code = Lang == Lumo::Lang::en ? "en" : "ru";
        const std::pair<const char*, std::function<void(bool)>> Screens[] = {
            {"inventory",
             [](bool bOpen) { bOpen ? Lobby().OpenHeroInventory() : Lobby().CloseHeroInventory(); }},
            {"road", [](bool bOpen) { bOpen ? Lobby().ShowRoadmap() : Lobby().RatingRoadmap->Close(); }}};
        for (const auto& [Name, Open] : Screens) {
            Open(true);
            world().StepSeconds(0.5);
            for (const Shape& S : Shapes) {
                EXPECT_THAT(ShotAndCheck(S, std::string(Name) + "_" + Code), testing::IsEmpty())
                    << Name << " " << Code << " " << S.Name;
            }
            Open(false);
            world().StepSeconds(0.5);
        }
    }
}

} // namespace
