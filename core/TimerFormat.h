#pragma once
// Duration texts for countdowns and clocks. Every number is followed by its unit postfix (days,
// hours, minutes, seconds), which the language change replaces with the localized ones.

#include "engine/time/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

class TimerFormat {
public:
    TimerFormat() = delete;

    // Unit postfixes for days, hours, minutes and seconds, in that order; the current engine's (each
    // run localizes its own).
    static std::vector<std::string>& TimeIds();

    // The first non-zero of days, hours, minutes, else seconds: "1h", "1m", "0s".
    static std::string OneDigitTime(double Seconds);
    // Two units without padding: "1d 1h", "1h 0m", "1m 5s".
    static std::string ShortTime_ZeroesFree(double Seconds);
    // Two units, numbers padded to two digits: "01d 01h", "01h 00m", "00m 59s".
    static std::string ShortTime(double seconds);
    static std::string ShortTime(engine::TimeSpan sec, const std::vector<std::string>& timePostfixes);
    // Four units when there are days, else three: "01d 01h 01m 01s", "00h 01m 05s".
    static std::string LongTime(double seconds);
    static std::string LongTime(engine::TimeSpan sec, const std::vector<std::string>& timePostfixes);
    // A clock without postfixes: "01:01:01:01", "01:01:40", "01:05".
    static std::string TimeWithoutLocale(double seconds);

    // Replaces TimeIds only with more than three postfixes; otherwise keeps the current ones.
    static void SetTimePostfixes(const std::vector<std::string>& newTimeIds);
    // The localized "SID_TIME_FORMAT" text split at ",", handed to SetTimePostfixes.
    static void SetTimePostfixesFromText(std::string_view localizedFormat);
};

} // namespace Lumo
