// Lobby operations besides the play button: turning the form, the upgrade effect, the upgrade event
// and buying the ads-free offer.

#include "core/game/LobbyGameMode.h"

#include "core/game/OrbGameInstance.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/WorldFixture.h"
#include "ui/DragRotation.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

class LobbyGameModeTest : public test::WorldFixture {
protected:
    // The terms are accepted before the game starts, otherwise loading would stop at the terms
    // panel. The wait then allows 10 s for the lobby to exist, to have started and to have its
    // loader gone; Exist() is tested first, so I() is not used before there is a lobby.
    // ASSERT_TRUE needs a function returning void.
    void Enter() {
        eng().prefs().SetInt("TermsAccepted", 1);
        world().StartGame();
        ASSERT_TRUE(world().StepUntil(
            [] {
                return LobbyGameMode::Exist() && LobbyGameMode::I()->IsStarted() &&
                       !LobbyGameMode::I()->Loader->IsActive();
            },
            10));
    }
    static LobbyGameMode& Lobby() { return *LobbyGameMode::I(); }
    static engine::Transform& Form() { return Lobby().DragRotation->HeroVisual->transform(); }
};

TEST_F(LobbyGameModeTest, RotateTweensOnlyWhenTheAngleDiffers) {
    Enter();
    Lobby().Rotate(90);
    EXPECT_TRUE(engine::tween::IsTweening(Form()));
    // 0.6 s is enough for a whole turn, so the angle can be compared with its final value.
    world().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Form().LocalEulerAngles().y, 90);

    // Equal within the engine's tolerance: nothing starts.
    const float nearly = 90.f + 90.f * 1e-6f * 0.5f;
    // The second angle is about 90.000045, a different float from 90, so a plain inequality test
    // would start a tween here.
    for (float degree : {90.f, nearly}) {
        Lobby().Rotate(degree);
        EXPECT_FALSE(engine::tween::IsTweening(Form())) << degree;
    }
    Lobby().Rotate(-45);
    world().StepSeconds(0.2);
    // The turn to -45 is still running after 0.2 s. If it were not dropped, the two tweens would
    // compete for the same angle and the form might not end at 10.
    Lobby().Rotate(10); // a new turn replaces the running one
    world().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Form().LocalEulerAngles().y, 10);
}

TEST_F(LobbyGameModeTest, UpgradeEffectRestartsAtTheLobbyPlusOffset) {
    Enter();
    Lobby().UpgradeVFXOffset = {1, 2, 3};
    Lobby().PlayUpgradeVFX();
    ASSERT_TRUE(Lobby().UpgradeVFX->ActiveSelf());
    // The expected place is worked out from the lobby's own transform, so the check holds wherever
    // the scene puts it.
    const engine::Vec3 at = Lobby().transform().Position() + engine::Vec3{1, 2, 3};
    EXPECT_EQ(Lobby().UpgradeVFX->transform().Position(), at);
    Lobby().PlayUpgradeVFX(); // already playing: restarted, still active
    EXPECT_TRUE(Lobby().UpgradeVFX->ActiveSelf());
}

TEST_F(LobbyGameModeTest, UnitUpgradeIsRaisedOnlyForAnItem) {
    Enter();
    int raised = 0;
    engine::Connection c = Lobby().EventOnUnitUpgrade.Add([&](const Lumo::Item& item) {
        ++raised;
        EXPECT_EQ(item.UID, "WOLF_1");
    });
    // A null item must be ignored before the event is raised: two calls, one of them with null,
    // leave the counter at 1.
    Lobby().SendUnitUpgradEvent(nullptr);
    const Lumo::Item form("EvoForm", "WOLF_1", 0, 2);
    Lobby().SendUnitUpgradEvent(&form);
    EXPECT_EQ(raised, 1);
}

TEST_F(LobbyGameModeTest, BuyingAdsFreeHidesTheIconOnlyOnSuccess) {
    // The fake store goes in before the game starts, so that start-up already meets it, and it is
    // told to refuse before the first click.
    auto store = test::FakeStore::Install();
    store->succeed = false;
    Enter();
    engine::GameObject* icon = Lobby().UILobby->AdsFreeIcon.Get();
    ASSERT_TRUE(icon->ActiveSelf()); // the grace of a new player is not a purchase

    ASSERT_TRUE(world().ClickButton(icon));
    EXPECT_EQ(store->requests, std::vector<std::string>{OrbGameInstance::AdsFreeOfferId});
    EXPECT_TRUE(icon->ActiveSelf());

    store->succeed = true;
    ASSERT_TRUE(world().ClickButton(icon));
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_TRUE(OrbGameInstance::OwnsAdsFreeItem());
}

} // namespace
} // namespace Orb
