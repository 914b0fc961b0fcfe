/*
 * Runs the duration formatters over one table and checks the postfix list they share. That list is
 * static state behind TimeIds(): the overloads taking plain seconds read it, while the TimeSpan
 * overloads tested here get theirs from the caller. Because a change would leak into later tests,
 * the fixture restores the four defaults before and after each one.
 */
#include "core/TimerFormat.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lumo::TimerFormat;

class TimerFormatTest : public testing::Test {
protected:
    // Postfixes are picked by position, largest unit first: days, hours, minutes, seconds.
    void SetUp() override { TimerFormat::TimeIds() = {"d", "h", "m", "s"}; }
    void TearDown() override { TimerFormat::TimeIds() = {"d", "h", "m", "s"}; }
};

struct Case {
    double Seconds;
    const char* OneDigit;
    const char* ZeroesFree;
    const char* Short;
    const char* Long;
    const char* Clock;
};

TEST_F(TimerFormatTest, EveryFormatOverATableOfDurations) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The short forms keep two neighbouring
    // units, starting no lower than minutes: 3700 loses its 40 seconds, while 59 still shows
    // "00m".
    const std::vector<Case> Cases = {
        {3700, "1h", "1h 1m", "01h 01m", "01h 01m 40s", "01:01:40"},
        {65, "1m", "1m 5s", "01m 05s", "00h 01m 05s", "01:05"},
        {90061, "1d", "1d 1h", "01d 01h", "01d 01h 01m 01s", "01:01:01:01"},
        {0, "0s", "0m 0s", "00m 00s", "00h 00m 00s", "00:00"},
        {5, "5s", "0m 5s", "00m 05s", "00h 00m 05s", "00:05"},
        {59, "59s", "0m 59s", "00m 59s", "00h 00m 59s", "00:59"},
        {3600, "1h", "1h 0m", "01h 00m", "01h 00m 00s", "01:00:00"},
        {86400, "1d", "1d 0h", "01d 00h", "01d 00h 00m 00s", "01:00:00:00"},
        {100 * 86400.0, "100d", "100d 0h", "100d 00h", "100d 00h 00m 00s", "100:00:00:00"},
        // Whole milliseconds first: just under a minute rounds up to it, a fraction of a second is cut.
        {59.9996, "1m", "1m 0s", "01m 00s", "00h 01m 00s", "01:00"},
        {59.4, "59s", "0m 59s", "00m 59s", "00h 00m 59s", "00:59"},
    };
    for (const Case& C : Cases) {
        // All rows share the same checks, so the trace tells which duration failed.
        SCOPED_TRACE(C.Seconds);
        EXPECT_EQ(TimerFormat::OneDigitTime(C.Seconds), C.OneDigit);
        EXPECT_EQ(TimerFormat::ShortTime_ZeroesFree(C.Seconds), C.ZeroesFree);
        EXPECT_EQ(TimerFormat::ShortTime(C.Seconds), C.Short);
        EXPECT_EQ(TimerFormat::LongTime(C.Seconds), C.Long);
        EXPECT_EQ(TimerFormat::TimeWithoutLocale(C.Seconds), C.Clock);
    }
}

TEST_F(TimerFormatTest, SpanOverloadsTakeTheGivenPostfixes) {
    const std::vector<std::string> Ids = {"D", "H", "M", "S"};
    // 65 seconds is 1 minute 5 seconds, so only the third and fourth entries appear.
    EXPECT_EQ(TimerFormat::ShortTime(engine::TimeSpan::FromSeconds(65), Ids), "01M 05S");
    EXPECT_EQ(TimerFormat::LongTime(engine::TimeSpan::FromSeconds(90061), Ids), "01D 01H 01M 01S");
    // A short list leaves the missing postfixes empty instead of failing.
    EXPECT_EQ(TimerFormat::ShortTime(engine::TimeSpan::FromSeconds(65), {"d"}), "01 05");
}

TEST_F(TimerFormatTest, PostfixesChangeOnlyWithMoreThanThreeParts) {
    TimerFormat::SetTimePostfixes({"a", "b", "c"});
    EXPECT_EQ(TimerFormat::ShortTime(65), "01m 05s");

    TimerFormat::SetTimePostfixesFromText("д,ч,м,с,extra");
    EXPECT_EQ(TimerFormat::ShortTime(65), "01м 05с");
    EXPECT_EQ(TimerFormat::OneDigitTime(90061), "1д");

    TimerFormat::SetTimePostfixesFromText("x,y,z");
    // A list that is too short leaves the previous one in force; it does not bring back the
    // defaults.
    EXPECT_EQ(TimerFormat::ShortTime(65), "01м 05с");
}

TEST_F(TimerFormatTest, NonFiniteDurationsShowZero) {
    // NaN and infinity have no integer value to split into units, so they need an answer of their
    // own.
    EXPECT_EQ(TimerFormat::ShortTime(std::numeric_limits<double>::quiet_NaN()), "00m 00s");
    EXPECT_EQ(TimerFormat::TimeWithoutLocale(std::numeric_limits<double>::infinity()), "00:00");
}

} // namespace
