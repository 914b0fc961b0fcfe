// The boss script's rules: when the boss grows stronger, how big it gets, what its fight is worth,
// which active skills it draws, and its stages in a fight from dormant to defeated.

#include "combat/modes/BossFight.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Orb::test {
namespace {

// The loss is divided by the step and rounded half to even: 1 - 0.65 is 3.5 steps of 0.1 and gives
// 4, while 2.5 steps give 2, where rounding halves up would give 3. A step of 0 must answer 0
// instead of dividing by it.
TEST(BossFightRules, EnhancementsFollowTheHealthLostInStepsTiesToEven) {
    struct Case {
        const char* Name;
        float Prev, Now, Step;
        int Steps;
    };
    const std::vector<Case> Cases = {
        {"a small loss waits", 1.f, 0.96f, 0.1f, 0},
        {"the loss adds up past half a step", 0.96f + 0.04f, 0.93f, 0.1f, 1},
        {"3.5 steps round to the even 4", 1.f, 0.65f, 0.1f, 4},
        {"2.5 steps round to the even 2", 1.f, 0.75f, 0.1f, 2},
        {"a heal never enhances", 0.5f, 0.6f, 0.1f, 0},
        {"no step, no enhancement", 1.f, 0.f, 0.f, 0},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(BossFight::EnhanceSteps(C.Prev, C.Now, C.Step), C.Steps) << C.Name;
    }
}

// Both ends are bounded: 1.4 x 3 would be 4.2 but gives 3.5, and 1 x 0.5 is raised to 1.5. A
// second argument of 0 returns the first unchanged, so 1.2 is not lifted to the lower bound.
TEST(BossFightRules, TheBossIsEnlargedWithinItsBounds) {
    EXPECT_FLOAT_EQ(BossFight::BossScale(1.4f, 3.f), 3.5f);
    EXPECT_FLOAT_EQ(BossFight::BossScale(1.f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(BossFight::BossScale(1.f, 2.2f), 2.2f);
    EXPECT_FLOAT_EQ(BossFight::BossScale(1.2f, 0.f), 1.2f);
}

// Without revives the points lie on 1 - 0.9 x share: 0.4 gives 0.64 and 1 gives 0.1. One revive
// takes off 0.05.
TEST(BossFightRules, ThePerformanceIsTheDamageDealtLessForRevives) {
    EXPECT_FLOAT_EQ(BossFight::DamagePerfomance(0.f, 0), 1.f);
    EXPECT_FLOAT_EQ(BossFight::DamagePerfomance(0.f, 1), 0.95f);
    EXPECT_NEAR(BossFight::DamagePerfomance(0.4f, 0), 0.64f, 1e-6f);
    EXPECT_FLOAT_EQ(BossFight::DamagePerfomance(1.f, 0), 0.1f);
}

TEST(BossFightRules, ActiveSkillsAreDrawnWithoutRepeats) {
    engine::Random Rng(7);
    const std::vector<std::string> Two = BossFight::DrawActiveSkills({"DASH", "MINES"}, Rng);
    // Compared as sets because the order of the draw depends on the generator.
    EXPECT_EQ(std::set<std::string>(Two.begin(), Two.end()), (std::set<std::string>{"DASH", "MINES"}));
    EXPECT_TRUE(BossFight::DrawActiveSkills({}, Rng).empty());
    for (int Seed = 1; Seed < 20; ++Seed) {
        engine::Random R(static_cast<uint64_t>(Seed));
        const auto Drawn = BossFight::DrawActiveSkills({"A", "B", "C", "D", "E", "F"}, R);
        EXPECT_EQ(Drawn.size(), 4u);
        // A repeated skill would collapse in the set and leave fewer than 4.
        EXPECT_EQ(std::set<std::string>(Drawn.begin(), Drawn.end()).size(), 4u);
        engine::Random WithEmpty(static_cast<uint64_t>(Seed));
        // An empty entry spends its draw and stays.
        EXPECT_LE(BossFight::DrawActiveSkills({"", "A", "B", "C", "D"}, WithEmpty).size(), 4u);
    }
}

} // namespace
} // namespace Orb::test
