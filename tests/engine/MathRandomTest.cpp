#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Math, RoundToEvenTable) {
    struct Case {
        double in;
        int out;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {12.5, 12}, {13.5, 14}, {0.49, 0}, {1.5000001, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::math::RoundToEven(c.in), c.out) << c.in;
    }
}

TEST(Math, ApproximatelyUsesARelativeTolerance) {
    EXPECT_TRUE(engine::math::Approximately(90.f, 90.00001f));
    EXPECT_FALSE(engine::math::Approximately(90.f, 90.01f));
    EXPECT_TRUE(engine::math::Approximately(0.f, 0.f));
    EXPECT_FALSE(engine::math::Approximately(0.f, 1e-30f));
    // Near zero the floor is 8 of the smallest positive float, not of the smallest normal one.
    EXPECT_TRUE(engine::math::Approximately(0.f, std::numeric_limits<float>::denorm_min() * 7.f));
    EXPECT_FALSE(engine::math::Approximately(0.f, 1e-40f));
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeIt) {
    engine::Random rng(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = rng.Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        ASSERT_LE(rng.InsideUnitCircle().Length(), 1.0001f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(rng.Range(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

} // namespace
