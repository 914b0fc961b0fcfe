/*
 * Delivers due reminders while the game is in the background and mirrors the notification state to
 * a JSON file. Pump walks the inherited schedule, hands due reminders to the shower and moves them
 * to the delivered list, then calls Changed once if anything moved. Changed rebuilds the whole
 * document from the channels, the schedule and the delivered list; nothing here reads the file
 * back. The shower is the one passed in, or ShowWithLibnotify when none is given.
 */
#include "app/DesktopNotificationsService.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <libnotify/notify.h>
#include <nlohmann/json.hpp>
#include <system_error>

namespace app {

namespace {

std::string Hex(engine::Color c) {
    // Clamping first keeps the value within 0 to 255, so it prints as exactly two hex digits and
    // the text with its terminator fills the 8 bytes of buf. Adding 0.5 rounds to the nearest: 0.5
    // gives 128, printed as 80.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    char buf[8];
    std::snprintf(buf, sizeof(buf), "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

nlohmann::ordered_json ToJson(const engine::LocalNotification& n) {
    return {{"id", n.id},
            {"channel", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"delivery", n.deliveryTime.Format("yyyy-MM-dd HH:mm:ss")},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"accent", Hex(n.accent)}};
}

} // namespace

DesktopNotificationsService::DesktopNotificationsService(std::filesystem::path file, Shower shower)
    : file_(std::move(file)), shower_(shower ? std::move(shower) : Shower(&ShowWithLibnotify)) {}

void DesktopNotificationsService::Pump(engine::DateTime localNow) {
    if (!inBackground || scheduled.empty()) {
        return;
    }
    bool bChanged = false;
    for (auto it = scheduled.begin(); it != scheduled.end();) {
        if (it->second.deliveryTime > localNow) {
            ++it;
            continue;
        }
        std::string error;
        // The first failure sets displayFailed_; from then on the shower is not called and the
        // warning is not repeated. Due reminders still move from the schedule to the delivered
        // list either way.
        if (!displayFailed_ && !shower_(it->second, error)) {
            displayFailed_ = true;
            engine::Log::Warning("Desktop notifications are off: no notification service answers "
                                 "(reminders stay in the schedule file)",
                                 error);
        }
        delivered_.push_back(it->second);
        it = scheduled.erase(it);
        bChanged = true;
    }
    if (bChanged) {
        Changed();
    }
}

void DesktopNotificationsService::Changed() {
    if (file_.empty()) {
        return;
    }
    std::vector<const engine::LocalNotification*> byTime;
    for (const auto& [id, n] : scheduled) {
        byTime.push_back(&n);
    }
    // Sorting pointers leaves the schedule itself untouched, and the stable sort keeps reminders
    // due at the same time in schedule order.
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](const auto* a, const auto* b) { return a->deliveryTime < b->deliveryTime; });
    nlohmann::ordered_json out;
    out["state"] = inBackground ? "background" : "foreground";
    out["channels"] = nlohmann::ordered_json::array();
    for (const engine::NotificationChannel& c : channels) {
        out["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    }
    out["scheduled"] = nlohmann::ordered_json::array();
    for (const auto* n : byTime) {
        out["scheduled"].push_back(ToJson(*n));
    }
    out["delivered"] = nlohmann::ordered_json::array();
    for (const engine::LocalNotification& n : delivered_) {
        out["delivered"].push_back(ToJson(n));
    }
    // Written beside and renamed over, so a reader never sees half a file.
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream, which flushes it, before the rename below.
        std::ofstream f(tmp, std::ios::trunc);
        f << out.dump(2) << "\n";
        if (!f) {
            engine::Log::Warning("Unable to write the notifications file", tmp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        engine::Log::Warning("Unable to write the notifications file", ec.message());
    }
}

bool DesktopNotificationsService::ShowWithLibnotify(const engine::LocalNotification& n, std::string& error) {
    if (!notify_is_initted() && !notify_init("Orb Arena")) {
        error = "libnotify could not start";
        return false;
    }
    NotifyNotification* shown =
        notify_notification_new(n.title.c_str(), n.text.c_str(), "dialog-information");
    if (!shown) {
        error = "libnotify made no notification";
        return false;
    }
    notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    // libnotify may fill this in on failure. It then belongs to this function, so the message is
    // copied into error before it is freed.
    GError* failure = nullptr;
    const bool ok = notify_notification_show(shown, &failure) != FALSE;
    if (!ok) {
        error = failure && failure->message ? failure->message : "the notification was not shown";
    }
    if (failure) {
        g_error_free(failure);
    }
    g_object_unref(shown);
    return ok;
}

} // namespace app
