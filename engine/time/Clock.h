#pragma once
// Wall-clock time for the meta game (loot box timers, days, offers). The simulation never reads it.

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime LocalNow() const = 0;
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
};

// A clock that moves only when told to; local time is UTC plus a fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime utc = DateTime::FromCivil(2026, 1, 1, 12, 0, 0), TimeSpan localOffset = {})
        : utc_(utc), offset_(localOffset) {}
    DateTime UtcNow() const override { return utc_; }
    DateTime LocalNow() const override { return utc_ + offset_; }
    void SetUtc(DateTime utc) { utc_ = utc; }
    void Advance(TimeSpan t) { utc_ = utc_ + t; }
    void SetLocalOffset(TimeSpan offset) { offset_ = offset; }

private:
    DateTime utc_;
    TimeSpan offset_;
};

} // namespace engine
