/*
 * Stands between a game's reminder class and the platform's notifications service. Awake
 * subscribes to the application's pause event, and each pause or resume is handed to a virtual
 * hook for the derived class. Initialize must come before scheduling, since it supplies the
 * channel id put on every notification. The service is fetched anew for each call, and where the
 * platform has none, registering, scheduling and cancelling do nothing.
 */
#include "services/NotificationsManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/INotificationsService.h"

namespace Lumo {

void NotificationsManager::Awake() {
    pause_ = engine().onApplicationPause.Add([this](bool bPaused) { OnApplicationPause(bPaused); });
}

engine::INotificationsService* NotificationsManager::Service() const {
    return engine().platform().notifications.get();
}

void NotificationsManager::Initialize(const std::string& ChannelId, std::vector<std::string> Texts) {
    if (Initialized) {
        engine::Log::Error("NotificationsManager already initialized.");
        return;
    }
    GameChannelString = ChannelId;
    if (engine::INotificationsService* S = Service()) {
        S->RegisterChannel(
            {ChannelId, ChannelName, ChannelDescription, engine::NotificationImportance::High});
    }
    NotificationTexts = std::move(Texts);
    // Set even when there is no service, so the hooks still run and the texts are still kept.
    Initialized = true;
}

void NotificationsManager::CreateAndSchedule(int ID, const std::string& Title, const std::string& Body,
                                             engine::DateTime DeliveryTime) {
    if (!Initialized) {
        engine::Log::Error("Must call Initialize() first.");
        return;
    }
    engine::LocalNotification N;
    N.id = ID;
    N.channelId = GameChannelString;
    N.title = Title;
    // Only the body is unescaped; the title goes out as given.
    N.text = Unescape(Body);
    N.deliveryTime = DeliveryTime;
    N.smallIcon = SmallIcon;
    N.largeIcon = LargeIcon;
    N.accent = engine::Color{0.f, 179.f / 255.f, 2.f / 255.f, 1.f};
    if (engine::INotificationsService* S = Service()) {
        S->Schedule(N);
    }
}

void NotificationsManager::Cancel(int ID) {
    if (engine::INotificationsService* S = Service()) {
        S->Cancel(ID);
    }
}

void NotificationsManager::OnApplicationPause(bool bPaused) {
    if (!Initialized) {
        return;
    }
    inForeground = !bPaused;
    if (bPaused) {
        OnBackgrounding();
    } else {
        OnForegrounding();
    }
}

std::string NotificationsManager::Unescape(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        // A known pair is replaced by one character and the extra increment skips its second half:
        // the four characters a\Nb become a, a line break, b. An unknown pair keeps its backslash,
        // and so does a backslash at the very end, where there is no next character to read.
        if (Text[i] == '\\' && i + 1 < Text.size()) {
            const char Next = Text[i + 1];
            if (Next == 'n' || Next == 'N') {
                Out += '\n';
                ++i;
                continue;
            }
            if (Next == 't') {
                Out += '\t';
                ++i;
                continue;
            }
        }
        Out += Text[i];
    }
    return Out;
}

} // namespace Lumo
