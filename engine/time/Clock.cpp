/*
 * Reads the operating system's clock as a DateTime, either in UTC or as local civil time worked
 * out by the system's time zone rules.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

namespace {

// 1970-01-01 counted from 0001-01-01.
constexpr int64_t kUnixEpochUs = 62'135'596'800LL * 1'000'000;

int64_t UnixMicrosecondsNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

DateTime SystemClock::UtcNow() const {
    return DateTime::FromMicroseconds(kUnixEpochUs + UnixMicrosecondsNow());
}

DateTime SystemClock::LocalNow() const {
    const int64_t unixUs = UnixMicrosecondsNow();
    const std::time_t seconds = static_cast<std::time_t>(unixUs / 1'000'000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // Without a zone conversion, local time falls back to UTC.
        return DateTime::FromMicroseconds(kUnixEpochUs + unixUs);
    }
    // A leap second reads as the last ordinary second of its minute.
    const DateTime whole = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                               local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    // std::tm holds whole seconds only, so the microseconds are put back here.
    return whole + TimeSpan::FromMicroseconds(unixUs % 1'000'000);
}

} // namespace engine
