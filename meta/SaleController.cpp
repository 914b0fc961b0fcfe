/*
 * Picks the offers shown in the lobby from the configured list, the saved history and the battles
 * played, and keeps that choice current. RunSchedule rebuilds ActiveSales and announces it, and
 * WatchExpiry runs it again once a timed offer ends. Buying goes through BuyForCost directly or
 * through the store, whose result arrives in OnStorePurchase; both end in OnSaleBought. SHD is a
 * loaded copy of the saved history, so it has to be reloaded when other code may have written it.
 */
#include "meta/SaleController.h"

#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"

#include <algorithm>

namespace Orb {

using Lumo::FSaleData;
using Lumo::SalesHistory;

void SaleController::BeginPlay() {
    bStarted = true;
    if (OrbGameInstance::Exist() && !purchases_.Connected()) {
        purchases_ = OrbGameInstance::I()->OnPurchaseResultEvent.Add(
            [this](bool bSuccess, const std::string& SKU) { OnStorePurchase(bSuccess, SKU); });
    }
}

// The history and battle count are read before GetSaleDatas, which depends on both, and
// ActiveSales is emptied because IsEligible rejects offers already in it. StopAllRoutines ends the
// previous watch before a new one starts, so repeated calls do not pile up watches.
void SaleController::RunSchedule() {
    ValidateSalesHistory();
    SalesNum = std::max(0, Configs::GetSimultaneousSales());
    MyBattlesAmount = OrbGameInstance::GetStat(StatUID::TotalBattles);
    ActiveSales.clear();
    GetSaleDatas(Configs::GetSales());
    SalesCalculatedEvent.Invoke(ActiveSales);
    StopAllRoutines();
    StartRoutine(WatchExpiry());
}

engine::Routine SaleController::WatchExpiry() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        for (const FSaleData& Sale : ActiveSales) {
            // Offers without a duration are skipped: the ads-free offer is listed without a
            // history entry, which IsNotFinished would report as finished, and the schedule would
            // rerun every second.
            if (Sale.Duration > 0 && !IsNotFinished(Sale)) {
                RunSchedule(); // restarts this watch
                co_return;
            }
        }
    }
}

void SaleController::ValidateSalesHistory() {
    SHD = Lumo::SalesHistoryData::Load();
}

double SaleController::SecondsSince(const engine::DateTime& Shown) const {
    return (engine().clock().LocalNow() - Shown).TotalSeconds();
}

// LastSData is filled even for a bought or expired entry, so that GetSaleDatas can continue after
// it. The offer runs from 0 up to but not including Duration: with 3600, 3599 seconds count as
// running and 3600 as over.
std::optional<FSaleData> SaleController::CheckTimeInHistorySales(const SalesHistory& SH,
                                                                 std::optional<FSaleData>& LastSData) const {
    const FSaleData* Configured = Configs::GetSaleData(SH.UID);
    LastSData = Configured ? std::optional<FSaleData>(*Configured) : std::nullopt;
    if (!Configured || SH.bBought) {
        return std::nullopt;
    }
    const double Since = SecondsSince(SH.LastShownTime);
    if (Since < 0 || Since >= Configured->Duration) {
        return std::nullopt;
    }
    return *Configured;
}

bool SaleController::IsBought(const std::string& UID) const {
    return SHD.IsBought(UID);
}

bool SaleController::IsCombatVerified(const FSaleData& S) const {
    return MyBattlesAmount >= static_cast<float>(S.MinCombats) &&
           (MyBattlesAmount <= static_cast<float>(S.MaxCombats) || S.MaxCombats == -1);
}

bool SaleController::IsAdsFreeSale(const FSaleData& SD) {
    return SD.SKU == OrbGameInstance::AdsFreeOfferId;
}

bool SaleController::IsActive(const std::string& UID) const {
    return std::any_of(ActiveSales.begin(), ActiveSales.end(),
                       [&](const FSaleData& S) { return S.UID == UID; });
}

bool SaleController::IsEligible(const FSaleData& S) const {
    return !IsActive(S.UID) && !IsBought(S.UID) && IsCombatVerified(S) && !IsAdsFreeSale(S) &&
           MyBattlesAmount >= static_cast<float>(Configs::GetSalesBattlesReq());
}

// Moves the offer to the end with a fresh start time, which keeps the history oldest first as the
// first pass of GetSaleDatas expects. The new entry is unbought, so callers must rule out bought
// offers first, as GetSaleDatas does through IsEligible.
void SaleController::AddSaleDataToHistory(const FSaleData& SaleData) {
    auto& H = SHD.SalesHistories;
    for (auto It = H.rbegin(); It != H.rend(); ++It) {
        if (It->UID == SaleData.UID) {
            H.erase(std::next(It).base());
            break;
        }
    }
    const engine::DateTime Now = engine().clock().LocalNow();
    H.push_back({SaleData.UID, Now, false});
    SaleStartTime = Now;
    SHD.Save();
}

void SaleController::GetSaleDatas(const SaleList& AllSales) {
    const auto Limit = static_cast<size_t>(std::max(0, SalesNum));
    std::optional<FSaleData> Last;
    // 1. The newest entries that are still running.
    const auto& H = SHD.SalesHistories;
    // Looks at no more than the Limit newest entries, bought or expired ones included. Last
    // becomes the newest of them that is still configured.
    for (size_t I = 0; I < Limit && I < H.size(); ++I) {
        std::optional<FSaleData> Configured;
        std::optional<FSaleData> Running = CheckTimeInHistorySales(H[H.size() - 1 - I], Configured);
        if (!Last && Configured) {
            Last = Configured;
        }
        if (Running && !IsActive(Running->UID)) {
            ActiveSales.push_back(*Running);
        }
    }
    // 2. The offers after the last one, of a higher priority.
    if (ActiveSales.size() < Limit) {
        size_t Start = 1;
        if (Last) {
            const auto At = std::find_if(AllSales.begin(), AllSales.end(),
                                         [&](const FSaleData& S) { return S.UID == Last->UID; });
            Start = At == AllSales.end() ? 1 : static_cast<size_t>(At - AllSales.begin()) + 1;
        }
        // Equal priorities are left to the third pass. With one slot, offers A, B, C of priorities
        // 1, 2, 3 and an expired B as newest entry, C is next; once C has expired nothing follows
        // it and the third pass returns to A, if eligible.
        const int Above = Last ? Last->Priority : -1;
        for (size_t I = Start; I < AllSales.size() && ActiveSales.size() < Limit; ++I) {
            if (AllSales[I].Priority > Above && IsEligible(AllSales[I])) {
                AddSaleDataToHistory(AllSales[I]);
                ActiveSales.push_back(AllSales[I]);
            }
        }
    }
    // 3. From the start, for what is still free.
    for (size_t I = 0; I < AllSales.size() && ActiveSales.size() < Limit; ++I) {
        if (IsEligible(AllSales[I])) {
            AddSaleDataToHistory(AllSales[I]);
            ActiveSales.push_back(AllSales[I]);
        }
    }
    // 4. The ads-free sale first.
    InsertAdSaleIfNeeded(AllSales);
}

// The ads-free offer comes on top of SalesNum, ignores the battle requirement and gets no history
// entry. The return after the first unbought match keeps it to one.
void SaleController::InsertAdSaleIfNeeded(const SaleList& AllSales) {
    if (OrbGameInstance::HasAdsfree()) {
        return;
    }
    for (const FSaleData& S : AllSales) {
        if (IsAdsFreeSale(S) && !IsBought(S.UID)) {
            if (!IsActive(S.UID)) {
                ActiveSales.insert(ActiveSales.begin(), S);
            }
            return;
        }
    }
}

void SaleController::RemoveSaleFromActive(const FSaleData& S) {
    std::erase_if(ActiveSales, [&](const FSaleData& A) { return A.UID == S.UID; });
    SalesCalculatedEvent.Invoke(ActiveSales);
}

// Also sets SaleStartTime to the entry's time. A start in the future gives -1, and an expired
// offer gives 0 or less: a Duration of 600 after 700 seconds gives -100.
double SaleController::GetSecondsLeft(const FSaleData& S) {
    if (const SalesHistory* Entry = SHD.Find(S.UID)) {
        SaleStartTime = Entry->LastShownTime;
    }
    const double Since = SecondsSince(SaleStartTime);
    return Since < 0 ? -1 : S.Duration - Since;
}

bool SaleController::IsNotFinished(const FSaleData& S) const {
    const SalesHistory* Entry = SHD.Find(S.UID);
    if (!Entry) {
        engine::Log::Warning("Hmmmm... This Sale was not recorded into History!", S.UID);
        return false;
    }
    const double Since = SecondsSince(Entry->LastShownTime);
    return Since >= 0 && Since < S.Duration;
}

engine::DateTime SaleController::GetSaleStartedDateTime(const std::string& UID) const {
    const SalesHistory* Entry = SHD.Find(UID);
    return Entry ? Entry->LastShownTime : engine::DateTime{};
}

// After BuyForCost or a store grant the entry is already marked, so MarkBought returns false and
// nothing is saved twice. The ads-free offer is not recorded; HasAdsfree hides it instead.
void SaleController::OnSaleBought(const FSaleData& BoughtSale) {
    if (!IsAdsFreeSale(BoughtSale)) {
        if (SHD.MarkBought(BoughtSale.UID, engine().clock().LocalNow())) {
            SHD.Save();
        }
    }
    std::erase_if(ActiveSales, [&](const FSaleData& A) { return A.UID == BoughtSale.UID; });
    OnSaleBoughtEvent.Invoke(ActiveSales);
    SalesCalculatedEvent.Invoke(ActiveSales);
}

void SaleController::RemoveAdsFree() {
    const auto It = std::find_if(ActiveSales.begin(), ActiveSales.end(), IsAdsFreeSale);
    if (It != ActiveSales.end()) {
        ActiveSales.erase(It);
        SalesCalculatedEvent.Invoke(ActiveSales);
    }
}

bool SaleController::BuyForCost(const FSaleData& Sale) {
    User* Player = OrbGameInstance::GetUser();
    if (!Player || !Player->Inv || Sale.Cost.UID.empty()) {
        return false;
    }
    {
        // Paid, granted and marked bought together: a kill leaves all of it or none.
        engine::PrefsStore::Batch Batch(engine().prefs());
        Lumo::Item Remained;
        if (!Player->Inv->PayItem(Sale.Cost, Remained)) {
            return false;
        }
        Player->Inv->AddSalesContent(Sale.SalesContent);
        if (!IsAdsFreeSale(Sale) && SHD.MarkBought(Sale.UID, engine().clock().LocalNow())) {
            SHD.Save();
        }
    }
    OnSaleBought(Sale);
    return true;
}

void SaleController::BuyFromStore(const FSaleData& Sale, std::function<void(bool, bool)> OnDone) {
    if (Sale.SKU.empty()) {
        engine::Log::Warning("No cost data in Sales", Sale.UID);
        if (OnDone) {
            OnDone(false, false);
        }
        return;
    }
    engine::Platform::Get().store->Purchase(Sale.SKU, [OnDone](const engine::PurchaseResult& R) {
        if (OnDone) {
            OnDone(R.IsPaid(), R.outcome == engine::PurchaseOutcome::Pending);
        }
    });
}

// Reloads the history first because StorePurchases marks the offer in its own copy; a stale SHD
// would lack that mark, and a later Save would overwrite it.
void SaleController::OnStorePurchase(bool bSuccess, const std::string& SKU) {
    if (!bSuccess || SKU.empty()) {
        return;
    }
    // Granted by the game instance's journal (history included): only the active list follows here.
    ValidateSalesHistory();
    for (const FSaleData& S : ActiveSales) {
        if (S.SKU == SKU) {
            // Copied because OnSaleBought erases from ActiveSales, where S lives.
            const FSaleData Bought = S;
            OnSaleBought(Bought);
            return;
        }
    }
}

void SaleController::OnDestroy() {
    // The subscription captures this, so it must not outlive the component.
    purchases_.Disconnect();
}

} // namespace Orb
