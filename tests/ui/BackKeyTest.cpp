// The back key (Escape, the phone's back) closes what is on top in the lobby, as its close button
// would: every lobby screen, a dialog opened over another one first, and nothing under a panel that
// cannot be closed that way.

#include "core/game/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/SettingsPanel.h"
#include "ui/UILobby.h"
#include "ui/UIUserPanel.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Drives the lobby through a running world and checks which button the back key would press. The
// fixture starts the game, waits until the lobby is reached and keeps a raw pointer to it. Each
// test opens a screen or dialog, lets time pass, asks the UI system for the topmost back button,
// then submits a back press and looks at what is still shown. The target has to be read before the
// press, because afterwards the lookup gives whatever lies beneath.
class BackKeyTest : public Orb::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
        world().StepSeconds(1.0);
        lobby = Orb::LobbyGameMode::I()->UILobby.Get();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use lobby
        // without checking it again.
        ASSERT_NE(lobby, nullptr);
    }
    // The frame must be submitted before the step that reads it. One step delivers the press, and
    // callers add a second of their own when they want the result settled.
    void PressBack() {
        engine::InputFrame Frame;
        Frame.back = true;
        eng().input().Submit(std::move(Frame));
        world().Step();
    }
    // What back would press now, by name ("" for nothing).
    std::string BackTarget() {
        engine::Button* B = engine::UISystem::BackButtonOnTop(eng());
        return B ? B->gameObject().Name() : "";
    }
    engine::Ref<engine::GameObject> BackTargetObject() {
        engine::Button* B = engine::UISystem::BackButtonOnTop(eng());
        return B ? engine::MakeRef(&B->gameObject()) : engine::Ref<engine::GameObject>();
    }
    // Closing may destroy the object or just hide it or a parent, and both count. IsAlive comes
    // first so that a dead reference is never followed.
    bool Gone(const engine::Ref<engine::GameObject>& Object) {
        return !Object.IsAlive() || !Object->ActiveInHierarchy();
    }

    Orb::UILobby* lobby = nullptr;
};

TEST_F(BackKeyTest, BackClosesEveryLobbyScreen) {
    ASSERT_EQ(BackTarget(), "") << "the bare lobby has nothing for back to close";
    const std::pair<const char*, std::function<void(Orb::UILobby&)>> Screens[] = {
        {"mode choice", [](Orb::UILobby& L) { L.ShowGameModePanel(); }},
        {"form inventory", [](Orb::UILobby& L) { L.OpenHeroInventory(); }},
        {"rating road", [](Orb::UILobby& L) { L.ShowRoadmap(); }},
        {"tasks", [](Orb::UILobby& L) { L.ShowTasksPanel(); }},
        {"shop", [](Orb::UILobby& L) { L.OnUpperRessClick(); }},
        {"arcade", [](Orb::UILobby& L) { L.ShowArcadePanel(); }},
        {"settings", [](Orb::UILobby& L) { L.OnSettingsClick(); }},
        {"box", [](Orb::UILobby& L) { L.ShowLootboxPanel(0); }},
        {"name editor",
         [this](Orb::UILobby& L) { world().ClickButton(&L.UIUserPanel->NameButton->gameObject()); }},
    };
    // The screens share one lobby, so each must be fully closed before the next opens, or the next
    // lookup could find the previous screen's button.
    for (const auto& [Name, Open] : Screens) {
        SCOPED_TRACE(Name);
        Open(*lobby);
        world().StepSeconds(1.0);
        const engine::Ref<engine::GameObject> Close = BackTargetObject();
        ASSERT_TRUE(Close.IsAlive()) << "nothing answers back";
        PressBack();
        world().StepSeconds(1.0);
        EXPECT_TRUE(Gone(Close)) << "still open after back";
        EXPECT_EQ(BackTarget(), "") << "back has more to close";
    }
    // And the lobby still answers: a screen opens again after all that.
    lobby->ShowGameModePanel();
    world().StepSeconds(1.0);
    EXPECT_NE(BackTarget(), "");
}

TEST_F(BackKeyTest, BackClosesTheDialogOnTopFirst) {
    lobby->OnSettingsClick();
    world().StepSeconds(1.0);
    Orb::SettingsPanel* Settings = lobby->Settings.Get();
    ASSERT_NE(Settings, nullptr);
    const engine::Ref<engine::GameObject> SettingsClose = BackTargetObject();
    ASSERT_TRUE(SettingsClose.IsAlive());
    ASSERT_TRUE(world().ClickButton(&Settings->ControlsButton->gameObject()));
    world().StepSeconds(1.0);
    const engine::Ref<engine::GameObject> ControlsClose = BackTargetObject();
    ASSERT_TRUE(ControlsClose.IsAlive());
    // Compares the objects themselves, since two close buttons could have the same name.
    ASSERT_NE(ControlsClose.Get(), SettingsClose.Get())
        << "the settings' close is not covered by the controls";

    PressBack();
    world().StepSeconds(1.0);
    EXPECT_TRUE(Gone(ControlsClose));
    EXPECT_TRUE(Settings->gameObject().ActiveInHierarchy()) << "back went through to the dialog below";
    // The very same button as before answers again, so the settings were only covered meanwhile.
    EXPECT_EQ(BackTargetObject().Get(), SettingsClose.Get());

    PressBack();
    world().StepSeconds(1.0);
    EXPECT_FALSE(Settings->gameObject().ActiveInHierarchy());
    EXPECT_EQ(BackTarget(), "");
}

TEST_F(BackKeyTest, BackDoesNothingWhileADialogIsStillPoppingIn) {
    lobby->OnSettingsClick();
    // One step instead of the usual second leaves the dialog in the middle of its opening.
    world().Step();
    PressBack(); // its close does not take taps yet
    world().StepSeconds(1.0);
    EXPECT_TRUE(lobby->Settings->gameObject().ActiveInHierarchy());
    // Once opened, the dialog does answer back, so the early press was dropped and not kept for
    // later.
    EXPECT_NE(BackTarget(), "");
}

} // namespace
