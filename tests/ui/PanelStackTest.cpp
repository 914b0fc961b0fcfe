// The panel stack with real pop-ups: opening, closing, the back key, nested dialogs, panels closed
// while they animate, and dialogs that keep animating while the game's time is stopped.

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "services/Audio.h"
#include "tests/support/WorldFixture.h"
#include "ui/BigPanel.h"
#include "ui/InfoPanel.h"
#include "ui/PopupFrame.h"
#include "ui/PopupPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShowHideElement.h"
#include "ui/TermsPanel.h"
#include "ui/UIManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lumo::IPanel;
using Lumo::PopupPanel;
using Lumo::UIManager;

// Drives the panel stack and its dialogs with simulated frames, button clicks and the back key,
// then checks what is on screen and what the stack holds. The stack fixture hooks the manager's
// two close events to a shared log, and its tests show panels, act on them and let time pass,
// because opening and closing are animations whose end state exists only after enough frames.
// Further fixtures use the same kind of world for the info banner, the settings dialog and the
// volume sliders, where stored preferences and volumes are checked along with the widgets.
class TestPopup : public PopupPanel {};

class PanelStackTest : public Orb::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        canvas = &engine::CreateCanvas("MainCanvas")->gameObject();
        manager = UIManager::I();
        // Both events write to one log, so a test can check the order of start and finish as well
        // as how often each was raised.
        starts = manager->PanelStartCloseEvent.Add([this](IPanel*) { log.push_back("close-start"); });
        finishes = manager->PanelFinishCloseEvent.Add([this](IPanel*) { log.push_back("close-finish"); });
    }

    // Builds the frame, puts the popup component on its root and wires the two together, but does
    // not show it: the caller passes it to ShowPanel. With deleteOnClose false the object outlives
    // its closing and may still be read afterwards; with withClose false there is no close button,
    // and back is ignored too.
    TestPopup* MakePopup(const std::string& name, bool deleteOnClose = true, bool withClose = true) {
        Lumo::PopupFrame frame = Lumo::BuildPopupFrame(canvas, name, {800, 600}, name, withClose);
        auto* popup = frame.Root->AddComponent<TestPopup>();
        Lumo::WirePopup(*popup, frame);
        popup->DeleteOnClose = deleteOnClose;
        return popup;
    }
    // Sends a single frame with the back flag and steps once, so the press is handled but the
    // closing animation has barely begun. Callers can therefore check IsClosing right away and
    // must call Settle before they look at the stack.
    void PressBack() {
        engine::InputFrame frame;
        frame.back = true;
        eng().input().Submit(std::move(frame));
        world().Step();
    }
    // Long enough for any show or close animation of a pop-up.
    void Settle() { world().StepSeconds(0.8); }

    engine::GameObject* canvas = nullptr;
    UIManager* manager = nullptr;
    std::vector<std::string> log;
    // Declared after log, so they are destroyed before the vector their callbacks write to.
    engine::Connection starts, finishes;
};

TEST_F(PanelStackTest, ShowPopsInThenTheCloseButtonShrinksItAwayAndTheManagerDestroysIt) {
    TestPopup* popup = MakePopup("Dialog");
    manager->ShowPanel(popup);
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->InnerCGroup->interactable); // no touches while it pops in
    Settle();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(popup->InnerCGroup->interactable);
    // The background stops at 0.82 and stays slightly transparent, so an alpha of 1 here would be
    // wrong.
    EXPECT_NEAR(popup->Background->color.a, 0.82f, 1e-4);
    EXPECT_NEAR(popup->ScalableRect->transform().LocalScale().x, 1.f, 1e-4);

    ASSERT_TRUE(world().ClickButton(&popup->CloseButton->gameObject()));
    EXPECT_TRUE(popup->IsClosing());
    // Only the start is logged yet; the finish has to wait for the shrinking animation.
    EXPECT_EQ(log, (std::vector<std::string>{"close-start"}));
    // Taken while the popup still exists. After Settle the raw pointer dangles, so only the
    // reference may be asked whether the object is gone.
    engine::Ref<TestPopup> ref = engine::MakeRef(popup);
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"close-start", "close-finish"}));
    EXPECT_TRUE(manager->Panels.empty());
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(PanelStackTest, APopupKeptAfterClosingIsOnlyDeactivated) {
    // deleteOnClose is false, which is what makes it valid to use the pointer after the popup has
    // closed.
    TestPopup* kept = MakePopup("Kept", false);
    manager->ShowPanel(kept);
    Settle();
    kept->Close();
    Settle();
    EXPECT_FALSE(kept->gameObject().ActiveSelf());
    EXPECT_FALSE(kept->IsPanelShown);
    // Shown again, it plays its animation from the start.
    kept->Show();
    EXPECT_TRUE(kept->gameObject().ActiveSelf());
    Settle();
    EXPECT_TRUE(kept->IsPanelShown);
}

TEST_F(PanelStackTest, BackClosesTheTopDialogFirstAndLeavesPanelsThatCannotBeClosedByBack) {
    Orb::TermsPanel* terms = Orb::TermsPanel::Create(canvas);
    manager->ShowPanel(terms);
    TestPopup* outer = MakePopup("Outer");
    manager->ShowPanel(outer);
    Settle();
    TestPopup* inner = MakePopup("Inner");
    manager->ShowPanel(inner);
    Settle();
    ASSERT_EQ(manager->TopPanel(), inner);

    // One press must reach one dialog only: the inner one starts closing while the outer one stays
    // untouched.
    PressBack();
    EXPECT_TRUE(inner->IsClosing());
    EXPECT_FALSE(outer->IsClosing());
    Settle();
    EXPECT_EQ(manager->TopPanel(), outer);

    PressBack();
    Settle();
    EXPECT_EQ(manager->TopPanel(), terms);

    // The terms must be accepted: back does not take them away, a close by the game does.
    PressBack();
    Settle();
    EXPECT_EQ(manager->TopPanel(), terms);
    EXPECT_TRUE(terms->gameObject().ActiveSelf());
    // The stack is checked with no Settle in between, so this close must take the terms off the
    // stack at once.
    manager->CloseTopPanel(false);
    EXPECT_TRUE(manager->Panels.empty());
}

TEST_F(PanelStackTest, ADialogWithoutACloseButtonIgnoresBack) {
    TestPopup* modal = MakePopup("Modal", true, false);
    manager->ShowPanel(modal);
    // Waits until the dialog is fully open, because back is also refused during the opening
    // animation and the check would then say nothing about the missing button.
    Settle();
    PressBack();
    EXPECT_FALSE(modal->IsClosing());
    EXPECT_EQ(manager->TopPanel(), modal);
}

TEST_F(PanelStackTest, APanelClosedWhileAnimatingFinishesItsAnimationFirst) {
    TestPopup* popup = MakePopup("Busy");
    manager->ShowPanel(popup);
    // 0.2 s falls inside the opening animation, so both requests that follow arrive too early.
    world().StepSeconds(0.2);
    manager->CloseTopPanel(false); // refused: still popping in
    PressBack();
    EXPECT_FALSE(popup->IsClosing());
    Settle();
    // The popup is still there to be closed because the refused requests were dropped, not queued.
    // Had one been kept, the log below would already hold a finish.
    popup->Close();
    world().StepSeconds(0.2);
    popup->Show(); // refused: still closing
    // A second close during the animation must not raise the start event again, so the log keeps
    // one entry.
    popup->Close();
    EXPECT_EQ(log, (std::vector<std::string>{"close-start"}));
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"close-start", "close-finish"}));
    EXPECT_TRUE(manager->Panels.empty());
}

TEST_F(PanelStackTest, APanelDestroyedByItsOwnerLeavesTheOneBelowOnTop) {
    TestPopup* below = MakePopup("Below");
    manager->ShowPanel(below);
    Settle();
    TestPopup* gone = MakePopup("Gone");
    manager->ShowPanel(gone);
    Settle();
    // Destroys the object directly instead of closing it, so the manager gets no close request and
    // still has to drop the entry.
    engine::GameObject::Destroy(&gone->gameObject());
    world().Step();
    EXPECT_EQ(manager->TopPanel(), below);
    PressBack();
    EXPECT_TRUE(below->IsClosing());
}

TEST_F(PanelStackTest, ASceneLoadClosesWhatTheStackHeld) {
    TestPopup* popup = MakePopup("Old", false);
    manager->ShowPanel(popup);
    Settle();
    // The event is raised by hand and no scene is really loaded, so the popup object survives and
    // can be inspected. The stack empties at once, while the popup itself only begins to close.
    eng().scenes().EventSceneLoaded.Invoke("Lobby");
    EXPECT_TRUE(manager->Panels.empty());
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(PanelStackTest, DialogsAnimateWhileTheGameTimeIsStopped) {
    // With a scale of 0 the game clock stands still however many frames are stepped, so an
    // animation that used scaled time would never end.
    eng().time().timeScale = 0;
    TestPopup* popup = MakePopup("Paused");
    manager->ShowPanel(popup);
    world().StepSeconds(0.8);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_NEAR(popup->Background->color.a, 0.82f, 1e-4);
    // Confirms that the 0.8 s of frames added no game time, so the dialog opened on unscaled time.
    EXPECT_EQ(eng().time().time, 0.0);

    popup->Close();
    engine::Ref<TestPopup> ref = engine::MakeRef(popup);
    world().StepSeconds(0.8);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(manager->Panels.empty());
}

TEST_F(PanelStackTest, FullScreenPanelsFadeThroughTheirGroup) {
    engine::GameObject* go = engine::CreateUiObject("Shop", canvas);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* big = go->AddComponent<Lumo::BigPanel>();
    big->CGroup = engine::MakeRef(group);
    // This kind of panel goes through the manager and uses one group for both fading and blocking
    // touches, so its closing appears in the log like a pop-up's.
    manager->ShowPanel(big);
    EXPECT_FALSE(group->interactable);
    world().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->interactable);
    big->Close();
    world().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"close-start", "close-finish"}));

    // The game's own kind: Open fades the background in, Close hides the panel again.
    engine::GameObject* modes = engine::CreateUiObject("Modes", canvas);
    auto* game = modes->AddComponent<Orb::BigPanel>();
    game->InnerCGroup =
        engine::MakeRef(engine::CreateUiObject("Inner", modes)->AddComponent<engine::CanvasGroup>());
    game->BackgroundCGroup = engine::MakeRef(modes->AddComponent<engine::CanvasGroup>());
    // Hidden first, so that the active state checked after Open can only come from Open itself.
    modes->SetActive(false);
    game->Open();
    EXPECT_TRUE(modes->ActiveSelf());
    // Two groups share the work here: the inner one holds back touches while the background one
    // carries the fade.
    EXPECT_FALSE(game->InnerCGroup->interactable);
    world().StepSeconds(0.6);
    EXPECT_TRUE(game->InnerCGroup->interactable);
    EXPECT_FLOAT_EQ(game->BackgroundCGroup->alpha, 1.f);
    game->Close();
    world().StepSeconds(0.4);
    EXPECT_FALSE(modes->ActiveSelf());
    EXPECT_FALSE(game->IsOpened);
}

} // namespace

namespace {

class InfoPanelTest : public Orb::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        info = Lumo::InfoPanel::Create(&engine::CreateCanvas("MainCanvas")->gameObject());
    }
    // Looks at the sliding element's object, since that is what gets deactivated when the banner
    // hides.
    bool BannerShown() const { return info->SHE->gameObject().ActiveSelf(); }
    Lumo::InfoPanel* info = nullptr;
};

TEST_F(InfoPanelTest, TextsByTypeAndTime) {
    struct Case {
        Lumo::InfoPanelType type;
        int seconds;
        std::string key;
        std::string text;
    };
    // 3700 s is 1 h, 1 min and 40 s, and the text reads 01h 01m: leftover seconds are cut, not
    // rounded up. The same 3700 s with NO_INTERNET shows that the time matters only to some types,
    // and a non-empty key replaces the type's own text.
    const std::vector<Case> cases = {
        {Lumo::InfoPanelType::COMING_SOON, 0, "", "Coming soon!"},
        {Lumo::InfoPanelType::COMING_SOON, 3700, "", "Opens in 01h 01m"},
        {Lumo::InfoPanelType::NO_INTERNET, 3700, "", "No internet connection"},
        {Lumo::InfoPanelType::NO_ADS, 0, "A text of our own", "A text of our own"},
    };
    for (const Case& c : cases) {
        info->Init(c.type, c.seconds, c.key);
        EXPECT_EQ(info->Description->text, c.text) << Lumo::InfoPanelTypeName(c.type) << " " << c.seconds;
    }
    // Warm colours for "no video" and "coming soon", cool ones for the rest.
    info->Init(Lumo::InfoPanelType::NO_ADS, 0, "");
    // The warm kind takes colour 0 for the gradient and 2 for the symbol; the cool kind checked
    // next takes 3 for the gradient's end and 0 for the symbol.
    EXPECT_EQ(info->Grad->color, info->GradColors[0]);
    EXPECT_EQ(info->SymbolImage->color, info->GradColors[2]);
    info->Init(Lumo::InfoPanelType::ERROR, 0, "");
    EXPECT_EQ(info->GradEnd->color, info->GradColors[3]);
    EXPECT_EQ(info->SymbolImage->color, info->GradColors[0]);
}

TEST_F(InfoPanelTest, ASecondMessageKeepsTheBannerUpItsFullTime) {
    info->Init(Lumo::InfoPanelType::NO_ADS, 0, "");
    EXPECT_TRUE(BannerShown());
    world().StepSeconds(0.8);
    info->Init(Lumo::InfoPanelType::NO_RES, 0, "");
    world().StepSeconds(0.8); // 1.6 s after the first: the first hide was cancelled
    EXPECT_TRUE(BannerShown());
    // At -40 the banner is at its resting place, so it is not already sliding out.
    EXPECT_NEAR(info->SHE->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y, -40, 1e-3);
    world().StepSeconds(0.8); // 1.2 s after the second, plus the slide
    EXPECT_FALSE(BannerShown());
}

} // namespace

namespace {

class SettingsPanelTest : public Orb::test::WorldFixture {};

TEST_F(SettingsPanelTest, TheLobbyOffersTheLinksABattleTheWayOut) {
    struct Case {
        const char* scene;
        bool links;
    };
    // The scene needs nothing but a canvas of this name, because that is what the loop looks up
    // after loading.
    eng().scenes().Register("ArenaForSettings", [](engine::Engine&) { engine::CreateCanvas("MainCanvas"); });
    for (const Case& c : {Case{"Lobby", true}, Case{"ArenaForSettings", false}}) {
        SCOPED_TRACE(c.scene);
        eng().scenes().LoadScene(c.scene);
        world().Step();
        // Looked up afresh in each pass, since loading a scene replaces the canvas of the one
        // before.
        engine::GameObject* canvas = eng().Find("MainCanvas");
        ASSERT_NE(canvas, nullptr);
        Orb::SettingsPanel* settings = Orb::SettingsPanel::Create(canvas);
        settings->Show();
        world().Step();
        EXPECT_EQ(settings->TermsButton->ActiveSelf(), c.links);
        EXPECT_EQ(settings->PrivacyButton->ActiveSelf(), c.links);
        EXPECT_EQ(settings->ExitButton->ActiveSelf(), !c.links);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(settings->Version->text.rfind("v.", 0), 0u);
    }
}

TEST_F(SettingsPanelTest, TheVibrationSwitchIsStoredAndRedrawn) {
    Orb::SettingsPanel* settings =
        Orb::SettingsPanel::Create(&engine::CreateCanvas("MainCanvas")->gameObject());
    settings->Show();
    world().StepSeconds(0.8);
    // The starting state is read, not assumed, so the test holds whichever way the switch begins.
    const bool before = settings->bVibroOn;
    // The image is the knob that moves; the clickable switch is its parent.
    ASSERT_TRUE(world().ClickButton(settings->VibroImage->gameObject().transform().Parent()));
    EXPECT_NE(settings->bVibroOn, before);
    EXPECT_EQ(eng().prefs().GetInt("VibrOnOff"), settings->bVibroOn ? 1 : 0);
    const auto* knob = settings->VibroImage->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, settings->bVibroOn ? 93.f : 39.f);
    EXPECT_EQ(settings->VibroImage->color, settings->Colors[settings->bVibroOn ? 1 : 0]);
    // Closed, it is kept for the next time.
    settings->Close();
    world().StepSeconds(0.8);
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
}

} // namespace

namespace {

class SettingsSoundTest : public Orb::test::WorldFixture {};

TEST_F(SettingsSoundTest, TheVolumeSlidersSetAndShowTheStoredVolumes) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<Lumo::Audio>();
    audio->Init();
    // Set before the dialog is created, so that one slider opens at zero and off while the effects
    // volume stays at full.
    audio->SetMusicVolume(0);
    Orb::SettingsPanel* settings =
        Orb::SettingsPanel::Create(&engine::CreateCanvas("MainCanvas")->gameObject());
    settings->Show();
    world().StepSeconds(0.8);
    EXPECT_TRUE(settings->bSFXOn);
    EXPECT_FALSE(settings->bMusicOn); // read from the stored volume when the dialog opens
    EXPECT_FLOAT_EQ(settings->MusicSlider->value(), 0.f);
    EXPECT_EQ(settings->SFXValue->text, "100%");

    // A tap in the middle of a slider sets half the volume, stored and applied at once.
    ASSERT_TRUE(world().ClickButton(&settings->SFXSlider->gameObject()));
    EXPECT_NEAR(audio->SFXVolume(), 0.5f, 0.011f);
    EXPECT_NEAR(eng().prefs().GetFloat(Lumo::Audio::SoundVolumeKey), 0.5f, 0.011f);
    ASSERT_TRUE(world().ClickButton(&settings->MusicSlider->gameObject()));
    EXPECT_NEAR(audio->BGMusicVolume(), 0.5f, 0.011f);
    EXPECT_TRUE(settings->bMusicOn);
    // The expected text is worked out from the volume actually reached, because the tap may land
    // slightly off the middle: 0.496 would read 50%.
    EXPECT_EQ(settings->MusicValue->text, std::to_string(std::lround(audio->BGMusicVolume() * 100)) + "%");
    // A volume of zero counts as off, so both the audio and the dialog's flag must follow.
    settings->OnSoundsVolume(0);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_FALSE(settings->bSFXOn);
}

} // namespace
