/*
 * Fills a Platform with its default services and finds the Platform that applies to the caller.
 * Reset replaces the pointers only, so code that copied a shared_ptr earlier keeps the old service
 * alive and in use.
 */
#include "engine/platform/Platform.h"

#include "engine/Engine.h"
#include "engine/platform/NullServices.h"
#include "engine/platform/RecordingAudioService.h"

namespace engine {

Platform Platform::WithNullServices() {
    Platform p;
    p.Reset();
    return p;
}

void Platform::Reset() {
    ads = std::make_shared<NullAdsService>();
    analytics = std::make_shared<NullAnalyticsService>();
    attribution = std::make_shared<NullAttributionService>();
    notifications = std::make_shared<NullNotificationsService>();
    haptics = std::make_shared<NullHapticsService>();
    review = std::make_shared<NullReviewService>();
    store = std::make_shared<NullStoreService>();
    http = std::make_shared<NullHttpClient>();
    links = std::make_shared<NullLinkOpener>();
    audio = std::make_shared<RecordingAudioService>();
}

Platform& Platform::Get() {
    if (Engine::HasCurrent()) {
        return Engine::Current().platform();
    }
    // Built on a thread's first call without a current engine and kept until the thread ends;
    // services set on it are seen neither by other threads nor by an engine.
    thread_local Platform detached = WithNullServices();
    return detached;
}

} // namespace engine
