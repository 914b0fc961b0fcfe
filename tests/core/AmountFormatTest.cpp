// Counter amounts: exact while short, then shortened and rounded down, never more than owned.

#include "core/AmountFormat.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(AmountFormatTest, ShortAmountsStayExactLongOnesShortenRoundedDown) {
    const struct {
        int64_t amount;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {250, "250"},
        {99'999, "99999"},
        {100'000, "100.0K"},
        {999'999, "999.9K"},
        {1'000'000, "1.0M"},
        {12'345'678, "12.3M"},
        {1'000'000'250, "1.0B"},
        {2'147'483'647, "2.1B"},
        {-5, "-5"},
        {-1'500'000, "-1.5M"},
        {INT64_MAX, "9223372.0T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lumo::FormatAmount(c.amount), c.shown) << c.amount;
    }
}

} // namespace
