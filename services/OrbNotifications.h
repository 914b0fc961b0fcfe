#pragma once
// The game's reminders while it is in the background (ids in the table below). Everything is scheduled
// when the app goes to the background and cancelled when it comes back:
//   1-4  days 1, 2, 3 and 7 after leaving, at the hour the player usually plays
//   5    8 hours after leaving
//   6-11 a box of a known kind that is opening, when it finishes (one id per kind)
//   12   any other box opening, or a box waiting to be opened (in an hour)
//   13   new tasks, at 10:00 on the day they are due
// Times are local. A reminder is never scheduled in the past: an opening box already finished counts
// as waiting, and a task reminder whose 10:00 has passed moves to the next day.

#include "engine/time/DateTime.h"
#include "services/NotificationsManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orb {

struct ChestNotification {
    // The box UID; empty for the "a box is waiting" notice.
    std::string UID;
    // Local delivery time.
    engine::DateTime DT;
    std::string Title;
    std::string Body;
};

class OrbNotifications : public Lumo::NotificationsManager {
public:
    static constexpr const char* StreakKey = "DSTREAK";
    static constexpr const char* ChannelId = "orbarena";
    static constexpr int TasksId = 13;
    static constexpr int OtherBoxId = 12;
    // The hour (local) of the new-tasks reminder.
    static constexpr int TasksHour = 10;

    // The day count the first reminder's title names; raised to 2 when 1 or less.
    int Day = 2;

    // Called once, when localization is ready: the texts in the current language and the channel.
    void Init();

    // The reminder id of an opening box of this UID.
    static int ChestId(std::string_view BoxUID);
    // The boxes' notifications from the game's box slots (none without a box controller).
    std::vector<ChestNotification> CollectChestNotifications() const;

protected:
    void OnBackgrounding() override;
    void OnForegrounding() override;

private:
    void ScheduleRetention(engine::DateTime LocalNow);
    void ScheduleTasks(engine::DateTime LocalNow);
};

} // namespace Orb
