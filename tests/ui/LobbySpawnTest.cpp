// The lobby's run-time panels come from templates the asset loader holds by address: made a frame
// or more after they are asked for, handed to the requester, and given back to the loader when they
// go; a burst of banners while none is ready yet still ends with the newest message on top.

#include "core/game/LobbyGameMode.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/InfoPanel.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class LobbySpawnTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    engine::AssetLoader& Loader() { return *eng().GetSystem<engine::AssetLoader>(); }
};

TEST_F(LobbySpawnTest, APanelIsMadeThroughTheLoaderAndGivenBackWhenItGoes) {
    const std::string Address = UILobby::InfoPanelAddress;
    for (const bool bDespawn : {true, false}) {
        SCOPED_TRACE(bDespawn ? "despawned by the lobby" : "destroyed by itself");
        Lumo::Panel* Made = nullptr;
        Lobby().Spawn(Address, [&Made](Lumo::Panel& P) { Made = &P; });
        EXPECT_EQ(Lobby().PendingSpawns(Address), 1);
        EXPECT_EQ(Made, nullptr); // never within the asking frame
        world().Step(2);
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Lobby().PendingSpawns(Address), 0);
        EXPECT_EQ(Made->gameObject().transform().Parent(), Lobby().UIPanels.Get());
        ASSERT_EQ(Lobby().SpawnedInstances.size(), 1u);
        EXPECT_EQ(Lobby().SpawnedInstances[0].Get(), Made);
        EXPECT_EQ(Loader().RefCount(Address), 1);

        if (bDespawn) {
            Lobby().Despawn(Made);
        } else {
            engine::GameObject::Destroy(&Made->gameObject());
        }
        world().Step(2);
        EXPECT_TRUE(Lobby().SpawnedInstances.empty());
        EXPECT_EQ(Loader().RefCount(Address), 0);
    }
}

TEST_F(LobbySpawnTest, AnAddressThatMakesNoPanelIsAnErrorAndNothingIsShown) {
    engine::LogCapture Log;
    bool bStepped = false;
    Lobby().Spawn("UI/NoSuchPanel", [&bStepped](Lumo::Panel&) { bStepped = true; });
    world().Step(3);
    EXPECT_FALSE(bStepped);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "The panel UI/NoSuchPanel could not be made"));
    EXPECT_TRUE(Lobby().SpawnedInstances.empty());
    EXPECT_EQ(Lobby().PendingSpawns("UI/NoSuchPanel"), 0);
}

TEST_F(LobbySpawnTest, FiveBannersAskedInOneFrameMakeThreeWithTheNewestOnTop) {
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::NO_RES);
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, 90);
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, -1, "SID_PLAY_MORE");
    Lobby().ShowEffectPanel("DASH");
    EXPECT_TRUE(Lobby().InfoPanels.empty());
    world().Step(3);
    ASSERT_EQ(Lobby().InfoPanels.size(), 3u);
    EXPECT_EQ(Loader().RefCount(UILobby::InfoPanelAddress), 3);
    // The fourth took the oldest, the fifth the next: the newest two messages are the last shown.
    EXPECT_EQ(Lobby().InfoPanels.back()->Description->text, "DASH");
    EXPECT_EQ(Lobby().InfoPanels[1]->Description->text, "PLAY MORE");
    EXPECT_EQ(Lobby().BannerLayer->transform().Children().back(), &Lobby().InfoPanels.back()->gameObject());
}

} // namespace
} // namespace Orb
