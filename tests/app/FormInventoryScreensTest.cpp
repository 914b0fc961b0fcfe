// The form inventory and the rating road as a player sees them: drawn by the SDL front end (offscreen)
// in English and Russian and checked at four aspects (portrait, tall, wide and landscape): every widget on
// screen, no two pressable widgets on top of each other, no raw key. ORB_INVENTORY_SHOTS=<folder> keeps the
// pictures.

#include "app/SdlFrontEnd.h"
#include "core/LobbyGameMode.h"
#include "core/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenCheck.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/DragRotation.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UILobby.h"
#include "ui/UIRatingRoadmap.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Orb::test::CheckScreen;

class FormInventoryScreensTest : public Orb::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
        // A player some battles in: cards to spend, a second branch, a prize or two on the road.
        Orb::Inventory& Inv = *Orb::OrbGameInstance::I()->Usr->Inv;
        Inv.Add(Lumo::Item("EvoForm", "WOLF_1", 5), true);
        Inv.Add(Lumo::Item("EvoForm", "WOLF_2", 1), true);
        Inv.Add(Lumo::Item("EvoForm", "BEAR_1", 1), true);
        Inv.Add(Lumo::Item("Resource", "RATING", 45), true);
    }
    static Orb::UILobby& Lobby() { return *Orb::LobbyGameMode::I()->UILobby; }
    // The screen's own tree: what it covers of the lobby is the lobby's business.
    void ExpectClean(const std::string& What, const engine::GameObject& Screen) {
        for (const engine::Vec2 Size : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400},
                                        engine::Vec2{1440, 1920}, engine::Vec2{1920, 1080}}) {
            eng().input().screenSize = Size;
            world().Step(2);
            const auto Problems = CheckScreen(eng(), Screen);
            EXPECT_TRUE(Problems.Empty()) << What << " at " << Size.x << "x" << Size.y << ":\n"
                                          << Problems.Text();
        }
        eng().input().screenSize = {1080, 1920};
        world().Step(2);
    }
    void SwitchToRussian() {
        Lumo::Locale::I()->ChangeLanguage(Lumo::Lang::ru);
        ASSERT_TRUE(
            world().StepUntil([] { return Lumo::Locale::I()->CurrentLanguage == Lumo::Lang::ru; }, 5));
        world().StepSeconds(0.5);
    }
};

TEST_F(FormInventoryScreensTest, TheInventoryAndTheRoadFitEveryAspectInBothLanguages) {
    ASSERT_TRUE(world().ClickButton(&Orb::LobbyGameMode::I()->DragRotation->gameObject()));
    world().StepSeconds(0.5);
    ASSERT_TRUE(Lobby().IsHeroInventoryOpen());
    ExpectClean("inventory", Lobby().EvoGrid->gameObject());
    ASSERT_TRUE(world().ClickButton(&Lobby().EvoGrid->CloseButton->gameObject()));
    Lobby().ShowRoadmap();
    world().StepSeconds(0.5);
    ExpectClean("road", Lobby().RatingRoadmap->gameObject());
    Lobby().RatingRoadmap->Close();
    world().StepSeconds(0.5);

    SwitchToRussian();
    Lobby().OpenHeroInventory();
    world().StepSeconds(0.5);
    ExpectClean("inventory in Russian", Lobby().EvoGrid->gameObject());
    Lobby().CloseHeroInventory();
    Lobby().ShowRoadmap();
    world().StepSeconds(0.5);
    ExpectClean("road in Russian", Lobby().RatingRoadmap->gameObject());
}

TEST_F(FormInventoryScreensTest, Screenshots) {
    Orb::test::TempDir Tmp{"orb-inventory-shots"};
    const char* Keep = std::getenv("ORB_INVENTORY_SHOTS");
    const fs::path Dir = Keep ? fs::path(Keep) : Tmp.path();
    fs::create_directories(Dir);
    auto Front = app::test::OpenOffscreen(eng().contentDir());
    ASSERT_TRUE(Front->Ok()) << Front->Error();
    auto Shot = [&](const std::string& Name) {
        engine::InputFrame Input;
        ASSERT_TRUE(Front->Poll(eng(), Input));
        eng().Tick(1.f / 60.f);
        const fs::path File = Dir / (Name + ".png");
        ASSERT_TRUE(Front->Present(eng(), File));
        EXPECT_GT(fs::file_size(File), 1000u) << Name;
    };
    for (const char* Lang : {"en", "ru"}) {
        if (std::string(Lang) == "ru") {
            SwitchToRussian();
        }
        Shot(std::string("lobby_") + Lang);
        Lobby().OpenHeroInventory();
        world().StepSeconds(0.5);
        Shot(std::string("inventory_") + Lang);
        Lobby().CloseHeroInventory();
        Lobby().ShowRoadmap();
        world().StepSeconds(0.5);
        Shot(std::string("road_") + Lang);
        Lobby().RatingRoadmap->Close();
        world().StepSeconds(0.5);
    }
}

} // namespace
