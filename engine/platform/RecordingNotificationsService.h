#pragma once
// The notifications service of headless runs and tests: shows nothing and keeps what is asked of it,
// the registered channels, the reminders scheduled now (one per id) and every call in order.

#include "engine/platform/INotificationsService.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class RecordingNotificationsService : public INotificationsService {
public:
    std::vector<NotificationChannel> channels;
    // By id: a second one with the same id replaces the first.
    std::map<int, LocalNotification> scheduled;
    // "channel <id>", "schedule <id>", "cancel <id>", "cancel all", "background", "foreground".
    std::vector<std::string> calls;
    bool inBackground = false;

    void RegisterChannel(const NotificationChannel& channel) override {
        calls.push_back("channel " + channel.id);
        for (NotificationChannel& known : channels) {
            if (known.id == channel.id) {
                known = channel;
                Changed();
                return;
            }
        }
        channels.push_back(channel);
        Changed();
    }
    void Schedule(const LocalNotification& notification) override {
        calls.push_back("schedule " + std::to_string(notification.id));
        scheduled[notification.id] = notification;
        Changed();
    }
    void Cancel(int id) override {
        calls.push_back("cancel " + std::to_string(id));
        scheduled.erase(id);
        Changed();
    }
    void CancelAll() override {
        calls.push_back("cancel all");
        scheduled.clear();
        Changed();
    }
    void OnForeground() override {
        calls.push_back("foreground");
        inBackground = false;
        Changed();
    }
    void OnBackground() override {
        calls.push_back("background");
        inBackground = true;
        Changed();
    }

protected:
    // After every change (a provider that keeps the schedule somewhere writes it here).
    virtual void Changed() {}
};

} // namespace engine
