// The between-scenes cover and the panel life cycle.

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/WorldFixture.h"
#include "ui/Panel.h"
#include "ui/TermsPanel.h"
#include "ui/UILoaderBetween.h"

#include <gtest/gtest.h>

namespace {

// Steps a headless world through the cover's fades and checks its alpha, active state and callback
// counts, then checks how panels move between showing, shown, closing and closed. The cover is
// built with a hint object beside its normal content. The panel tests use either a panel whose
// animations the test ends by hand, or the terms panel, which records acceptance in the
// preferences.
class CoverTest : public Orb::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        cover = Lumo::UILoaderBetween::Create(&engine::CreateCanvas("MainCanvas")->gameObject(), false);
        hint = engine::CreateUiObject("Hint", &cover->gameObject());
        cover->HintObject = engine::MakeRef(hint);
    }
    Lumo::UILoaderBetween* cover = nullptr;
    engine::GameObject* hint = nullptr;
};

TEST_F(CoverTest, ShowCallsBackOnceCoveredAndHideDeactivates) {
    int shown = 0;
    cover->Show([&] { ++shown; });
    EXPECT_TRUE(cover->IsActive());
    EXPECT_EQ(cover->timeToShowHide, 0.5f); // unset (-1) until the first use
    // 0.4 s falls short of the 0.5 s fade and the next 0.2 s passes it, so the callback has to
    // come between the two checks.
    world().StepSeconds(0.4);
    EXPECT_EQ(shown, 0);
    world().StepSeconds(0.2);
    EXPECT_EQ(shown, 1);
    world().Step();
    EXPECT_FLOAT_EQ(cover->CanvasGroup->alpha, 1.f);

    int hidden = 0;
    cover->Hide([&] { ++hidden; });
    world().StepSeconds(0.6);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(cover->IsActive());
    // Hiding must not run the callback of the earlier Show again.
    EXPECT_EQ(shown, 1);
}

TEST_F(CoverTest, TheHintFlagPicksTheContent) {
    cover->Show({}, true);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(cover->NormalObject->ActiveSelf());
    // No frame has passed since the first Show, so the content must switch even while that one is
    // under way.
    cover->Show({}, false);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(cover->NormalObject->ActiveSelf());
}

TEST_F(CoverTest, OverlayRunsTheActionWhileCoveredThenUncovers) {
    bool covered = false;
    // Alpha is recorded inside the action, since by the end of the test the cover has gone again.
    cover->ShowHideOverlay([&] { covered = cover->CanvasGroup->alpha > 0.9f; });
    // Long enough for 0.5 s of covering and 0.5 s of uncovering, with 0.2 s to spare.
    world().StepSeconds(1.2);
    EXPECT_TRUE(covered);
    EXPECT_FALSE(cover->IsActive());
}

class PanelTest : public Orb::test::WorldFixture {};

// A panel whose animations end only when told.
class ManualPanel : public Lumo::Panel {
public:
    void FinishShow() { OnShowFinish(); }
    void FinishClose() { OnCloseFinish(); }
};

TEST_F(PanelTest, ShowAndCloseAreRefusedWhileAnimating) {
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<ManualPanel>();
    int starts = 0, finishes = 0;
    panel->InitCloseCallbacksInUIManager([&](Lumo::IPanel*) { ++starts; },
                                         [&](Lumo::IPanel*, bool) { ++finishes; });

    panel->Show();
    EXPECT_TRUE(panel->IsShowing());
    panel->Close(); // refused during the show animation
    EXPECT_FALSE(panel->IsClosing());
    panel->FinishShow();
    EXPECT_TRUE(panel->IsPanelShown);

    panel->Close();
    // Exactly one start also proves that the Close refused earlier did not report itself.
    EXPECT_EQ(starts, 1);
    panel->Show(); // refused during the close animation
    EXPECT_FALSE(panel->IsShowing());
    panel->FinishClose();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(panel->IsPanelShown);
}

TEST_F(PanelTest, TermsAcceptanceIsStoredAndLocksThePanel) {
    Orb::TermsPanel* terms = Orb::TermsPanel::Create(&engine::CreateCanvas("MainCanvas")->gameObject());
    EXPECT_FALSE(terms->gameObject().ActiveSelf());
    terms->Show();
    EXPECT_TRUE(terms->gameObject().ActiveSelf());
    EXPECT_TRUE(terms->IsShowing());
    world().StepSeconds(0.6);
    EXPECT_FALSE(terms->IsShowing());
    EXPECT_FLOAT_EQ(terms->CGroup->alpha, 1.f);

    EXPECT_FALSE(Orb::TermsPanel::IsTermsAccepted());
    terms->OnAcceptClick();
    EXPECT_TRUE(Orb::TermsPanel::IsTermsAccepted());
    EXPECT_EQ(eng().prefs().GetInt("TermsAccepted"), 1);
    EXPECT_FALSE(terms->CGroup->interactable);

    // No frame is stepped after Close, so the panel must be inactive as soon as the call returns.
    terms->Close();
    EXPECT_FALSE(terms->gameObject().ActiveSelf());
    EXPECT_FALSE(terms->IsClosing());
}

} // namespace
