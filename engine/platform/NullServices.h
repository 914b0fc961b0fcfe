/*
 * Implements the service interfaces without a device or a backend, so game code can call them
 * without checking for their absence. Calls that expect no answer have empty bodies, and queries
 * return a fixed "not available" value. Calls with a callback run it on the calling thread before
 * they return, so callers must be ready for re-entry. The HTTP client's id counter is the only
 * state these classes add.
 */
#pragma once
// Platform services for a headless run: nothing is shown, sent or scheduled. Each answers at once,
// inside the call, with the outcome a device without the service would give (no ad, no network,
// no purchase, no review).

#include "engine/platform/IAdsService.h"
#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/IAttributionService.h"
#include "engine/platform/IHapticsService.h"
#include "engine/platform/IHttpClient.h"
#include "engine/platform/ILinkOpener.h"
#include "engine/platform/INotificationsService.h"
#include "engine/platform/IReviewService.h"
#include "engine/platform/IStoreService.h"

namespace engine {

// Ready state and callbacks agree: a load ends in an error, IsReady stays false, and Show reports
// a display failure even without an earlier Load.
class NullAdsService final : public IAdsService {
public:
    void Initialize(std::function<void()> onInitialized) override;
    void SetUserConsent(bool) override {}
    void SetVerboseLogging(bool) override {}
    void Load(AdKind kind, std::function<void(bool, const AdError&)> onDone) override;
    bool IsReady(AdKind) const override { return false; }
    void Show(AdKind kind, AdShowCallbacks callbacks) override;
};

class NullAnalyticsService final : public IAnalyticsService {
public:
    void ReportEvent(const std::string&, const AnalyticsParams&) override {}
    void SendEventsBuffer() override {}
    void ReportProfile(const AnalyticsParams&) override {}
};

class NullAttributionService final : public IAttributionService {
public:
    void Start() override {}
    void SendEvent(const std::string&, const AttributionParams&) override {}
};

class NullNotificationsService final : public INotificationsService {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    void Schedule(const LocalNotification&) override {}
    void Cancel(int) override {}
    void CancelAll() override {}
    void OnForeground() override {}
    void OnBackground() override {}
};

class NullHapticsService final : public IHapticsService {
public:
    void Play(HapticStrength) override {}
};

class NullReviewService final : public IReviewService {
public:
    void RequestReview(std::function<void(const ReviewResult&)> onDone) override;
};

// No purchase is ever paid here, so there is no open transaction to finish or restore, and both
// calls can be empty. A missing price tells the caller that the product is not sold.
class NullStoreService final : public IStoreService {
public:
    std::optional<std::string> LocalizedPrice(const std::string&) const override { return std::nullopt; }
    void Purchase(const std::string& productId, PurchaseCallback onDone) override;
    void FinishTransaction(const std::string&) override {}
    void RestorePurchases() override {}
};

class NullHttpClient final : public IHttpClient {
public:
    HttpRequestId Send(HttpRequest request, Completion onDone) override;
    // Nothing to do: a request has already completed by the time Send returns its id.
    void Cancel(HttpRequestId) override {}
    void TestConnectivity(std::function<void(bool)> onDone) override;

private:
    // Ids run 1, 2, 3 and so on within one client; two clients hand out the same numbers.
    HttpRequestId nextId_ = 1;
};

class NullLinkOpener final : public ILinkOpener {
public:
    bool Open(const std::string&) override { return false; }
};

} // namespace engine
