#pragma once
// Calendar time with microsecond precision. The zero value is 0001-01-01 00:00:00, the "no time"
// that saved time stamps fall back to. A DateTime carries no zone: the Clock says whether it is
// UTC or local.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    int64_t us = 0;

    static constexpr TimeSpan FromMicroseconds(int64_t v) { return {v}; }
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

    double TotalSeconds() const { return static_cast<double>(us) / 1e6; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    // Components as C# TimeSpan gives them (truncated, carrying the sign).
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;

    constexpr TimeSpan operator+(TimeSpan o) const { return {us + o.us}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {us - o.us}; }
    constexpr TimeSpan operator-() const { return {-us}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    constexpr DateTime() = default;
    // Out-of-range fields give the zero date-time.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static DateTime FromUnixSeconds(int64_t seconds);
    static constexpr DateTime FromMicroseconds(int64_t sinceYearOne) {
        DateTime d;
        d.us_ = sinceYearOne;
        return d;
    }

    int64_t Microseconds() const { return us_; }
    int64_t ToUnixSeconds() const;
    bool IsZero() const { return us_ == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const; // 0 = Sunday
    int DayOfYear() const; // 1-based
    DateTime Date() const; // the same day at 00:00

    DateTime Add(TimeSpan t) const { return FromMicroseconds(us_ + t.us); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }

    TimeSpan operator-(const DateTime& o) const { return {us_ - o.us_}; }
    DateTime operator+(TimeSpan t) const { return Add(t); }
    DateTime operator-(TimeSpan t) const { return Add(-t); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Formats with a .NET-style custom pattern; supports yyyy, MM, dd, HH, mm, ss, fff, fffffff and
    // literal characters. Invariant culture.
    std::string Format(std::string_view pattern) const;
    // Parses text that matches the pattern exactly (same tokens as Format); nullopt otherwise.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    // ISO 8601 round trip: "2026-12-23T07:54:03.0000000Z" (the Z is written for UTC values).
    std::string ToIso8601(bool utc = true) const;
    static std::optional<DateTime> FromIso8601(std::string_view text);

private:
    int64_t us_ = 0; // microseconds since 0001-01-01 00:00:00
};

} // namespace engine
