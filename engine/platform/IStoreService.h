#pragma once
// The platform's store for offers sold for real money. The store knows the products and their prices
// in the player's currency; a purchase ends in one of the outcomes below. A paid transaction stays
// open until the game finishes it after granting what it bought: the store delivers every open one
// again (RestorePurchases, and on its own after a late payment), so a game killed between payment and
// grant still grants, and the game must grant each transaction only once. Callbacks arrive on the main
// thread.

#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class PurchaseOutcome {
    Purchased, // paid now: grant, then FinishTransaction
    Restored,  // paid earlier and still open (delivered again): grant unless granted, then finish
    Pending,   // waiting on the payment (a parent's approval, cash); a later result follows
    Cancelled, // the player backed out: nothing paid
    Failed,    // the store could not take the payment: nothing paid
};

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string productId;
    // The store's identity of the payment; set for Purchased, Restored and Pending.
    std::string transactionId;
    // Why it failed, for the log ("PaymentDeclined", "UnknownProduct", "StoreUnavailable").
    std::string error;

    bool IsPaid() const {
        return outcome == PurchaseOutcome::Purchased || outcome == PurchaseOutcome::Restored;
    }
};

const char* ToString(PurchaseOutcome outcome);

class IStoreService {
public:
    using PurchaseCallback = std::function<void(const PurchaseResult&)>;

    virtual ~IStoreService() = default;
    // The product's price as the store shows it to this player ("$0.99", "89 ₽"); empty when the store
    // does not sell it.
    virtual std::optional<std::string> LocalizedPrice(const std::string& productId) const = 0;
    // onDone runs once with the first result of this request (Pending may be followed by a later
    // result, delivered through EventOnPurchaseResult only). EventOnPurchaseResult is raised for every
    // result as well.
    virtual void Purchase(const std::string& productId, PurchaseCallback onDone) = 0;
    // The game has granted the transaction: the store forgets it and never delivers it again.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
    // Delivers every paid transaction not finished yet, as Restored.
    virtual void RestorePurchases() = 0;

    Event<const PurchaseResult&> EventOnPurchaseResult;
};

} // namespace engine
