#pragma once
// The desktop's local notifications. The schedule is kept in a JSON file in the data folder
// (notifications.json, rewritten whole after every change: for tests and for a player who looks),
// and while the game is in the background a reminder that falls due is shown through the desktop's
// notification service (libnotify) and leaves the schedule. Where no notification service answers,
// one log line says so and reminders are only kept in the file.

#include "engine/Engine.h"
#include "engine/platform/RecordingNotificationsService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

class DesktopNotificationsService final : public engine::RecordingNotificationsService {
public:
    static constexpr const char* kFileName = "notifications.json";
    // Shows one reminder on the desktop; false with a reason when it could not.
    using Shower = std::function<bool(const engine::LocalNotification&, std::string& error)>;

    // An empty file path keeps the schedule in memory only. Without a shower, libnotify's.
    explicit DesktopNotificationsService(std::filesystem::path file, Shower shower = {});

    // Shows and drops the reminders due at localNow, while in the background.
    void Pump(engine::DateTime localNow);
    // Reminders shown so far, oldest first.
    const std::vector<engine::LocalNotification>& Delivered() const { return delivered_; }
    bool DisplayWorks() const { return !displayFailed_; }
    const std::filesystem::path& File() const { return file_; }

    // libnotify's shower (initialised on first use).
    static bool ShowWithLibnotify(const engine::LocalNotification& n, std::string& error);

protected:
    void Changed() override;

private:
    std::filesystem::path file_;
    Shower shower_;
    std::vector<engine::LocalNotification> delivered_;
    bool displayFailed_ = false;
};

// Moves the desktop notifications on once a frame with the engine's local clock.
class NotificationsPumpSystem final : public engine::EngineSystem {
public:
    explicit NotificationsPumpSystem(std::shared_ptr<DesktopNotificationsService> service)
        : service_(std::move(service)) {}
    void OnInput(engine::Engine& engine) override {
        if (service_) {
            service_->Pump(engine.clock().LocalNow());
        }
    }

private:
    std::shared_ptr<DesktopNotificationsService> service_;
};

} // namespace app
