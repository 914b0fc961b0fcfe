#pragma once
// The store's in-app review flow.

#include <functional>
#include <string>

namespace engine {

struct ReviewResult {
    bool success = false;
    std::string errorCode; // the service's error code when it failed
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    // Requests the review flow and, when granted, launches it; onDone reports how it went.
    virtual void RequestReview(std::function<void(const ReviewResult&)> onDone) = 0;
};

} // namespace engine
