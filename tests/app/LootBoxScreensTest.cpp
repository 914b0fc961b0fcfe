// The lobby's loot box row and the opened box panel drawn by the SDL front end (offscreen), saved as
// PNGs. ORB_LOOTBOX_SHOTS=<folder> keeps them for a look.

#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/ui/Button.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/LootBoxController.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/UILobby.h"
#include "ui/UILootBox.h"
#include "ui/UILootBoxes.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class LootBoxScreensTest : public Orb::test::WorldFixture {};

TEST_F(LootBoxScreensTest, TheSlotRowAndTheOpenedBoxPanel) {
    Orb::test::TempDir Tmp{"orb-box-shots"};
    const char* Keep = std::getenv("ORB_LOOTBOX_SHOTS");
    const fs::path Dir = Keep ? fs::path(Keep) : Tmp.path();
    fs::create_directories(Dir);

    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::OrbGameInstance* Game = Orb::OrbGameInstance::I();
    // A row with a box of every state: the supply box ready, one opening, one idle, one just arrived.
    Game->Usr->Inv->Add(Lumo::Item("LootBox", "RareBox", 1), false);
    Game->Usr->Inv->Add(Lumo::Item("LootBox", "EpicBox", 1), false);
    Orb::LobbyGameMode::I()->UILobby->ShowCombatReward();
    Game->LBController->StartOpen(1);
    Game->Usr->Inv->Add(Lumo::Item("LootBox", "CommonBox", 1), false);
    world().StepSeconds(1.5);

    app::SdlFrontEndConfig Config;
    Config.offscreen = true;
    app::SdlFrontEnd Front(Config);
    ASSERT_TRUE(Front.Ok()) << Front.Error();
    Front.resolveSprite = [Content = eng().contentDir()](const std::string& Address) {
        return app::test::ContentSprite(Content, Address);
    };
    // The front end tells the engine its screen size, then draws a frame.
    auto Shot = [&](const fs::path& File) {
        engine::InputFrame Input;
        ASSERT_TRUE(Front.Poll(eng(), Input));
        eng().Tick(1.f / 60.f);
        ASSERT_TRUE(Front.Present(eng(), File));
    };
    Shot(Dir / "lobby_slots.png");
    EXPECT_TRUE(fs::file_size(Dir / "lobby_slots.png") > 1000);

    // The supply box opened from its slot: the panel with the drawn reward.
    world().ClickButton(&Orb::LobbyGameMode::I()->UILobby->UIBoxes->Slots[0]->SlotButton->gameObject());
    world().StepSeconds(3);
    auto* Panel = eng().FindObjectOfType<Orb::OpenedBoxPanel>();
    ASSERT_NE(Panel, nullptr);
    EXPECT_FALSE(Panel->Shown().empty());
    Shot(Dir / "opened_box.png");
    EXPECT_TRUE(fs::file_size(Dir / "opened_box.png") > 1000);
}

} // namespace
