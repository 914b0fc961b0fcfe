/*
 * Checks when the rate-us prompt appears after a battle, what it records and what its buttons
 * store. Tests set the battle count, the stored choice and the clock, then RateAfterBattle starts
 * the prompt, runs a few frames and tells from the log whether it was shown. The choice, the last
 * time shown and the last rated version live in the prefs, while the once-per-run flag lives on
 * the component, so a test that repeats the prompt has to reset both kinds of state. The app
 * version is static and would leak into other tests if it were not put back.
 */
#include "core/OrbUtils.h"

#include "core/Persistence.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "items/FUser.h"
#include "tests/items/PlayerWorld.h"
#include "ui/UIRateUsPanel.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Orb::OrbUtils;
using Orb::UIRateUsPanel;

class OrbUtilsTest : public testing::Test {
protected:
    // The loader and the panel template are registered before the world begins, so the prompt can
    // find its panel by address. The utilities component sits on the game object, which is used
    // only after Begin.
    void SetUp() override {
        Loader = &W.Eng->AddSystem<engine::AssetLoader>();
        UIRateUsPanel::RegisterTemplate(*Loader);
        W.Begin();
        Utils = W.Game->gameObject().AddComponent<OrbUtils>();
        Parent = &engine::CreateCanvas("BattleUI")->transform();
        OrbUtils::AppVersion = "1.12";
    }
    // The version and the platform are shared by the whole process, so both are returned to a
    // neutral state for the next test.
    void TearDown() override {
        OrbUtils::AppVersion = "1.0";
        engine::Platform::Get().Reset();
    }

    // The final true overwrites the count instead of adding to it, so a case can go down from 4
    // battles to 3.
    void SetBattles(int Battles) {
        W.Usr->UpdateStat(Orb::StatUID::TotalBattles, static_cast<float>(Battles), true);
    }
    void ShownHoursAgo(double Hours) {
        Lumo::Persistence::SaveTimeToPersist(OrbUtils::LastRateUsShownKey,
                                             W.Clock->LocalNow() - engine::TimeSpan::FromHours(Hours), false);
    }
    // Runs the prompt once after a battle; true when it was shown.
    bool RateAfterBattle() {
        // A fresh capture for each call, so a message from an earlier prompt cannot be taken for
        // this one.
        LogCapture Log;
        Utils->RateGame(Parent);
        W.Eng->Run(3);
        return Log.Contains(LogLevel::Info, "Rate Us called");
    }
    UIRateUsPanel* Panel() const { return W.Eng->FindObjectOfType<UIRateUsPanel>(); }

    Orb::test::PlayerWorld W;
    // These three point into the engine owned by W and are no longer valid once that engine is
    // gone.
    engine::AssetLoader* Loader = nullptr;
    OrbUtils* Utils = nullptr;
    engine::Transform* Parent = nullptr;
};

// The first point is removed and the rest must be a whole number: "1.12" becomes "112", "0.9"
// becomes "09" and so 9. "1.2.3" becomes "12.3", which does not parse and gives 0, the same as
// empty text.
TEST(OrbUtilsVersionTest, VersionTextWithoutItsFirstPoint) {
    const std::vector<std::pair<const char*, int>> Cases = {
        {"1.12", 112}, {"1.13", 113}, {"2", 2}, {"0.9", 9}, {"1.2.3", 0}, {"", 0}, {"beta", 0}, {"1.1a", 0}};
    for (const auto& [Text, Number] : Cases) {
        EXPECT_EQ(OrbUtils::VersionNumber(Text), Number) << Text;
    }
}

struct EligibilityCase {
    const char* Name;
    int Battles;
    std::optional<const char*> RateType; // none: never chosen
    std::optional<double> ShownHoursAgo; // none: never shown
    int LastRatedVersion;
    const char* Version;
    bool bShown;
    // Kept apart from bShown because a refusal may also close the run. A disliked game is settled
    // until the next run, while too few battles or too short a wait leaves it open for a later
    // battle.
    bool bClosedForTheRun;
};

TEST_F(OrbUtilsTest, EligibilityRules) {
    const std::vector<EligibilityCase> Cases = {
        {"first run with enough battles", 4, std::nullopt, std::nullopt, 0, "1.12", true, true},
        {"too few battles", 3, std::nullopt, std::nullopt, 0, "1.12", false, false},
        {"disliked", 10, "DISLIKE", 100.0, 0, "1.12", false, true},
        {"unsure, shown 23 hours ago", 10, "UNSURE", 23.0, 0, "1.12", false, false},
        {"unsure, shown 25 hours ago", 10, "UNSURE", 25.0, 0, "1.12", true, true},
        {"liked in a later version", 10, "LIKE", 48.0, 112, "1.11", true, true},
        {"liked, now a newer version", 10, "LIKE", 48.0, 112, "1.13", false, true},
        {"liked in this version", 10, "LIKE", 48.0, 112, "1.12", false, true},
        {"liked, version does not parse", 10, "LIKE", 48.0, 112, "1.2.3", false, true},
    };
    for (const EligibilityCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Prefs = W.Prefs();
        // A missing key is what stands for "never chosen" or "never shown", so leftovers of the
        // previous case must go. The version is written in every case because showing the prompt
        // overwrites it.
        Prefs.DeleteKey(OrbUtils::RateTypeKey);
        Prefs.DeleteKey(OrbUtils::LastRateUsShownKey);
        if (C.RateType) {
            Prefs.SetString(OrbUtils::RateTypeKey, *C.RateType);
        }
        if (C.ShownHoursAgo) {
            ShownHoursAgo(*C.ShownHoursAgo);
        }
        Prefs.SetInt(OrbUtils::LastRatedVersionKey, C.LastRatedVersion);
        OrbUtils::AppVersion = C.Version;
        SetBattles(C.Battles);
        Utils->bRateUsShownThisSession = false;

        EXPECT_EQ(RateAfterBattle(), C.bShown);
        EXPECT_EQ(Panel() != nullptr, C.bShown);
        EXPECT_EQ(Utils->bRateUsShownThisSession, C.bClosedForTheRun);
        if (UIRateUsPanel* Shown = Panel()) {
            // Closing stores a choice of its own, which the next case deletes. The frame after it
            // removes the panel, so the next search does not find the old one.
            Shown->OnCloseClick();
            W.Eng->Run(1);
        }
    }
}

TEST_F(OrbUtilsTest, ALaterBattleOfTheSameRunShowsThePromptOnceItIsDue) {
    SetBattles(10);
    W.Prefs().SetString(OrbUtils::RateTypeKey, OrbUtils::RateUnsure);
    ShownHoursAgo(23);
    EXPECT_FALSE(RateAfterBattle());
    // 23 hours and another 1.5 make 24.5, past the one-day wait. The refusal before it must not
    // have closed the run.
    W.Clock->Advance(engine::TimeSpan::FromHours(1.5));
    EXPECT_TRUE(RateAfterBattle());
    // At most one prompt per run.
    Panel()->OnCloseClick();
    // Closing counts as unsure and two days are more than the wait, so nothing but the
    // once-per-run flag holds the prompt back here.
    W.Clock->Advance(engine::TimeSpan::FromHours(48));
    EXPECT_FALSE(RateAfterBattle());
}

TEST_F(OrbUtilsTest, ShowingRecordsTheVersionAndTheTime) {
    SetBattles(4);
    W.Clock->SetUtc(engine::DateTime::FromCivil(2026, 3, 4, 10, 20, 30));
    ASSERT_TRUE(RateAfterBattle());
    EXPECT_EQ(W.Prefs().GetInt(OrbUtils::LastRatedVersionKey), 112);
    // The time is stored month first and to the minute; the 30 seconds are dropped.
    EXPECT_EQ(W.Prefs().GetString(OrbUtils::LastRateUsShownKey), "03/04/2026 10:20");
    const UIRateUsPanel* Shown = Panel();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->gameObject().transform().Parent(), &Parent->Owner());
}

// After a battle the prompt waits for the end screen to settle, and goes with a screen that goes first.
TEST_F(OrbUtilsTest, ThePromptWaitsUntilTheScreenUnderItHasSettled) {
    SetBattles(4);
    bool bSettled = false;
    Utils->RateGame(Parent, [&bSettled] { return bSettled; });
    // Ten times the frames that suffice elsewhere, so the missing panel shows that the prompt is
    // really waiting for the condition.
    W.Eng->Run(30);
    EXPECT_EQ(Panel(), nullptr) << "not over the result as it arrives";
    bSettled = true;
    W.Eng->Run(3);
    EXPECT_NE(Panel(), nullptr);

    Utils->bRateUsShownThisSession = false;
    Panel()->OnCloseClick();
    W.Eng->Run(30);
    bSettled = false;
    Utils->RateGame(Parent, [&bSettled] { return bSettled; });
    // The canvas goes while the second prompt is still waiting. When the condition then turns
    // true, the prompt must notice that its parent is gone instead of building a panel under it.
    engine::GameObject::DestroyImmediate(&Parent->Owner());
    bSettled = true;
    W.Eng->Run(5);
    EXPECT_EQ(Panel(), nullptr) << "its screen left first";
}

TEST_F(OrbUtilsTest, AVersionThatDoesNotParseIsNotRecorded) {
    SetBattles(4);
    OrbUtils::AppVersion = "1.2.3";
    W.Prefs().SetInt(OrbUtils::LastRatedVersionKey, 5);
    ASSERT_TRUE(RateAfterBattle());
    // "1.2.3" reads as 0, and storing that would wipe out the 5 recorded earlier. The prompt
    // itself still shows, as no choice has been stored.
    EXPECT_EQ(W.Prefs().GetInt(OrbUtils::LastRatedVersionKey), 5);
}

TEST_F(OrbUtilsTest, TheButtonsStoreTheChoice) {
    struct Click {
        const char* Button;
        const char* RateType;
        bool bReview;
    };
    for (const Click& C : {Click{"NoButton", "DISLIKE", false}, Click{"CloseButton", "UNSURE", false},
                           Click{"YesButton", "LIKE", true}}) {
        SCOPED_TRACE(C.Button);
        SetBattles(4);
        W.Prefs().DeleteKey(OrbUtils::RateTypeKey);
        W.Prefs().DeleteKey(OrbUtils::LastRateUsShownKey);
        Utils->bRateUsShownThisSession = false;
        ASSERT_TRUE(RateAfterBattle());
        UIRateUsPanel* Shown = Panel();
        ASSERT_NE(Shown, nullptr);

        LogCapture Log;
        // The std::string on the right makes this a comparison of text; two plain character
        // pointers would be compared by address.
        engine::Button* B = C.Button == std::string("NoButton")    ? Shown->NoButton.Get()
                            : C.Button == std::string("YesButton") ? Shown->YesButton.Get()
                                                                   : Shown->CloseButton.Get();
        B->Press();
        W.Eng->Run(2);
        EXPECT_EQ(W.Prefs().GetString(OrbUtils::RateTypeKey), C.RateType);
        EXPECT_EQ(Panel(), nullptr);
        // The panel's asset must be released along with the panel, whichever button closed it.
        EXPECT_EQ(Loader->RefCount(OrbUtils::RateUsPanelAddress), 0);
        // The headless store has no review flow: its error code is logged.
        EXPECT_EQ(Log.Contains(LogLevel::Error, "REVIEW_UNAVAILABLE"), C.bReview);
    }
}

TEST_F(OrbUtilsTest, AMissingPanelTemplateEndsThePromptQuietly) {
    // The fixture's engine is dropped before a second world is built, so Loader, Utils and Parent
    // must not be used from here on. The new loader gets no panel template, which makes the load
    // fail.
    W.Eng.reset();
    Orb::test::PlayerWorld Bare;
    Bare.Eng->AddSystem<engine::AssetLoader>();
    Bare.Begin();
    auto* BareUtils = Bare.Game->gameObject().AddComponent<OrbUtils>();
    Bare.Usr->UpdateStat(Orb::StatUID::TotalBattles, 4, true);
    BareUtils->RateGame(nullptr);
    Bare.Eng->Run(3);
    // The run counts as used even though no panel could be made, so later battles do not try
    // again.
    EXPECT_TRUE(BareUtils->bRateUsShownThisSession);
    EXPECT_EQ(Bare.Eng->FindObjectOfType<UIRateUsPanel>(), nullptr);
}

} // namespace
