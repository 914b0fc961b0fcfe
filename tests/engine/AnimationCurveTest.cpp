/*
 * Checks a curve of keys joined by cubic Hermite segments, and its JSON form. A key holds time,
 * value, incoming slope and outgoing slope; a segment uses the outgoing slope of its left key and
 * the incoming slope of its right key. Evaluation needs the keys in time order, so loading sorts
 * them and warns if they were not.
 */
#include "engine/core/AnimationCurve.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::CurveKey;

namespace {

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
    // With one key there is no segment, so the slopes 5 and -5 have no effect.
    AnimationCurve One({CurveKey{2, 7, 5, -5}});
    for (float T : {-10.f, 2.f, 100.f}) {
        EXPECT_EQ(One.Evaluate(T), 7.f) << T;
    }
}

TEST(AnimationCurveTest, LinearKeysWithMatchingSlopesAreLinear) {
    const AnimationCurve Line = AnimationCurve::Linear(1, 1, 15, 2);
    struct Case {
        float T, Expected;
    };
    // The slope is 1/14: at 8 the value is 1 + 7/14 = 1.5, at 11.5 it is 1 + 10.5/14 = 1.75.
    for (const Case C : {Case{1, 1}, Case{8, 1.5f}, Case{4.5f, 1.25f}, Case{15, 2}, Case{11.5f, 1.75f}}) {
        EXPECT_NEAR(Line.Evaluate(C.T), C.Expected, 1e-5f) << C.T;
    }
}

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    // Flat tangents: smoothstep, so the middle is the mean and a quarter is 0.15625 of the way.
    const AnimationCurve Ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    EXPECT_NEAR(Ease.Evaluate(1), 5.f, 1e-5f);
    // Time 0.5 of 2 is u = 0.25, and 3u² - 2u³ = 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_NEAR(Ease.Evaluate(0.5f), 1.5625f, 1e-5f);
    // Slope 1 leaving (0,0) and slope 0 arriving at (1,1): h10 * m0 + h01 at t = 0.5 -> 0.125 + 0.5.
    const AnimationCurve Mixed({CurveKey{0, 0, 0, 1}, CurveKey{1, 1, 0, 0}});
    EXPECT_NEAR(Mixed.Evaluate(0.5f), 0.625f, 1e-6f);
    // Tangents are slopes per unit time, so a wider segment scales them.
    const AnimationCurve Wide({CurveKey{0, 0, 0, 1}, CurveKey{4, 4, 1, 0}});
    // The slopes are multiplied by the width 4. Half way the terms are 0.5 + 2 - 0.5 = 2; without
    // the scaling the two slope terms would be too small for the curve to stay straight.
    EXPECT_NEAR(Wide.Evaluate(2), 2.f, 1e-5f);
    EXPECT_NEAR(Wide.Evaluate(1), 1.f, 1e-5f);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeys) {
    const AnimationCurve Line = AnimationCurve::Linear(1, 1, 2, 3);
    EXPECT_EQ(Line.Evaluate(-5), 1.f);
    EXPECT_EQ(Line.Evaluate(0.999f), 1.f);
    EXPECT_EQ(Line.Evaluate(2.001f), 3.f);
    // The end value is held; the slope of 2 is not carried on past the last key.
    EXPECT_EQ(Line.Evaluate(1e9f), 3.f);
}

TEST(AnimationCurveTest, InfiniteTangentSteps) {
    const float Inf = std::numeric_limits<float>::infinity();
    // An infinite slope cannot go through the Hermite sum, so the segment holds its left value
    // until the time of the next key is reached.
    const AnimationCurve Step({CurveKey{0, 1, 0, Inf}, CurveKey{1, 5, 0, 0}});
    EXPECT_EQ(Step.Evaluate(0.9f), 1.f);
    EXPECT_EQ(Step.Evaluate(1), 5.f);
}

TEST(AnimationCurveTest, JsonRoundTripAndUnsortedKeysSortedWithWarning) {
    const AnimationCurve Line = AnimationCurve::Linear(0, 0, 1, 2);
    nlohmann::ordered_json J = Line;
    // ordered_json keeps insertion order, so the exact text can be compared. The outermost slopes
    // are 0 because no segment uses them.
    EXPECT_EQ(J.dump(), R"({"Keys":[{"Time":0.0,"Value":0.0,"InTangent":0.0,"OutTangent":2.0},)"
                        R"({"Time":1.0,"Value":2.0,"InTangent":2.0,"OutTangent":0.0}]})");
    EXPECT_EQ(J.get<AnimationCurve>(), Line);

    engine::LogCapture Log;
    const auto Unsorted = nlohmann::ordered_json::parse(
        R"({"Keys":[{"Time":10,"Value":2,"InTangent":0.1},{"Time":0,"Value":1,"OutTangent":0.1}]})");
    const auto Curve = Unsorted.get<AnimationCurve>();
    ASSERT_EQ(Curve.Keys().size(), 2u);
    EXPECT_EQ(Curve.Keys()[0].Time, 0.f);
    // Once sorted, both inner slopes are 0.1 and match the rise from 1 to 2 over 10, so the middle
    // is 1.5. The slopes left out of the JSON belong to the outer sides.
    EXPECT_NEAR(Curve.Evaluate(5), 1.5f, 1e-5f);
    EXPECT_EQ(Log.CountAt(engine::LogLevel::Warning), 1u);

    // Missing keys mean an empty curve, while a wrong JSON type throws.
    EXPECT_TRUE(nlohmann::ordered_json::parse("{}").get<AnimationCurve>().Keys().empty());
    EXPECT_THROW(nlohmann::ordered_json::parse("[1,2]").get<AnimationCurve>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"Keys":[{"Time":"x"}]})").get<AnimationCurve>(),
                 nlohmann::json::exception);
}

} // namespace
