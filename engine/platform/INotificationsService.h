#pragma once
// The device's local notifications: channels, notifications scheduled for a local time, cancelling.

#include "engine/core/Math.h"
#include "engine/time/DateTime.h"

#include <string>

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    DateTime deliveryTime; // local time
    std::string smallIcon;
    std::string largeIcon;
    Color accent = Color::White();
};

class INotificationsService {
public:
    virtual ~INotificationsService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // A notification with the id of a scheduled one replaces it.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

} // namespace engine
