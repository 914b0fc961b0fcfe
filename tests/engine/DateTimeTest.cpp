/*
 * Checks engine::DateTime and TimeSpan against fixed tables. A DateTime counts microseconds from
 * 0001-01-01, so calendar fields, Unix seconds, pattern text and ISO 8601 text are views of one
 * number, and the tests compare these views with each other. Bad input shows up in two ways:
 * FromCivil returns the zero value, while ParseExact and FromIso8601 return an empty optional.
 * Expected values are mostly built with FromCivil, so the civil field tests have to hold before
 * failures in the later ones mean much.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::TimeSpan;

// 24 * 3600 * 1,000,000. It turns the day column of the table into the unit that Microseconds()
// returns.
constexpr int64_t kUsPerDay = 86'400'000'000;

// One instant with the values it must break down into. Day 0 is a Monday and Monday is 1, so
// dayOfWeek follows from days: 719162 leaves 3 when divided by 7, which makes 1970-01-01 day 1 + 3
// = 4, a Thursday.
struct CivilCase {
    int y, mo, d, h, mi, s, ms;
    int64_t days; // days since 0001-01-01
    int dayOfWeek;
    // Counts from 1, so 29 February is 31 + 29 = 60 and 31 December of a leap year is 366.
    int dayOfYear;
};

TEST(DateTimeTest, CivilFieldsRoundTrip) {
    const CivilCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 719162, 4, 1},
        {2000, 1, 1, 12, 30, 15, 250, 730119, 6, 1},
        {2024, 2, 29, 23, 59, 59, 999, 738944, 4, 60},
        {2026, 12, 23, 7, 54, 3, 0, 739972, 3, 357},
        {2024, 12, 31, 0, 0, 0, 0, 739250, 2, 366},
        {9999, 12, 31, 23, 59, 59, 999, 3652058, 5, 365},
    };
    for (const CivilCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        // Date() drops the time of day, so the 12:30:15.250 row still has to give exactly 730119
        // whole days.
        EXPECT_EQ(t.Date().Microseconds(), c.days * kUsPerDay);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    }
}

// A default DateTime and 1 January of year 1 are the same value, so IsZero() cannot tell an unset
// time from that real date.
TEST(DateTimeTest, YearOneIsTheZeroValue) {
    const DateTime zero;
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1), zero);
    EXPECT_EQ(zero.Year(), 1);
    EXPECT_EQ(zero.DayOfWeek(), 1); // a Monday
    EXPECT_EQ(zero.Format("MM/dd/yyyy HH:mm"), "01/01/0001 00:00");
}

// A field out of range is refused, not carried over: 31 April does not become 1 May. 1900 and 2100
// divide by 100 but not by 400, so they have no 29 February.
TEST(DateTimeTest, OutOfRangeFieldsGiveZero) {
    const int bad[][7] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2100, 2, 29, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2026, 13, 1, 0, 0, 0, 0},
        {2026, 4, 31, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
    };
    for (const auto& f : bad) {
        EXPECT_TRUE(DateTime::FromCivil(f[0], f[1], f[2], f[3], f[4], f[5], f[6]).IsZero())
            << f[0] << "-" << f[1] << "-" << f[2] << " " << f[3] << ":" << f[4] << ":" << f[5] << "." << f[6];
    }
    // 2000 divides by 400 and is a leap year. Without this check, code that refused 29 February in
    // every century year would still pass.
    EXPECT_FALSE(DateTime::FromCivil(2000, 2, 29).IsZero());
}

TEST(DateTimeTest, DaysRollOverMonthsAndLeapYears) {
    const struct {
        DateTime from;
        DateTime next;
    } cases[] = {
        {DateTime::FromCivil(2024, 2, 28), DateTime::FromCivil(2024, 2, 29)},
        {DateTime::FromCivil(2023, 2, 28), DateTime::FromCivil(2023, 3, 1)},
        {DateTime::FromCivil(2100, 2, 28), DateTime::FromCivil(2100, 3, 1)},
        {DateTime::FromCivil(2000, 2, 28), DateTime::FromCivil(2000, 2, 29)},
        {DateTime::FromCivil(2026, 12, 31, 23, 30), DateTime::FromCivil(2027, 1, 1, 23, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.AddDays(1), c.next) << c.from.ToIso8601();
        // A day is a fixed 24 hours with no zone or daylight saving involved, so the exact
        // comparison with 1.0 holds.
        EXPECT_EQ((c.next - c.from).TotalDays(), 1.0);
    }
}

TEST(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ToUnixSeconds(), 0);
    // 2026-12-23 is day 739972, which is 20810 days after 1970-01-01. 20810 * 86400 + 28443
    // seconds for 07:54:03 gives 1798012443.
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23, 7, 54, 3).ToUnixSeconds(), 1798012443);
    EXPECT_EQ(DateTime::FromUnixSeconds(1798012443), DateTime::FromCivil(2026, 12, 23, 7, 54, 3));
    // Before 1970 the seconds floor, not truncate.
    EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
}

TEST(DateTimeTest, FormatPatterns) {
    // The fraction is 0.120345 s. Seven f digits print 1203450, where the last digit is 0 because
    // the value holds whole microseconds. Month, day, hour, minute and second all have one digit,
    // so padded and unpadded fields give different text.
    const DateTime t = DateTime::FromCivil(2026, 3, 5, 7, 4, 9, 120).Add(TimeSpan::FromMicroseconds(345));
    const struct {
        // Quotes and backslashes make letters literal. In the last row the d, t and h outside the
        // fields would otherwise be read as pattern letters.
        const char* pattern;
        const char* text;
    } cases[] = {
        {"MM/dd/yyyy HH:mm", "03/05/2026 07:04"},
        {"MM/dd/yyyy HH:mm:ss", "03/05/2026 07:04:09"},
        {"yyyy-MM-ddTHH:mm:ss.fff", "2026-03-05T07:04:09.120"},
        {"ss.fffffff", "09.1203450"},
        {"ss.FFFF", "09.1203"},
        {"M/d/yy h:mm tt", "3/5/26 7:04 AM"},
        {"ddd, MMM d", "Thu, Mar 5"},
        {"dddd d MMMM", "Thursday 5 March"},
        {"'day' d \\a\\t H\\h", "day 5 at 7h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.Format(c.pattern), c.text) << c.pattern;
    }
    // The 12-hour clock has no hour 0: 19:00 prints as 07 PM and midnight as 12 AM.
    const DateTime evening = DateTime::FromCivil(2026, 3, 5, 19, 0, 0);
    EXPECT_EQ(evening.Format("hh tt"), "07 PM");
    EXPECT_EQ(DateTime::FromCivil(2026, 3, 5, 0, 0, 0).Format("h tt"), "12 AM");
    // A zero trimmed fraction takes its decimal point with it.
    EXPECT_EQ(evening.Format("HH:mm:ss.FFF"), "19:00:00");
}

// Padded fields need both digits, and the whole text must be used up. Two-digit years land in
// different centuries: 26 gives 2026 and 99 gives 1999. Year 1 parses to a present value that is
// zero, so callers must test the optional and not IsZero().
TEST(DateTimeTest, ParseExactAcceptsOnlyExactText) {
    const struct {
        const char* text;
        const char* pattern;
        std::optional<DateTime> expected;
    } cases[] = {
        {"12/23/2026 07:54", "MM/dd/yyyy HH:mm", DateTime::FromCivil(2026, 12, 23, 7, 54)},
        {"12/23/2026 07:54:03", "MM/dd/yyyy HH:mm:ss", DateTime::FromCivil(2026, 12, 23, 7, 54, 3)},
        {"02/29/2024 00:00", "MM/dd/yyyy HH:mm", DateTime::FromCivil(2024, 2, 29)},
        {"01/01/0001 00:00", "MM/dd/yyyy HH:mm", DateTime{}},
        {"3/5/26 7:04 PM", "M/d/yy h:mm tt", DateTime::FromCivil(2026, 3, 5, 19, 4)},
        {"12/5/99 12:00 am", "M/d/yy h:mm tt", DateTime::FromCivil(1999, 12, 5, 0, 0)},
        {"2026-03-05 07:04:09.120", "yyyy-MM-dd HH:mm:ss.fff", DateTime::FromCivil(2026, 3, 5, 7, 4, 9, 120)},
        {"Thu, Mar 5 2026", "ddd, MMM d yyyy", DateTime::FromCivil(2026, 3, 5)},
        // Trailing, missing or extra characters.
        {"12/23/2026 07:54:03", "MM/dd/yyyy HH:mm", std::nullopt},
        {"12/23/2026 07:5", "MM/dd/yyyy HH:mm", std::nullopt},
        {"12/23/2026 7:54", "MM/dd/yyyy HH:mm", std::nullopt},
        {" 12/23/2026 07:54", "MM/dd/yyyy HH:mm", std::nullopt},
        {"12-23-2026 07:54", "MM/dd/yyyy HH:mm", std::nullopt},
        {"", "MM/dd/yyyy HH:mm", std::nullopt},
        // Fields out of range.
        {"02/29/2023 00:00", "MM/dd/yyyy HH:mm", std::nullopt},
        {"13/01/2026 00:00", "MM/dd/yyyy HH:mm", std::nullopt},
        {"00/10/2026 00:00", "MM/dd/yyyy HH:mm", std::nullopt},
        {"04/31/2026 00:00", "MM/dd/yyyy HH:mm", std::nullopt},
        {"01/01/0000 00:00", "MM/dd/yyyy HH:mm", std::nullopt},
        {"01/01/2026 24:00", "MM/dd/yyyy HH:mm", std::nullopt},
        {"01/01/2026 23:60", "MM/dd/yyyy HH:mm", std::nullopt},
        {"01/01/2026 13:00 PM", "MM/dd/yyyy HH:mm tt", std::nullopt},
        {"ab/cd/efgh ij:kl", "MM/dd/yyyy HH:mm", std::nullopt},
        // The named day must be the date's.
        {"Fri, Mar 5 2026", "ddd, MMM d yyyy", std::nullopt},
        // Patterns that cannot be read.
        {"2026", "'yyyy", std::nullopt},
        {"2026 +01", "yyyy zz", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with \"" << c.pattern << '"');
        const auto parsed = DateTime::ParseExact(c.text, c.pattern);
        // Stops the test on a mismatch. After it, a parsed value implies an expected one, which
        // makes both dereferences below valid.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}

TEST(DateTimeTest, FormatThenParseRoundTrips) {
    const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58);
    for (const char* pattern :
         {"MM/dd/yyyy HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.fffffff", "dddd, MMMM d yyyy hh:mm:ss tt"}) {
        // The left side is an optional, and an empty one never equals t, so a failed parse fails
        // here as well. The last pattern has to turn 11 PM back into 23 and match the day name
        // with the date.
        EXPECT_EQ(DateTime::ParseExact(t.Format(pattern), pattern), t) << pattern;
    }
    // Minutes precision drops the seconds.
    EXPECT_EQ(DateTime::ParseExact(t.Format("MM/dd/yyyy HH:mm"), "MM/dd/yyyy HH:mm"),
              DateTime::FromCivil(2024, 2, 29, 23, 59));
}

TEST(DateTimeTest, Iso8601RoundTrip) {
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 7, 54, 3);
    EXPECT_EQ(t.ToIso8601(), "2026-12-23T07:54:03.0000000Z");
    // Passing false leaves off the Z. Text without a zone is read back as UTC, so both forms
    // return the same instant.
    EXPECT_EQ(t.ToIso8601(false), "2026-12-23T07:54:03.0000000");
    const DateTime precise = t + TimeSpan::FromMicroseconds(123456);
    EXPECT_EQ(precise.ToIso8601(), "2026-12-23T07:54:03.1234560Z");
    EXPECT_EQ(DateTime::FromIso8601(precise.ToIso8601()), precise);
    EXPECT_EQ(DateTime::FromIso8601(precise.ToIso8601(false)), precise);
    EXPECT_EQ(DateTime::FromIso8601(DateTime{}.ToIso8601()), DateTime{});
}

TEST(DateTimeTest, Iso8601Parsing) {
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 7, 54, 3);
    const struct {
        const char* text;
        std::optional<DateTime> expected;
    } cases[] = {
        {"2026-12-23T07:54:03", t},
        {"2026-12-23T07:54:03Z", t},
        {"2026-12-23T07:54:03+00:00", t},
        {"2026-12-23T07:54:03.5Z", t + TimeSpan::FromMicroseconds(500000)},
        {"2026-12-23T07:54:03.123", t + TimeSpan::FromMicroseconds(123000)},
        {"2026-12-23T07:54:03.1234567+00:00", t + TimeSpan::FromMicroseconds(123456)},
        // Other offsets name the same instant in UTC.
        {"2026-12-23T09:54:03+02:00", t},
        {"2026-12-23T02:24:03-05:30", t},
        {"2026-12-23T07:54:03.12345678Z", std::nullopt},
        {"2026-12-23T07:54:03.Z", std::nullopt},
        {"2026-12-23 07:54:03Z", std::nullopt},
        {"2026-12-23T07:54Z", std::nullopt},
        {"2026-02-30T07:54:03Z", std::nullopt},
        {"2026-12-23T07:54:03ZZ", std::nullopt},
        {"2026-12-23T07:54:03+0000", std::nullopt},
        {"2026-12-23T07:54:03 ", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt}, // before year one in UTC
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::FromIso8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}

TEST(DateTimeTest, TimeSpanComponentsTruncateWithSign) {
    // 1LL makes the arithmetic 64-bit; the result, 93,784,900,000, does not fit in 32 bits.
    const int64_t us = ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1'000'000) + 900'000; // 1d 02:03:04.9
    const struct {
        TimeSpan span;
        int days, hours, minutes, seconds;
    } cases[] = {
        {TimeSpan::FromMicroseconds(us), 1, 2, 3, 4},      {TimeSpan::FromMicroseconds(-us), -1, -2, -3, -4},
        {TimeSpan::FromMicroseconds(999'999), 0, 0, 0, 0}, {TimeSpan::FromHours(47.99), 1, 23, 59, 24},
        {TimeSpan::FromMinutes(-90), 0, -1, -30, 0},
    };
    // Each component is what remains after the larger ones and carries the span's sign: -90
    // minutes is 0 days, -1 hour and -30 minutes. 47.99 hours is 47 hours and 59.4 minutes, hence
    // 1 day 23:59:24.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span.us);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
    }
    EXPECT_DOUBLE_EQ(TimeSpan::FromMicroseconds(us).TotalHours(), 26.0 + 3.0 / 60 + 4.9 / 3600);
}

TEST(DateTimeTest, TimeSpanFromFractionsRoundsToMicroseconds) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).us, 100'000);
    // -0.6 microseconds rounds to -1, where truncation would give 0.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.000'000'6).us, -1);
    EXPECT_EQ(TimeSpan::FromDays(1.5).us, 36LL * 3600 * 1'000'000);
    // Converting NaN or a too large double to an integer is undefined in C++, so these inputs need
    // results of their own: 0 for NaN and the largest span for 1e300.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()).us, 0);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).us, std::numeric_limits<int64_t>::max());
}

} // namespace
