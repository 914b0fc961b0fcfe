#pragma once
// The framework's local notifications manager: the game's channel, the texts of the retention
// reminders, and scheduling through the platform's notifications service. The app going to the
// background runs OnBackgrounding, coming back OnForegrounding; nothing happens before Initialize.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/time/DateTime.h"

#include <string>
#include <vector>

namespace engine {
class INotificationsService;
}

namespace Lumo {

class NotificationsManager : public engine::Component {
public:
    static constexpr const char* ChannelName = "Game Channel";
    static constexpr const char* ChannelDescription = "Generic notifications";
    static constexpr const char* SmallIcon = "ic_stat_mail";
    static constexpr const char* LargeIcon = "big";

    bool Initialized = false;
    bool inForeground = true;
    // Title and body of each retention reminder, in pairs.
    std::vector<std::string> NotificationTexts;
    std::string GameChannelString;

    // Registers the channel and keeps the texts; a second call is an error and changes nothing.
    void Initialize(const std::string& ChannelId, std::vector<std::string> Texts);
    // Schedules one reminder (an id already scheduled is replaced); before Initialize an error.
    void CreateAndSchedule(int ID, const std::string& Title, const std::string& Body,
                           engine::DateTime DeliveryTime);
    void Cancel(int ID);
    // The app's pause hook: paused runs OnBackgrounding, resumed OnForegrounding.
    void OnApplicationPause(bool bPaused);

    // "\n" (and the tables' "\N") written out in a text become line breaks.
    static std::string Unescape(std::string_view Text);

protected:
    void Awake() override;
    virtual void OnBackgrounding() {}
    virtual void OnForegrounding() {}
    engine::INotificationsService* Service() const;

private:
    engine::Connection pause_;
};

} // namespace Lumo
