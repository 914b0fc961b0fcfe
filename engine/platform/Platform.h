#pragma once
// The platform services the game calls. Each engine has its own (Engine::platform()); the front end
// fills them in at start-up with its own implementations; until then (and in headless runs) every one
// is a null service. The pointers are never empty: Reset() puts the null services back.

#include "engine/platform/IAdsService.h"
#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/IAttributionService.h"
#include "engine/platform/IAudioService.h"
#include "engine/platform/IHapticsService.h"
#include "engine/platform/IHttpClient.h"
#include "engine/platform/ILinkOpener.h"
#include "engine/platform/INotificationsService.h"
#include "engine/platform/IReviewService.h"
#include "engine/platform/IStoreService.h"

#include <memory>

namespace engine {

struct Platform {
    std::shared_ptr<IAdsService> ads;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IAttributionService> attribution;
    std::shared_ptr<INotificationsService> notifications;
    std::shared_ptr<IHapticsService> haptics;
    std::shared_ptr<IReviewService> review;
    std::shared_ptr<IStoreService> store;
    std::shared_ptr<IHttpClient> http;
    std::shared_ptr<ILinkOpener> links;
    std::shared_ptr<IAudioService> audio;

    // The current engine's services; with no engine current on this thread, this thread's own.
    static Platform& Get();
    // Every service back to its null implementation (tests call this between cases). Do not set a
    // pointer empty; callers use them without checking.
    void Reset();
    static Platform WithNullServices();
};

} // namespace engine
