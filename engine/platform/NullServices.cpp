/*
 * Answers each call by running the caller's callback before returning: ad start-up completes,
 * while ad loads, reviews, purchases and HTTP requests fail with fixed values. An empty callback
 * is skipped. No work is queued, so nothing is left to finish or cancel later.
 */
#include "engine/platform/NullServices.h"

namespace engine {

namespace {
// What an ad SDK reports when it has no ad to give.
const AdError kNoFill{204, "NoFill"};
} // namespace

void NullAdsService::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) {
        onInitialized();
    }
}

void NullAdsService::Load(AdKind, std::function<void(bool, const AdError&)> onDone) {
    if (onDone) {
        onDone(false, kNoFill);
    }
}

// Only onDisplayFailed runs, so a caller that resumes the game in onHidden must resume it on
// failure too.
void NullAdsService::Show(AdKind, AdShowCallbacks callbacks) {
    if (callbacks.onDisplayFailed) {
        callbacks.onDisplayFailed(kNoFill);
    }
}

void NullReviewService::RequestReview(std::function<void(const ReviewResult&)> onDone) {
    if (onDone) {
        onDone(ReviewResult{false, "REVIEW_UNAVAILABLE"});
    }
}

void NullStoreService::Purchase(const std::string& productId, PurchaseCallback onDone) {
    PurchaseResult result;
    result.outcome = PurchaseOutcome::Failed;
    result.productId = productId;
    result.error = "StoreUnavailable";
    if (onDone) {
        onDone(result);
    }
    // Listeners hear the result after onDone, and also when no callback was given.
    EventOnPurchaseResult.Invoke(result);
}

const char* ToString(PurchaseOutcome outcome) {
    switch (outcome) {
    case PurchaseOutcome::Purchased:
        return "PURCHASED";
    case PurchaseOutcome::Restored:
        return "RESTORED";
    case PurchaseOutcome::Pending:
        return "PENDING";
    case PurchaseOutcome::Cancelled:
        return "CANCELLED";
    case PurchaseOutcome::Failed:
        break;
    }
    // Failed shares this return with values outside the enum, so the result is never null.
    return "FAILED";
}

HttpRequestId NullHttpClient::Send(HttpRequest, Completion onDone) {
    // The caller gets this id only after onDone has run, so the callback cannot rely on it.
    HttpRequestId id = nextId_++;
    if (onDone) {
        HttpResponse r;
        r.connectionError = true;
        r.error = "no network in a headless run";
        onDone(r);
    }
    return id;
}

void NullHttpClient::TestConnectivity(std::function<void(bool)> onDone) {
    if (onDone) {
        onDone(false);
    }
}

} // namespace engine
