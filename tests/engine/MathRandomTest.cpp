#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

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

// The draws are our own arithmetic, so these values hold with any compiler and standard library.
// They were computed by an independent implementation of splitmix64 seeding, xoshiro256**, Lemire's
// bounded integers and the 24-bit float; a change here breaks every recorded replay.
TEST(Random, SequenceFromASeedIsPinned) {
    engine::Random raw(1);
    EXPECT_EQ(raw.NextU64(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(raw.NextU64(), 0x853b559647364ceaull);
    EXPECT_EQ(raw.NextU64(), 0x92f89756082a4514ull);

    engine::Random ints(42);
    std::vector<int> drawn;
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(ints.Range(0, 100));
    }
    EXPECT_EQ(drawn, (std::vector<int>{8, 37, 68, 92, 99, 76, 71, 85, 76, 58}));

    engine::Random shifted(42);
    drawn.clear();
    for (int i = 0; i < 8; ++i) {
        drawn.push_back(shifted.Range(-3, 4));
    }
    EXPECT_EQ(drawn, (std::vector<int>{-3, -1, 1, 3, 3, 2, 2, 2}));

    engine::Random floats(7);
    constexpr float kMax = 16777215.f; // 2^24 - 1
    for (float bits : {11753722.f, 4676669.f, 14086611.f, 16460088.f, 16623876.f}) {
        EXPECT_EQ(floats.Value(), bits / kMax);
    }
}

TEST(Random, BoundsHoldAtTheEdgesOfInt) {
    struct Case {
        int min, max;
    };
    for (Case c :
         {Case{0, 1}, Case{-1, 0}, Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
          Case{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}}) {
        engine::Random rng(3);
        for (int i = 0; i < 200; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    engine::Random rng(3);
    EXPECT_EQ(rng.Range(4, 2), 4); // an empty range answers its lower end
    EXPECT_EQ(rng.Below(0), 0u);
}

} // namespace
