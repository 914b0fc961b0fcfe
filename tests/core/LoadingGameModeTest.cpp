// The loading screen: the A/B group, the bar's steps with and without waiting, the eased bar and its
// "NN%" label, and when the terms panel shows.

#include "core/game/LoadingGameMode.h"

#include "core/Persistence.h"
#include "core/game/GameScenes.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "items/FUser.h"
#include "tests/support/WorldFixture.h"
#include "ui/TermsPanel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orb {
namespace {

TEST(LoadingLabel, ShowsThePercentageRoundedUp) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.f, "0%"}, {0.004f, "1%"}, {0.5f, "50%"}, {0.995f, "100%"}, {1.f, "100%"}};
    for (const auto& [value, label] : cases) {
        EXPECT_EQ(LoadingGameMode::ProgressLabel(value), label) << value;
    }
}

class LoadingGameModeTest : public test::WorldFixture {
protected:
    // The real loading scene with the bar's editor settings replaced.
    void StartLoading(bool bWait, float waitTime) {
        // The settings are captured by value because the registered builder outlives this call.
        // They are written right after the scene is built, so the bar's routine finds them in
        // place when it starts.
        eng().scenes().Register("TestLoading", [bWait, waitTime](engine::Engine& e) {
            BuildLoadingScene(e);
            LoadingGameMode::I()->bWait = bWait;
            LoadingGameMode::I()->WaitTime = waitTime;
        });
        eng().scenes().LoadScene("TestLoading");
        world().Step(); // built, started; the bar's routine waits one frame
    }
    static LoadingGameMode& Loading() { return *LoadingGameMode::I(); }
    static std::string Label() { return Loading().LoadingSliderText->text; }
    static bool TermsShown() { return Loading().TermsPanel->gameObject().ActiveSelf(); }
};

TEST_F(LoadingGameModeTest, TheGroupIsPickedOnceAndStoredEncrypted) {
    StartLoading(true, 1.f);
    const std::string group = LoadingGameMode::GetABTestGroup();
    EXPECT_TRUE(group == "A" || group == "B") << group;
    // The stored key carries the "_cr" suffix, and the plain key must stay absent. The later
    // EnsureABTestGroup call has to return the stored group instead of drawing again.
    EXPECT_TRUE(eng().prefs().HasKey("ab_test_group_cr"));
    EXPECT_FALSE(eng().prefs().HasKey("ab_test_group"));
    EXPECT_EQ(LoadingGameMode::EnsureABTestGroup(), group);
}

TEST_F(LoadingGameModeTest, WithWaitingTheBarStepsThenTheTermsShow) {
    StartLoading(true, 1.f); // steps of 0.1 s: 11 of them, then 1 s more
    // About half of the 1.1 s of steps has passed, so the target is near the middle. The bounds
    // are wide because the exact step depends on how frames fall.
    world().StepSeconds(0.55);
    EXPECT_GT(Loading().SliderProgress, 0.3f);
    EXPECT_LT(Loading().SliderProgress, 0.7f);
    EXPECT_FALSE(TermsShown());
    EXPECT_EQ(Label(), LoadingGameMode::ProgressLabel(Loading().LoadingSlider->value()));

    // Now at 1.25 s: past the 1.1 s of steps, short of the 2.1 s at which the terms may show.
    world().StepSeconds(0.7);
    EXPECT_EQ(Loading().SliderProgress, 1.f);
    EXPECT_FALSE(TermsShown()); // the extra second is still running

    EXPECT_TRUE(world().StepUntil([] { return TermsShown(); }, 1.5));
    EXPECT_FALSE(Loading().IsLoadingCompleteSent());
}

TEST_F(LoadingGameModeTest, WithoutWaitingTheTargetJumpsAndTheBarStillEases) {
    StartLoading(false, 1.f);
    world().Step(); // the routine runs through at once
    EXPECT_EQ(Loading().SliderProgress, 1.f);
    // The label shows the target for this one frame. From the next step it follows the eased
    // slider value, so it drops back below 50%.
    EXPECT_EQ(Label(), "100%");
    EXPECT_TRUE(TermsShown());

    world().Step();
    const float eased = Loading().LoadingSlider->value();
    EXPECT_GT(eased, 0.f);
    EXPECT_LT(eased, 0.5f);
    EXPECT_EQ(Label(), LoadingGameMode::ProgressLabel(eased));
    world().StepSeconds(0.5);
    EXPECT_GT(Loading().LoadingSlider->value(), eased);
    world().StepSeconds(4);
    EXPECT_EQ(Label(), "100%");
}

TEST_F(LoadingGameModeTest, APlayerWithBattlesSkipsTheTermsEvenWithoutTheFlag) {
    FUser played = FUser::NewUser();
    played.StatsData.Update(StatUID::TotalBattles, 1, true);
    // The user must be saved before the scene loads, since loading decides about the terms from
    // the stored battles. Skipping them sends the completion at once but does not record an
    // acceptance.
    Lumo::Persistence::SaveEncrypted("UserData", played);
    StartLoading(false, 1.f);
    world().Step();
    EXPECT_FALSE(TermsShown());
    EXPECT_TRUE(Loading().IsLoadingCompleteSent());
    EXPECT_FALSE(eng().prefs().HasKey(TermsPanel::TermsAcceptedKey));
}

} // namespace
} // namespace Orb
