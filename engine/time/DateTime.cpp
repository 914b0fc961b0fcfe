/*
 * Converts between calendar fields, Unix seconds, text and one signed count of microseconds since
 * 0001-01-01. DaysFromCivil and CivilFromDays are inverses and carry the calendar arithmetic; the
 * getters and Format split the count into days and time of day with floor division. Tokenize turns
 * a pattern into tokens that both Format and ParseExact walk, so writing and reading share one
 * grammar. ParseExact collects optional fields through a Reader, checks them together, then builds
 * the value with FromCivil. The ISO 8601 functions sit on top of these two and handle the fraction
 * and zone suffix.
 */
#include "engine/time/DateTime.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

constexpr int64_t kUsPerSecond = 1'000'000;
constexpr int64_t kUsPerMinute = 60 * kUsPerSecond;
constexpr int64_t kUsPerHour = 60 * kUsPerMinute;
// The chain stays in int64_t because a day is 86,400,000,000 microseconds, which does not fit in
// 32 bits.
constexpr int64_t kUsPerDay = 24 * kUsPerHour;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochSeconds = 62'135'596'800;
// FromCivil and ParseExact enforce this year range. DateTime::Add does not, so the getters must
// also cope with counts outside it.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
// Two-digit years up to this year's last two digits land in this century, the rest in the one before.
constexpr int kTwoDigitYearMax = 2049;

// The order matters in both tables: the index is month - 1 here and the DayOfWeek number (0 =
// Sunday) below. Format indexes by it and Reader::Name returns it.
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Rounds toward negative infinity, where C++ division truncates toward zero. One microsecond
// before year one, FloorDiv(-1, kUsPerDay) is -1, the previous day, while plain division would
// give day 0.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
// For a positive b the result is in [0, b), so the time of day stays non-negative before year one:
// FloorMod(-1, kUsPerDay) is 86,399,999,999, the last microsecond of a day.
constexpr int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be in 1..12, since it indexes the table unchecked. FromCivil and ParseExact test
// the month earlier in the same || chain, so a bad month short-circuits before this call.
int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// Days since 0001-01-01 of a proleptic Gregorian date (the era arithmetic keeps it exact for any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end of a year, where it cannot shift later months.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // March becomes 0 and February 11. (153 * mp + 2) / 5 then gives the days before that month: 0
    // for March, 31 for April, 61 for May.
    const int64_t mp = (m + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe is 135,080 and the result is
    // 584,388 + 135,080 - 306 = 719,162 days. Times 86,400 that is kUnixEpochSeconds.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe counts from 0000-03-01; 0001-01-01 is 306 days later.
    return era * 146097 + doe - 306;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// Undoes DaysFromCivil step by step, with the same March-based year and 400-year eras of 146,097
// days. Any change to the offset or month formula in one must be mirrored in the other.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Removes the leap days before dividing by 365. The last term matters only on the final day of
    // an era: 146,096 - 100 + 4 is 146,000, which would give year 400; taking off 1 more keeps it
    // at 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {y, m, d};
}

// The last microsecond of 9999-12-31, found as the start of year 10000 minus one. DaysFromCivil
// does no range check of its own, so asking it for year 10000 works.
int64_t MaxMicroseconds() {
    return (DaysFromCivil(kMaxYear + 1, 1, 1)) * kUsPerDay - 1;
}

// ---- Custom patterns -------------------------------------------------------------------------------

enum class Field { Literal, Year, Month, Day, Hour24, Hour12, Minute, Second, Fraction, FractionTrim, AmPm };

// count is the length of the letter run and sets digit width or name form; literal is filled only
// for Field::Literal tokens, whose count stays 0.
struct Token {
    Field field = Field::Literal;
    int count = 0;
    std::string literal;
};

// i must be inside p. The result is then at least 1, so the loop in Tokenize moves forward on each
// letter run.
int RunLength(std::string_view p, size_t i) {
    size_t j = i;
    while (j < p.size() && p[j] == p[i]) {
        ++j;
    }
    return static_cast<int>(j - i);
}

// Neighbouring literal characters are joined into one token, whether they came from plain text,
// quotes or escapes.
void AddLiteral(std::vector<Token>& tokens, char c) {
    if (tokens.empty() || tokens.back().field != Field::Literal) {
        tokens.push_back({Field::Literal, 0, {}});
    }
    tokens.back().literal.push_back(c);
}

// Splits a pattern into fields and literal runs; nullopt for a pattern .NET would reject.
std::optional<std::vector<Token>> Tokenize(std::string_view p) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        const int n = RunLength(p, i);
        switch (c) {
        case 'y':
            tokens.push_back({Field::Year, n, {}});
            break;
        case 'M':
            tokens.push_back({Field::Month, n, {}});
            break;
        case 'd':
            tokens.push_back({Field::Day, n, {}});
            break;
        case 'H':
            // Runs longer than two letters mean the same as two for the hour, minute, second and
            // AM/PM fields. The count is capped, but i still advances by the full run at the
            // bottom of the loop.
            tokens.push_back({Field::Hour24, std::min(n, 2), {}});
            break;
        case 'h':
            tokens.push_back({Field::Hour12, std::min(n, 2), {}});
            break;
        case 'm':
            tokens.push_back({Field::Minute, std::min(n, 2), {}});
            break;
        case 's':
            tokens.push_back({Field::Second, std::min(n, 2), {}});
            break;
        case 'f':
        case 'F':
            // Seven digits are the finest unit supported, and the 7 - count exponents in Format
            // and ReadFraction rely on this limit to stay non-negative.
            if (n > 7) {
                return std::nullopt;
            }
            tokens.push_back({c == 'f' ? Field::Fraction : Field::FractionTrim, n, {}});
            break;
        case 't':
            tokens.push_back({Field::AmPm, std::min(n, 2), {}});
            break;
        case 'g':
        case 'K':
        case 'z':
            return std::nullopt; // era and zone fields: a DateTime here carries neither
        case '\'':
        case '"': {
            size_t j = i + 1;
            while (j < p.size() && p[j] != c) {
                // A backslash inside quotes takes the next character literally, so a quoted run
                // can contain its own quote mark.
                if (p[j] == '\\' && j + 1 < p.size()) {
                    ++j;
                }
                AddLiteral(tokens, p[j]);
                ++j;
            }
            if (j >= p.size()) {
                return std::nullopt; // unterminated quote
            }
            // Quotes, escapes, % and plain literals set i themselves and continue, which skips the
            // run-length step after the switch. Falling through to it would advance i twice.
            i = j + 1;
            continue;
        }
        case '\\':
            if (i + 1 >= p.size()) {
                return std::nullopt;
            }
            AddLiteral(tokens, p[i + 1]);
            i += 2;
            continue;
        case '%':
            // "%d" is the one-letter custom form of "d".
            if (i + 1 >= p.size() || p[i + 1] == '%') {
                return std::nullopt;
            }
            // Only the percent sign is consumed; the letter after it goes through its own case on
            // the next round.
            ++i;
            continue;
        default:
            AddLiteral(tokens, c);
            i += 1;
            continue;
        }
        i += static_cast<size_t>(n);
    }
    return tokens;
}

// Pads with zeros on the left and never cuts digits off. The sign is not counted in the width: -5
// with minDigits 2 gives "-05".
void AppendNumber(std::string& out, int64_t value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out.push_back('-');
    }
    for (int k = static_cast<int>(digits.size()); k < minDigits; ++k) {
        out.push_back('0');
    }
    out += digits;
}

int64_t Pow10(int n) {
    int64_t v = 1;
    for (int k = 0; k < n; ++k) {
        v *= 10;
    }
    return v;
}

// Folds ASCII letters only, so matching does not depend on the process locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (size_t k = 0; k < word.size(); ++k) {
        if (Lower(text[k]) != Lower(word[k])) {
            return false;
        }
    }
    return true;
}

// A forward-only cursor over text it does not own; the viewed characters must outlive it. There is
// no way back, so after a failed read the callers give up on the whole text.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    std::string_view Rest() const { return text_.substr(pos_); }
    // Does no bounds check: callers skip only what they have just matched at the front of Rest().
    void Skip(size_t n) { pos_ += n; }

    bool Match(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Reads between minDigits and maxDigits decimal digits, as many as there are.
    std::optional<int64_t> Digits(int minDigits, int maxDigits, int* read = nullptr) {
        int64_t v = 0;
        int n = 0;
        while (n < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            v = v * 10 + (text_[pos_] - '0');
            ++pos_;
            ++n;
        }
        if (read != nullptr) {
            *read = n;
        }
        if (n < minDigits) {
            return std::nullopt;
        }
        return v;
    }

    // Matches one of the names (longest first is the caller's job); returns its index.
    template <size_t N> std::optional<int> Name(const std::array<const char*, N>& names, bool abbreviated) {
        // The first match wins. That is sound for the month and day tables in calendar order,
        // because no full name there starts with another and the three-letter forms all differ.
        for (size_t k = 0; k < N; ++k) {
            std::string_view name = names[k];
            if (abbreviated) {
                name = name.substr(0, 3);
            }
            if (StartsWithNoCase(Rest(), name)) {
                pos_ += name.size();
                return static_cast<int>(k);
            }
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// A field read once must read the same value again.
bool Assign(std::optional<int64_t>& slot, int64_t value) {
    if (slot && *slot != value) {
        return false;
    }
    slot = value;
    return true;
}

// The fields a pattern has read so far; each may be given once.
struct ParsedFields {
    // Empty means the pattern did not supply the field, which ParseExact tells apart from a zero.
    // dayOfWeek counts from 0 = Sunday, and pm is 0 for AM and 1 for PM.
    std::optional<int64_t> year, month, day, hour, minute, second, fractionUs, dayOfWeek, pm;
    bool hour12 = false;
};

// Fraction digits, scaled to seven digits (100 ns), then dropped to microseconds.
bool ReadFraction(Reader& r, const Token& t, ParsedFields& f) {
    int read = 0;
    auto v = r.Digits(t.field == Field::Fraction ? t.count : 0, t.count, &read);
    // With "fff" and the text "123", read is 3, so 123 * 10^4 / 10 gives 123,000 us. Seven digits
    // such as 1234567 become 123,456 us, the last digit being cut, not rounded.
    return v && Assign(f.fractionUs, *v * Pow10(7 - read) / 10);
}

bool ReadAmPm(Reader& r, const Token& t, ParsedFields& f) {
    // A single t consumes just one letter, so an M that follows in the text has to be matched by
    // the rest of the pattern.
    const std::string_view am = t.count == 1 ? "A" : "AM";
    const std::string_view pm = t.count == 1 ? "P" : "PM";
    if (StartsWithNoCase(r.Rest(), am)) {
        r.Skip(am.size());
        return Assign(f.pm, 0);
    }
    if (StartsWithNoCase(r.Rest(), pm)) {
        r.Skip(pm.size());
        return Assign(f.pm, 1);
    }
    return false;
}

// Reads the text of one token of the pattern into its field; false when the text does not fit.
bool ReadToken(Reader& r, const Token& t, ParsedFields& f) {
    // One letter reads one or two digits; longer runs read exactly that many.
    const int minDigits = t.count == 1 ? 1 : t.count;
    const int maxDigits = t.count == 1 ? 2 : t.count;
    bool ok = true;
    switch (t.field) {
    case Field::Literal:
        for (char c : t.literal) {
            // The && stops reading at the first mismatch, leaving ok false for the remaining
            // characters.
            ok = ok && r.Match(c);
        }
        break;
    case Field::Year: {
        auto v = r.Digits(minDigits, maxDigits);
        if (v && t.count <= 2) {
            // 49 gives century 20 and so 2049; 50 gives 19 and so 1950. Runs of three or more
            // letters are taken as the full year.
            const int64_t century = kTwoDigitYearMax / 100 - (*v > kTwoDigitYearMax % 100 ? 1 : 0);
            *v += century * 100;
        }
        ok = v && Assign(f.year, *v);
        break;
    }
    case Field::Month: {
        std::optional<int64_t> v;
        if (t.count >= 3) {
            if (auto k = r.Name(kMonthNames, t.count == 3)) {
                v = *k + 1;
            }
        } else {
            v = r.Digits(minDigits, maxDigits);
        }
        ok = v && Assign(f.month, *v);
        break;
    }
    case Field::Day:
        if (t.count >= 3) {
            auto k = r.Name(kDayNames, t.count == 3);
            ok = k && Assign(f.dayOfWeek, *k);
        } else {
            auto v = r.Digits(minDigits, maxDigits);
            ok = v && Assign(f.day, *v);
        }
        break;
    case Field::Hour24:
    case Field::Hour12: {
        auto v = r.Digits(minDigits, maxDigits);
        ok = v && Assign(f.hour, *v);
        // Stays set once any 12-hour field is seen, so ParseExact can refuse hours above 12 even
        // when the pattern has no AM/PM field.
        f.hour12 = f.hour12 || t.field == Field::Hour12;
        break;
    }
    case Field::Minute: {
        auto v = r.Digits(minDigits, maxDigits);
        ok = v && Assign(f.minute, *v);
        break;
    }
    case Field::Second: {
        auto v = r.Digits(minDigits, maxDigits);
        ok = v && Assign(f.second, *v);
        break;
    }
    case Field::Fraction:
    case Field::FractionTrim:
        ok = ReadFraction(r, t, f);
        break;
    case Field::AmPm:
        ok = ReadAmPm(r, t, f);
        break;
    }
    return ok;
}

} // namespace

// ---- TimeSpan --------------------------------------------------------------------------------------

TimeSpan TimeSpan::FromSeconds(double s) {
    const double us = s * 1e6;
    // Tests the product, not s, so a finite s that overflows when scaled is caught too. NaN
    // becomes a zero span and infinities saturate by sign.
    if (!std::isfinite(us)) {
        return {std::isnan(us)
                    ? 0
                    : (us > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min())};
    }
    // 9.2e18 is the int64 edge; llround beyond it is undefined.
    if (us >= 9.2e18) {
        return {std::numeric_limits<int64_t>::max()};
    }
    if (us <= -9.2e18) {
        return {std::numeric_limits<int64_t>::min()};
    }
    return {std::llround(us)};
}

// The four component getters truncate toward zero, and % keeps the sign of its left operand: -90
// minutes gives 0 days, -1 hours and -30 minutes.
int TimeSpan::Days() const {
    return static_cast<int>(us / kUsPerDay);
}
int TimeSpan::Hours() const {
    return static_cast<int>((us / kUsPerHour) % 24);
}
int TimeSpan::Minutes() const {
    return static_cast<int>((us / kUsPerMinute) % 60);
}
int TimeSpan::Seconds() const {
    return static_cast<int>((us / kUsPerSecond) % 60);
}

// ---- DateTime --------------------------------------------------------------------------------------

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // The order of tests matters: the month is checked before DaysInMonth uses it as an index.
    // February 29 passes only in leap years, and a second of 60 is refused.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        return {};
    }
    const int64_t days = DaysFromCivil(year, month, day);
    return FromMicroseconds(days * kUsPerDay + hour * kUsPerHour + minute * kUsPerMinute +
                            second * kUsPerSecond + int64_t{millisecond} * 1000);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limit is the last whole second of year 9999. Testing seconds before the arithmetic below
    // keeps extreme inputs from overflowing int64; they return the zero date-time instead.
    const int64_t maxSeconds = MaxMicroseconds() / kUsPerSecond - kUnixEpochSeconds;
    if (seconds < -kUnixEpochSeconds || seconds > maxSeconds) {
        return {};
    }
    return FromMicroseconds((seconds + kUnixEpochSeconds) * kUsPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
    // Flooring drops the sub-second part toward the earlier second, for negative counts too. The
    // zero date-time gives -62,135,596,800.
    return FloorDiv(us_, kUsPerSecond) - kUnixEpochSeconds;
}

int DateTime::Year() const {
    // The date getters floor to a whole day first, so one microsecond before year one reads as
    // December 31 of year 0, and Hour() there is 23.
    return static_cast<int>(CivilFromDays(FloorDiv(us_, kUsPerDay)).year);
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(us_, kUsPerDay)).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(us_, kUsPerDay)).day;
}
int DateTime::Hour() const {
    return static_cast<int>(FloorMod(us_, kUsPerDay) / kUsPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(FloorMod(us_, kUsPerHour) / kUsPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(FloorMod(us_, kUsPerMinute) / kUsPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(FloorMod(us_, kUsPerSecond) / 1000);
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 has to map to 1, hence the + 1. For 1970-01-01, (719,162 + 1) mod 7 is 4, a Thursday.
    return static_cast<int>(FloorMod(FloorDiv(us_, kUsPerDay) + 1, 7));
}

int DateTime::DayOfYear() const {
    const int64_t days = FloorDiv(us_, kUsPerDay);
    // Subtracts the day number of January 1 of the same year; the + 1 makes January 1 day 1, and
    // March 1 of a leap year day 61.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1) + 1);
}

DateTime DateTime::Date() const {
    return FromMicroseconds(FloorDiv(us_, kUsPerDay) * kUsPerDay);
}

std::string DateTime::Format(std::string_view pattern) const {
    const auto tokens = Tokenize(pattern);
    if (!tokens) {
        // A bad pattern is logged and yields an empty string, whereas ParseExact reports the same
        // problem only as nullopt.
        Log::Error("Invalid date-time pattern", pattern);
        return {};
    }
    const int64_t days = FloorDiv(us_, kUsPerDay);
    const Civil civil = CivilFromDays(days);
    const int64_t subSecondUs = FloorMod(us_, kUsPerSecond);
    const int hour = Hour();

    std::string out;
    for (const Token& t : *tokens) {
        switch (t.field) {
        case Field::Literal:
            out += t.literal;
            break;
        case Field::Year:
            // One or two letters print the last two digits, longer runs the whole year: 2005 gives
            // "5" for y, "05" for yy and "2005" for yyyy.
            AppendNumber(out, t.count <= 2 ? civil.year % 100 : civil.year, t.count == 1 ? 1 : t.count);
            break;
        case Field::Month:
            if (t.count >= 3) {
                std::string_view name = kMonthNames[static_cast<size_t>(civil.month - 1)];
                out += t.count == 3 ? name.substr(0, 3) : name;
            } else {
                AppendNumber(out, civil.month, t.count);
            }
            break;
        case Field::Day:
            if (t.count >= 3) {
                std::string_view name = kDayNames[static_cast<size_t>(DayOfWeek())];
                out += t.count == 3 ? name.substr(0, 3) : name;
            } else {
                AppendNumber(out, civil.day, t.count);
            }
            break;
        case Field::Hour24:
            AppendNumber(out, hour, t.count);
            break;
        case Field::Hour12:
            // Midnight and noon both print as 12, and 13 prints as 1.
            AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, t.count);
            break;
        case Field::Minute:
            AppendNumber(out, Minute(), t.count);
            break;
        case Field::Second:
            AppendNumber(out, Second(), t.count);
            break;
        case Field::Fraction:
        case Field::FractionTrim: {
            // Seven digits are 100 ns units; the last is always 0 at microsecond precision.
            const int64_t value = subSecondUs * 10 / Pow10(7 - t.count);
            std::string digits;
            AppendNumber(digits, value, t.count);
            if (t.field == Field::FractionTrim) {
                // Only trailing zeros go: 120,000 us with FFF is first "120", then "12".
                while (!digits.empty() && digits.back() == '0') {
                    digits.pop_back();
                }
                // An empty trimmed fraction takes its decimal point with it.
                if (digits.empty() && !out.empty() && out.back() == '.') {
                    out.pop_back();
                }
            }
            out += digits;
            break;
        }
        case Field::AmPm:
            out += hour < 12 ? (t.count == 1 ? "A" : "AM") : (t.count == 1 ? "P" : "PM");
            break;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    const auto tokens = Tokenize(pattern);
    if (!tokens) {
        return std::nullopt;
    }
    ParsedFields f;
    Reader r(text);
    for (const Token& t : *tokens) {
        if (!ReadToken(r, t, f)) {
            return std::nullopt;
        }
    }
    // Text left over after the last token is a failure, so the pattern must cover the whole input.
    if (!r.AtEnd()) {
        return std::nullopt;
    }

    int64_t h = f.hour.value_or(0);
    if (f.pm) {
        if (h > 12) {
            return std::nullopt;
        }
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. Hours above 12 were refused just
        // before, so the modulo cannot hide a value such as 15 PM.
        h = h % 12 + (*f.pm == 1 ? 12 : 0);
    } else if (f.hour12 && h > 12) {
        return std::nullopt;
    }
    // Fields the pattern leaves out fall back to the zero date-time's.
    const int64_t y = f.year.value_or(1);
    const int64_t mo = f.month.value_or(1);
    const int64_t d = f.day.value_or(1);
    const int64_t mi = f.minute.value_or(0);
    const int64_t s = f.second.value_or(0);
    // The fields are checked here even though FromCivil checks them too, because FromCivil answers
    // bad fields with the zero date-time, which would look like a successful parse. Hour, minute
    // and second need only upper bounds, as Digits reads no sign.
    if (y < kMinYear || y > kMaxYear || mo < 1 || mo > 12 || d < 1 ||
        d > DaysInMonth(static_cast<int>(y), static_cast<int>(mo)) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const DateTime result = FromCivil(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                                      static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s))
                                .Add(TimeSpan::FromMicroseconds(f.fractionUs.value_or(0)));
    // A day name sets nothing; it must agree with the finished date. The test waits until here
    // because the name may come before the date in the text.
    if (f.dayOfWeek && *f.dayOfWeek != result.DayOfWeek()) {
        return std::nullopt;
    }
    return result;
}

std::string DateTime::ToIso8601(bool utc) const {
    // The capital T is a literal in the pattern grammar; only the lowercase t stands for AM/PM.
    std::string s = Format("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (utc) {
        s.push_back('Z');
    }
    return s;
}

std::optional<DateTime> DateTime::FromIso8601(std::string_view text) {
    constexpr size_t kBaseLength = 19; // yyyy-MM-ddTHH:mm:ss
    if (text.size() < kBaseLength) {
        return std::nullopt;
    }
    // The fixed 19 characters go through ParseExact, which also validates the date. The optional
    // fraction and zone after them vary in length and are read by hand below.
    auto base = ParseExact(text.substr(0, kBaseLength), "yyyy-MM-ddTHH:mm:ss");
    if (!base) {
        return std::nullopt;
    }
    Reader r(text.substr(kBaseLength));
    int64_t fractionUs = 0;
    if (r.Match('.')) {
        int read = 0;
        // At least one digit must follow the point. An eighth digit is left unread and then fails
        // as a zone suffix.
        auto v = r.Digits(1, 7, &read);
        if (!v) {
            return std::nullopt;
        }
        fractionUs = *v * Pow10(7 - read) / 10;
    }
    int64_t offsetUs = 0;
    // Text that ends here without a suffix is accepted with its value unchanged, the same as with
    // Z.
    if (r.Match('Z')) {
        // UTC
    } else if (!r.AtEnd()) {
        // Any offset is turned into UTC so the value means the same instant.
        const bool plus = r.Match('+');
        if (!plus && !r.Match('-')) {
            return std::nullopt;
        }
        auto oh = r.Digits(2, 2);
        if (!oh || !r.Match(':')) {
            return std::nullopt;
        }
        auto om = r.Digits(2, 2);
        if (!om || *oh > 23 || *om > 59) {
            return std::nullopt;
        }
        // The offset is how far local time runs ahead of UTC, so it is subtracted below:
        // 10:00+02:00 becomes 08:00.
        offsetUs = (*oh * kUsPerHour + *om * kUsPerMinute) * (plus ? 1 : -1);
    }
    if (!r.AtEnd()) {
        return std::nullopt;
    }
    const int64_t us = base->Microseconds() + fractionUs - offsetUs;
    // Applying the offset can push a valid date past either end of the range;
    // 0001-01-01T00:00:00+01:00 would be negative and is refused.
    if (us < 0 || us > MaxMicroseconds()) {
        return std::nullopt;
    }
    return FromMicroseconds(us);
}

} // namespace engine
