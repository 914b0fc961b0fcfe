#pragma once
// The game's side of the store: grants what a paid transaction bought exactly once. Each transaction
// goes through the journal saved under "StorePurchases": PAID (the store says so), GRANTED (written in
// the same transaction as the grant), FINISHED (the store has been told). At start the journal is
// finished first (a PAID one is granted, a GRANTED one is finished at the store), then the store is
// asked for its open transactions; one delivered again, or twice, finds its journal entry and is only
// finished. A product the content does not know is logged and left open, never finished, so it is
// granted once the content knows it.

#include "core/JsonRecord.h"
#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/platform/IStoreService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orb {

class User;

struct FStorePurchase {
    std::string TransactionId{};
    std::string SKU{};
    // "PENDING", "PAID", "GRANTED" or "FINISHED".
    std::string State{};
    // UTC, ISO 8601: when the entry last changed.
    std::string Time{};

    bool operator==(const FStorePurchase&) const = default;
};

struct FStorePurchases {
    std::vector<FStorePurchase> Purchases{};
};

constexpr auto JsonFieldsOf(const FStorePurchase*) {
    using namespace Lumo::JsonFields;
    return Record("FStorePurchase", Field("TransactionId", &FStorePurchase::TransactionId),
                  Field("SKU", &FStorePurchase::SKU), Field("State", &FStorePurchase::State),
                  Field("Time", &FStorePurchase::Time));
}
constexpr auto JsonFieldsOf(const FStorePurchases*) {
    using namespace Lumo::JsonFields;
    return Record("FStorePurchases", Field<List>("Purchases", &FStorePurchases::Purchases));
}

class StorePurchases {
public:
    static constexpr const char* SaveKey = Lumo::SavedKeys::StorePurchases;
    static constexpr const char* Pending = "PENDING";
    static constexpr const char* Paid = "PAID";
    static constexpr const char* Granted = "GRANTED";
    static constexpr const char* Finished = "FINISHED";
    // Finished entries kept to recognise a late second delivery; open ones are never dropped.
    static constexpr size_t KeptFinished = 64;

    // Raised after each journal write with the entry as written (tests stop the game there).
    engine::Event<const FStorePurchase&> EventOnJournal;
    // A transaction granted now (not a repeat): the SKU.
    engine::Event<const std::string&> EventOnGranted;

    // Listens to the store, finishes what the journal left open and asks the store for its open
    // transactions.
    void Begin(std::shared_ptr<engine::IStoreService> Store);
    void End();

    static FStorePurchases Load();
    // Whether the content knows what the product grants.
    static bool IsKnownProduct(const std::string& SKU);

private:
    void OnResult(const engine::PurchaseResult& Result);
    // Grants the entry's product and marks it GRANTED in one save; false for an unknown product.
    bool Grant(const FStorePurchase& Entry);
    void Finish(const std::string& TransactionId);
    void Write(FStorePurchase Entry);
    static void GrantProduct(User& Player, const std::string& SKU);

    std::shared_ptr<engine::IStoreService> store_;
    engine::Connection result_;
};

} // namespace Orb
