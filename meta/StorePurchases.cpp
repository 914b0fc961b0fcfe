/*
 * Turns store payments into granted items, with a saved journal that carries each transaction
 * through Paid, Granted and Finished so that a killed run can be resumed. OnResult records the
 * payment, Grant hands out the product and Finish closes the transaction with the store. Begin
 * must be called first: it subscribes to the store, takes up entries left open and then asks for a
 * restore, so that the results it brings reach OnResult. Write reloads the journal for each
 * change, so no copy is kept between calls.
 */
#include "meta/StorePurchases.h"

#include "core/Configs.h"
#include "core/Persistence.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/SalesHistory.h"

#include <algorithm>

namespace Orb {

namespace {

const Lumo::FSaleData* SaleBySKU(const std::string& SKU) {
    // Offers paid in game currency have an empty SKU and would match here.
    if (SKU.empty()) {
        return nullptr;
    }
    for (const Lumo::FSaleData& Sale : Configs::GetSales()) {
        if (Sale.SKU == SKU) {
            return Configs::GetSaleData(Sale.UID);
        }
    }
    return nullptr;
}

std::string NowText() {
    return engine::Engine::Current().clock().UtcNow().ToIso8601();
}

} // namespace

FStorePurchases StorePurchases::Load() {
    return Lumo::Persistence::GetEncrypted(SaveKey, FStorePurchases{});
}

bool StorePurchases::IsKnownProduct(const std::string& SKU) {
    return Configs::GetShopItemDataBySKU(SKU) || SaleBySKU(SKU) || SKU == OrbGameInstance::AdsFreeOfferId;
}

// End comes first so that a second Begin does not leave two subscriptions.
void StorePurchases::Begin(std::shared_ptr<engine::IStoreService> Store) {
    End();
    store_ = std::move(Store);
    if (!store_) {
        return;
    }
    result_ = store_->EventOnPurchaseResult.Add([this](const engine::PurchaseResult& R) { OnResult(R); });
    // What a killed run left half done, oldest first.
    for (const FStorePurchase& Entry : Load().Purchases) {
        // A Paid entry still lacks its items, because the grant and the Granted mark are saved
        // together; a Granted one only needs closing, and granting it again would double the
        // items. Pending entries wait for the store's answer. If Grant fails, the entry stays Paid
        // for the next Begin.
        if (Entry.State == Paid) {
            engine::Log::Info("Granting a store purchase left open by the last run", Entry.TransactionId);
            if (Grant(Entry)) {
                Finish(Entry.TransactionId);
            }
        } else if (Entry.State == Granted) {
            Finish(Entry.TransactionId);
        }
    }
    store_->RestorePurchases();
}

void StorePurchases::End() {
    result_.Disconnect();
    store_.reset();
}

void StorePurchases::OnResult(const engine::PurchaseResult& Result) {
    if (Result.outcome == engine::PurchaseOutcome::Pending && !Result.transactionId.empty()) {
        Write({Result.transactionId, Result.productId, Pending, NowText()});
        return;
    }
    if (!Result.IsPaid()) {
        if (Result.outcome == engine::PurchaseOutcome::Failed) {
            engine::Log::Warning("Store purchase failed: " + Result.error, Result.productId);
        }
        return;
    }
    if (Result.transactionId.empty()) {
        engine::Log::Error("The store reported a payment without a transaction; nothing is granted",
                           Result.productId);
        return;
    }
    const FStorePurchases Journal = Load();
    const auto Known =
        std::find_if(Journal.Purchases.begin(), Journal.Purchases.end(),
                     [&](const FStorePurchase& E) { return E.TransactionId == Result.transactionId; });
    // Pending and Paid go on to the grant: the first has just been paid, the second may be left
    // from a grant that failed.
    if (Known != Journal.Purchases.end() && Known->State != Pending && Known->State != Paid) {
        // Delivered again (restored, or a store that answers twice): granted already.
        Finish(Result.transactionId);
        return;
    }
    const FStorePurchase Entry{Result.transactionId, Result.productId, Paid, NowText()};
    // Paid is saved before the grant, so a kill in between leaves an entry that Begin picks up.
    Write(Entry);
    if (Grant(Entry)) {
        Finish(Entry.TransactionId);
    }
}

bool StorePurchases::Grant(const FStorePurchase& Entry) {
    User* Player = OrbGameInstance::GetUser();
    if (!Player || !Player->Inv) {
        engine::Log::Error("No user to grant the store purchase to; it stays open", Entry.TransactionId);
        return false;
    }
    if (!IsKnownProduct(Entry.SKU)) {
        engine::Log::Error("Store purchase of a product the content does not sell; it stays open", Entry.SKU);
        return false;
    }
    {
        // The grant and its journal mark are one save: a kill leaves both or neither.
        engine::PrefsStore::Batch Batch(engine::Engine::Current().prefs());
        GrantProduct(*Player, Entry.SKU);
        Write({Entry.TransactionId, Entry.SKU, Granted, NowText()});
    }
    EventOnGranted.Invoke(Entry.SKU);
    return true;
}

// Needs a product that passed IsKnownProduct: a SKU that is neither a shop item nor a sale falls
// through to one ads-free item. A shop item wins over a sale with the same SKU.
void StorePurchases::GrantProduct(User& Player, const std::string& SKU) {
    Inventory& Inv = *Player.Inv;
    if (const ShopItemData* Offer = Configs::GetShopItemDataBySKU(SKU)) {
        const Lumo::Item Bought = Offer->ItemWithPrice.Data;
        // Scaled before the grant, so the grant's save already holds it.
        if (Bought.Type == Lumo::ItemType::Resource && Bought.UID == Lumo::ItemUID::HARD) {
            Player.UpdateStat(StatUID::AvPerfomance,
                              User::HardPurchasePerfomanceFactor * Player.AverageCombatPerfomance(), true);
        }
        Inv.Add(Bought, false);
        return;
    }
    std::vector<Lumo::Item> Content{
        Lumo::Item(std::string(Lumo::ItemType::AdsFree), std::string(Lumo::ItemUID::AdsFree), 1)};
    const Lumo::FSaleData* Sale = SaleBySKU(SKU);
    if (Sale) {
        Content = Sale->SalesContent;
    }
    // The ads-free status is had once.
    std::erase_if(Content, [&Inv](const Lumo::Item& I) {
        return I.Type == Lumo::ItemType::AdsFree && Inv.HasItem(I.UID, 1, I.Type);
    });
    Inv.AddSalesContent(Content);
    // The ads-free offer is left out of the history, as in SaleController, which hides it through
    // HasAdsfree.
    if (Sale && SKU != OrbGameInstance::AdsFreeOfferId) {
        Lumo::SalesHistoryData History = Lumo::SalesHistoryData::Load();
        History.MarkBought(Sale->UID, engine::Engine::Current().clock().LocalNow());
        History.Save();
    }
}

// The store is told first: a kill before the journal write leaves Granted, and Begin then repeats
// the call. An entry already Finished is not rewritten, which would move it to the end as if new.
void StorePurchases::Finish(const std::string& TransactionId) {
    if (store_) {
        store_->FinishTransaction(TransactionId);
    }
    const FStorePurchases Journal = Load();
    for (const FStorePurchase& E : Journal.Purchases) {
        if (E.TransactionId == TransactionId && E.State != Finished) {
            Write({E.TransactionId, E.SKU, Finished, NowText()});
            return;
        }
    }
}

void StorePurchases::Write(FStorePurchase Entry) {
    FStorePurchases Journal = Load();
    std::erase_if(Journal.Purchases,
                  [&](const FStorePurchase& E) { return E.TransactionId == Entry.TransactionId; });
    Journal.Purchases.push_back(Entry);
    // Oldest finished entries go first; open ones stay whatever their number.
    size_t FinishedCount =
        static_cast<size_t>(std::count_if(Journal.Purchases.begin(), Journal.Purchases.end(),
                                          [](const FStorePurchase& E) { return E.State == Finished; }));
    // Erases from the front, where the entries written longest ago sit, because Write appends. If
    // KeptFinished were 2, finished A, B, C with an open D between them would lose A and keep D.
    for (auto It = Journal.Purchases.begin();
         FinishedCount > KeptFinished && It != Journal.Purchases.end();) {
        if (It->State == Finished) {
            It = Journal.Purchases.erase(It);
            --FinishedCount;
        } else {
            ++It;
        }
    }
    Lumo::Persistence::SaveEncrypted(SaveKey, Journal);
    EventOnJournal.Invoke(Entry);
}

} // namespace Orb
