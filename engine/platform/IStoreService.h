#pragma once
// The store's purchase service for offers sold for real money: the game needs only whether a
// purchase succeeded and which offer it was.

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace engine {

class IStoreService {
public:
    using PurchaseCallback = std::function<void(bool success, const std::string& offerId)>;

    virtual ~IStoreService() = default;
    // onDone runs once with the result; EventOnPurchaseResult is raised for it as well.
    virtual void Purchase(const std::string& offerId, PurchaseCallback onDone) = 0;

    // Every purchase result, including ones the store delivers on its own (restored or deferred).
    Event<bool, const std::string&> EventOnPurchaseResult;
};

} // namespace engine
