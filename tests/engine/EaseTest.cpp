/*
 * Checks the easing curves that map progress from 0 to 1 onto an eased value, and the lookup of a
 * curve by name. Fixed points pin the formulas, a loop over the enum checks the end points and
 * clamping of each curve, and a sampled sweep checks overshoot and steady growth.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out from the textbook easing formulas.
TEST(EaseTest, KnownValues) {
    // The three OutBounce inputs fall on different arcs, which change at 1/2.75 = 0.364 and 2/2.75
    // = 0.727. At 0.2 the value is 7.5625 * 0.04 = 0.3025. InBounce mirrors it: 1 - 0.765625 =
    // 0.234375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},      {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " t " << c.t;
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Relies on InOutElastic being the last enumerator; one added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << i;
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << i;
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << i;
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << i;
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.f) << i;
        // Continuous near the ends: no jump just inside the range.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.f, 0.01f) << i;
        EXPECT_NEAR(Evaluate(e, 1.f - 1e-4f), 1.f, 0.01f) << i;
    }
}

TEST(EaseTest, BackOvershootsAndQuadIsMonotonic) {
    float peak = 0;
    float prev = 0;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.f;
        // Only hundredths are sampled, so the true peak may lie between two samples; the tolerance
        // of 0.01 below allows for that.
        peak = std::max(peak, Evaluate(Ease::OutBack, t));
        float q = Evaluate(Ease::OutQuad, t);
        EXPECT_GT(q, prev);
        prev = q;
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f); // the classic 10 % overshoot
}

TEST(EaseTest, NamesAsWrittenInContent) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(EaseFromName("OutBack", e));
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_TRUE(EaseFromName("InOutSine", e));
    EXPECT_EQ(e, Ease::InOutSine);
    // Names are case-sensitive. A failed lookup, null included, leaves the output as it was, so e
    // still holds InOutSine at the end.
    EXPECT_FALSE(EaseFromName("outback", e));
    EXPECT_FALSE(EaseFromName(nullptr, e));
    EXPECT_EQ(e, Ease::InOutSine);
}

} // namespace
} // namespace engine
