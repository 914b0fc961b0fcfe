/*
 * Turns a duration into text in three steps: ToSpan rounds and clamps the seconds, Split takes
 * days, hours, minutes and seconds out of the span, and a formatter chooses units and padding. The
 * overloads that take a span join at Split. Postfixes come from a list kept per engine and read at
 * the time of the call, so a new list shows in the next text made.
 */
#include "core/TimerFormat.h"

#include "engine/Engine.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Lumo {

namespace {
struct Postfixes {
    std::vector<std::string> Ids = {"d", "h", "m", "s"};
};
} // namespace

std::vector<std::string>& TimerFormat::TimeIds() {
    return engine::PerEngine<Postfixes>().Ids;
}

namespace {

// The values are indices into a postfix list, so their order must match the order of its entries.
enum Unit : size_t { Day = 0, Hour = 1, Minute = 2, Second = 3 };

struct Parts {
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
};

// Seconds become whole milliseconds first (halves to even, as every rounding here), so 59.9996 s
// reads as a minute.
engine::TimeSpan ToSpan(double Seconds) {
    // Largest count of milliseconds that can still be multiplied by 1000 below without overflowing
    // int64_t.
    constexpr double MaxMs = static_cast<double>(std::numeric_limits<int64_t>::max() / 1000 - 1);
    if (!std::isfinite(Seconds)) {
        // A clock cannot show NaN or infinity; show nothing rather than garbage.
        return {};
    }
    // 59.9994 s is 59999.4 and becomes 59999 ms, while 59.9996 s becomes 60000 ms.
    double Ms = std::nearbyint(Seconds * 1000.0);
    Ms = std::fmax(-MaxMs, std::fmin(MaxMs, Ms));
    return engine::TimeSpan::FromMicroseconds(static_cast<int64_t>(Ms) * 1000);
}

Parts Split(engine::TimeSpan Span) {
    return {Span.Days(), Span.Hours(), Span.Minutes(), Span.Seconds()};
}

// At least two digits; a negative number keeps its sign in front ("-05").
std::string D2(int Value) {
    const bool bNegative = Value < 0;
    // Widened before the sign is turned, since negating the smallest int would overflow.
    std::string Digits = std::to_string(bNegative ? -static_cast<int64_t>(Value) : Value);
    if (Digits.size() < 2) {
        Digits.insert(0, 2 - Digits.size(), '0');
    }
    return bNegative ? "-" + Digits : Digits;
}

// A postfix list may be shorter than four entries; a missing postfix is empty.
const std::string& Postfix(const std::vector<std::string>& Postfixes, Unit U) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string Empty;
    return U < Postfixes.size() ? Postfixes[U] : Empty;
}

// Starts at the largest unit above zero, with minutes as the lowest start, and adds the unit below
// it. 90061 s splits into 1 day, 1 hour, 1 minute and 1 second and gives "1d 1h", or "01d 01h"
// with padding; the smaller units are cut, not rounded.
std::string Short(const Parts& P, const std::vector<std::string>& Ids, bool bPad) {
    auto Num = [bPad](int V) { return bPad ? D2(V) : std::to_string(V); };
    auto Two = [&](int A, Unit UA, int B, Unit UB) {
        return Num(A) + Postfix(Ids, UA) + " " + Num(B) + Postfix(Ids, UB);
    };
    if (P.Days > 0) {
        return Two(P.Days, Day, P.Hours, Hour);
    }
    if (P.Hours > 0) {
        return Two(P.Hours, Hour, P.Minutes, Minute);
    }
    return Two(P.Minutes, Minute, P.Seconds, Second);
}

// Hours and minutes stay even at zero; the days go in front when above zero.
std::string Long(const Parts& P, const std::vector<std::string>& Ids) {
    std::string Text = D2(P.Hours) + Postfix(Ids, Hour) + " " + D2(P.Minutes) + Postfix(Ids, Minute) + " " +
                       D2(P.Seconds) + Postfix(Ids, Second);
    if (P.Days > 0) {
        Text = D2(P.Days) + Postfix(Ids, Day) + " " + Text;
    }
    return Text;
}

} // namespace

std::string TimerFormat::OneDigitTime(double Seconds) {
    const Parts P = Split(ToSpan(Seconds));
    if (P.Days != 0) {
        return std::to_string(P.Days) + Postfix(TimeIds(), Day);
    }
    if (P.Hours != 0) {
        return std::to_string(P.Hours) + Postfix(TimeIds(), Hour);
    }
    if (P.Minutes != 0) {
        return std::to_string(P.Minutes) + Postfix(TimeIds(), Minute);
    }
    return std::to_string(P.Seconds) + Postfix(TimeIds(), Second);
}

std::string TimerFormat::ShortTime_ZeroesFree(double Seconds) {
    return Short(Split(ToSpan(Seconds)), TimeIds(), false);
}

std::string TimerFormat::ShortTime(double seconds) {
    return ShortTime(ToSpan(seconds), TimeIds());
}

std::string TimerFormat::ShortTime(engine::TimeSpan sec, const std::vector<std::string>& timePostfixes) {
    return Short(Split(sec), timePostfixes, true);
}

std::string TimerFormat::LongTime(double seconds) {
    return LongTime(ToSpan(seconds), TimeIds());
}

std::string TimerFormat::LongTime(engine::TimeSpan sec, const std::vector<std::string>& timePostfixes) {
    return Long(Split(sec), timePostfixes);
}

// Leading days and hours are left out when zero, but minutes stay: 3605 s gives "01:00:05" and 59
// s gives "00:59".
std::string TimerFormat::TimeWithoutLocale(double seconds) {
    const Parts P = Split(ToSpan(seconds));
    if (P.Days > 0) {
        return D2(P.Days) + ":" + D2(P.Hours) + ":" + D2(P.Minutes) + ":" + D2(P.Seconds);
    }
    if (P.Hours > 0) {
        return D2(P.Hours) + ":" + D2(P.Minutes) + ":" + D2(P.Seconds);
    }
    return D2(P.Minutes) + ":" + D2(P.Seconds);
}

void TimerFormat::SetTimePostfixes(const std::vector<std::string>& newTimeIds) {
    // Entries past the fourth are stored too, but the formatters here do not read them.
    if (newTimeIds.size() > 3) {
        TimeIds() = newTimeIds;
    }
}

// "d,h,m,s" gives four pieces and is accepted; "d,h" gives two and changes nothing. Empty text
// gives one empty piece and is refused as well. Spaces around a comma stay in the pieces.
void TimerFormat::SetTimePostfixesFromText(std::string_view localizedFormat) {
    std::vector<std::string> Pieces;
    size_t Start = 0;
    while (true) {
        const size_t Comma = localizedFormat.find(',', Start);
        Pieces.emplace_back(
            localizedFormat.substr(Start, Comma == std::string_view::npos ? Comma : Comma - Start));
        if (Comma == std::string_view::npos) {
            break;
        }
        Start = Comma + 1;
    }
    SetTimePostfixes(Pieces);
}

} // namespace Lumo
