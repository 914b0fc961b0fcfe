/*
 * Checks the arithmetic, text and JSON forms of BigNum, then the store that keeps amounts by UID.
 * Amounts are mostly written as decimal strings because many exceed 64 bits. The store tests also
 * record each change event, so they cover what listeners are told as well as what is stored.
 */
#include "items/BigNum.h"

#include "engine/core/Log.h"
#include "items/BigNumStore.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

using Lumo::BigNum;
using Lumo::BigNumStore;
using nlohmann::ordered_json;

namespace {
// The mpz_class constructor throws on malformed digits and picks the base from the prefix, so a
// leading zero would mean octal.
BigNum Num(const char* UID, const char* Amount) {
    return BigNum(UID, mpz_class(Amount));
}
} // namespace

TEST(BigNum, ApplyCoef) {
    struct Case {
        const char* Amount;
        float Coef;
        const char* Expected;
    };
    // The results fit a coefficient first rounded to whole hundredths: 7 x 1.5 is 7 * 150 / 100 =
    // 1050 / 100, cut to 10. The last row shows that the amount itself never passes through a
    // float, which would lose digits.
    const Case Cases[] = {
        {"7", 1.5f, "10"},     // 10.5 truncated
        {"-7", 1.5f, "-10"},   // truncation towards zero, not floor
        {"7", 1.0f, "7"},      // exactly 1 changes nothing
        {"100", 0.125f, "12"}, // 12.5 -> 12 (ties to even)
        {"100", 0.135f, "14"}, // 13.5 -> 14 (ties to even)
        {"100", 0.0f, "0"},
        {"100", -2.0f, "-200"},
        {"123456789012345678901234567890", 2.0f, "246913578024691357802469135780"},
    };
    for (const auto& C : Cases) {
        BigNum N = Num("GOLD", C.Amount);
        N.ApplyCoef(C.Coef);
        EXPECT_EQ(N.Amount.get_str(), C.Expected) << C.Amount << " x " << C.Coef;
    }
}

TEST(BigNum, HugeOrNonFiniteCoefIsSafe) {
    BigNum N = Num("GOLD", "3");
    // Coef x 100 = 1e10 is past the int range and exact in float.
    N.ApplyCoef(1.0e8f);
    EXPECT_EQ(N.Amount, mpz_class("300000000"));
    // Capture starts after the finite call, so the single warning belongs to infinity, which must
    // leave the amount as it was.
    engine::LogCapture Log;
    N.ApplyCoef(std::numeric_limits<float>::infinity());
    EXPECT_EQ(N.Amount, mpz_class("300000000"));
    EXPECT_EQ(Log.CountAt(engine::LogLevel::Warning), 1u);
}

TEST(BigNum, TextAndJson) {
    const BigNum N = Num("GOLD", "-98765432109876543210");
    EXPECT_EQ(N.ToString(), "BigNum [ GOLD , -98765432109876543210 ]");
    const ordered_json J = N;
    EXPECT_EQ(J.dump(), R"({"UID":"GOLD","Amount":"-98765432109876543210"})");
    EXPECT_EQ(J.get<BigNum>(), N);
    EXPECT_EQ(ordered_json::parse(R"({"UID":"A","Amount":42})").get<BigNum>(), Num("A", "42"));
    // This is the largest unsigned 64-bit value, so reading it as a signed integer would fail
    // here.
    EXPECT_EQ(ordered_json::parse(R"({"UID":"A","Amount":18446744073709551615})").get<BigNum>(),
              Num("A", "18446744073709551615"));
    EXPECT_EQ(ordered_json::parse(R"({"UID":"A"})").get<BigNum>(), Num("A", "0"));
    for (const char* Bad :
         {R"({"Amount":"12x"})", R"({"Amount":""})", R"({"Amount":1.5})", R"({"Amount":[]})"}) {
        // The failure must be a JSON exception; std::invalid_argument escaping from mpz_class
        // would not satisfy this check.
        EXPECT_THROW(ordered_json::parse(Bad).get<BigNum>(), ordered_json::exception) << Bad;
    }
}

class BigNumStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both values are copied into Events, so later changes to the store do not alter what was
        // recorded.
        Sub = Store.EventOnBigNumChange.Add([this](const BigNum& Current, const BigNum& Delta) {
            Events.push_back({Current, Delta});
        });
    }
    BigNumStore Store;
    std::vector<std::pair<BigNum, BigNum>> Events;
    engine::Connection Sub;
};

TEST_F(BigNumStoreTest, AddGetHas) {
    EXPECT_EQ(Store.Get("GOLD"), Num("GOLD", "0"));
    // Get answers zero for an unknown UID without creating an entry.
    EXPECT_TRUE(Store.BigData.empty());
    EXPECT_FALSE(Store.Add(Num("", "5")));
    EXPECT_TRUE(Store.Add(Num("GOLD", "5")));
    EXPECT_TRUE(Store.Add(Num("GOLD", "99999999999999999999")));
    EXPECT_EQ(Store.Get("GOLD").Amount, mpz_class("100000000000000000004"));
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[1].first.Amount, mpz_class("100000000000000000004"));
    EXPECT_EQ(Events[1].second, Num("GOLD", "99999999999999999999"));
    EXPECT_TRUE(Store.Has(Num("GOLD", "100000000000000000004")));
    EXPECT_FALSE(Store.Has(Num("GOLD", "100000000000000000005")));
    // An unknown UID fails even for an amount of zero, so Has is not just a comparison with Get.
    EXPECT_FALSE(Store.Has(Num("GEMS", "0")));
}

TEST_F(BigNumStoreTest, RemoveMayGoNegativeAndReportsUnknown) {
    engine::LogCapture Log;
    EXPECT_FALSE(Store.Remove(Num("GOLD", "1"))); // nothing stored yet
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Unable remove BigNum -> there is no such number!"), 1u);

    Store.Add(Num("GOLD", "3"));
    // Drops the event from Add, leaving only the removal to be counted.
    Events.clear();
    EXPECT_TRUE(Store.Remove(Num("GOLD", "5")));
    EXPECT_EQ(Store.Get("GOLD").Amount, -2);
    ASSERT_EQ(Events.size(), 1u);
    // The delta of a removal is the positive amount taken, 5, although the balance went from 3 to
    // -2. A listener cannot tell direction from its sign.
    EXPECT_EQ(Events[0].second, Num("GOLD", "5"));

    EXPECT_FALSE(Store.Remove(Num("GEMS", "1")));
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Unable remove BigNum -> there is no such number!"), 2u);
    EXPECT_FALSE(Store.Remove(Num("", "1")));
    EXPECT_EQ(Events.size(), 1u);
}

TEST_F(BigNumStoreTest, JsonRoundTrip) {
    Store.Add(Num("GOLD", "12345678901234567890123"));
    const ordered_json J = Store;
    EXPECT_EQ(J.dump(), R"({"BigData":{"GOLD":{"UID":"GOLD","Amount":"12345678901234567890123"}}})");
    EXPECT_EQ(J.get<BigNumStore>().BigData, Store.BigData);
}
