#include "engine/time/Clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(ClockTest, SystemClockLocalTimeFollowsTheProcessZone) {
    const engine::SystemClock clock;
    EXPECT_GE(clock.UtcNow().Year(), 2024);
    for (const auto& [tz, offsetMinutes] : {std::pair{"UTC0", 0}, {"XYZ-5", 300}, {"ABC+3:30", -210}}) {
        ScopedTimeZone zone(tz);
        const engine::DateTime utc = clock.UtcNow();
        const engine::DateTime local = clock.LocalNow();
        // The two readings are a moment apart; rounding to minutes leaves the zone offset.
        EXPECT_EQ(std::lround((local - utc).TotalMinutes()), offsetMinutes) << tz;
    }
}

} // namespace
