#pragma once
// Platform services that record what the game asks of them, for tests. Install them in
// engine::Platform::Get() (the current engine's services): they go with that engine, so install them
// again after a restart.

#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/IStoreService.h"
#include "engine/platform/Platform.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orb::test {

class RecordingAnalytics final : public engine::IAnalyticsService {
public:
    struct Event {
        std::string name;
        engine::AnalyticsParams params;
    };
    std::vector<Event> events;
    std::vector<engine::AnalyticsParams> profiles;
    int flushes = 0;

    void ReportEvent(const std::string& name, const engine::AnalyticsParams& params) override {
        events.push_back({name, params});
    }
    void SendEventsBuffer() override { ++flushes; }
    void ReportProfile(const engine::AnalyticsParams& attributes) override { profiles.push_back(attributes); }

    static std::shared_ptr<RecordingAnalytics> Install() {
        auto service = std::make_shared<RecordingAnalytics>();
        engine::Platform::Get().analytics = service;
        return service;
    }
};

// A store that answers every purchase at once with the preset outcome (or later, via Deliver), keeps
// the paid transactions open until the game finishes them and delivers them again on restore.
class FakeStore final : public engine::IStoreService {
public:
    bool succeed = true;
    std::vector<std::string> requests;
    std::vector<std::string> finished;
    // Paid and not finished, in order.
    std::vector<engine::PurchaseResult> open;
    int restores = 0;
    int nextTransaction = 1;

    std::optional<std::string> LocalizedPrice(const std::string& productId) const override {
        return productId.empty() ? std::nullopt : std::optional<std::string>("$0.99");
    }
    void Purchase(const std::string& offerId, PurchaseCallback onDone) override {
        requests.push_back(offerId);
        Deliver(succeed, offerId, std::move(onDone));
    }
    void FinishTransaction(const std::string& transactionId) override {
        finished.push_back(transactionId);
        std::erase_if(open,
                      [&](const engine::PurchaseResult& r) { return r.transactionId == transactionId; });
    }
    void RestorePurchases() override {
        ++restores;
        const std::vector<engine::PurchaseResult> again = open;
        for (engine::PurchaseResult r : again) {
            r.outcome = engine::PurchaseOutcome::Restored;
            EventOnPurchaseResult.Invoke(r);
        }
    }
    // A result as the store reports it (restored or deferred purchases arrive this way too).
    void Deliver(bool success, const std::string& offerId, PurchaseCallback onDone = {}) {
        engine::PurchaseResult r;
        r.productId = offerId;
        r.outcome = success ? engine::PurchaseOutcome::Purchased : engine::PurchaseOutcome::Failed;
        if (success) {
            r.transactionId = "T" + std::to_string(nextTransaction++);
            open.push_back(r);
        } else {
            r.error = "PaymentDeclined";
        }
        Deliver(r, std::move(onDone));
    }
    void Deliver(const engine::PurchaseResult& r, PurchaseCallback onDone = {}) {
        if (onDone) {
            onDone(r);
        }
        EventOnPurchaseResult.Invoke(r);
    }

    static std::shared_ptr<FakeStore> Install() {
        auto service = std::make_shared<FakeStore>();
        engine::Platform::Get().store = service;
        return service;
    }
};

} // namespace Orb::test
