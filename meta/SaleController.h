#pragma once
// The lobby's offers: which are active, in priority order, for the player's battles played; when
// each was first shown (the history) and whether it was bought, so a bought offer never comes back;
// the ads-free sale first while the player is not ad-free.
// The schedule runs at lobby start (RunSchedule, after BeginPlay) and again whenever an active offer's
// time runs out, with SalesNum = the configuration's SimultaneousSales and MyBattlesAmount = the
// battles played; regular offers wait until the configuration's TotalBattlesAmount battles are played.
// Offers use local time; an activation time in the future (the clock was set back) counts as expired,
// so the walk may activate the offer anew with a fresh time.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/time/DateTime.h"
#include "items/Item.h"
#include "meta/SalesHistory.h"
#include "meta/SalesSO.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orb {

class SaleController : public engine::Component {
public:
    using SaleList = std::vector<Lumo::FSaleData>;

    Lumo::SalesHistoryData SHD;
    SaleList ActiveSales;
    int SalesNum = 1;
    engine::DateTime SaleStartTime{};
    float MyBattlesAmount = 0;
    engine::Event<const SaleList&> SalesCalculatedEvent;
    engine::Event<const SaleList&> OnSaleBoughtEvent;
    bool bStarted = false;

    // Subscribes to the store's results; schedules nothing.
    void BeginPlay();
    // Reads the history and the battles played and recalculates the active offers.
    void RunSchedule();

    void ValidateSalesHistory();
    void GetSaleDatas(const SaleList& AllSales);
    // The configured offer of the history entry when it is still running; none otherwise. LastSData is
    // the configured offer (running or not).
    std::optional<Lumo::FSaleData> CheckTimeInHistorySales(const Lumo::SalesHistory& SH,
                                                           std::optional<Lumo::FSaleData>& LastSData) const;
    bool IsBought(const std::string& UID) const;
    bool IsCombatVerified(const Lumo::FSaleData& SaleData) const;
    static bool IsAdsFreeSale(const Lumo::FSaleData& SD);
    void AddSaleDataToHistory(const Lumo::FSaleData& SaleData);
    void InsertAdSaleIfNeeded(const SaleList& AllSales);
    void RemoveSaleFromActive(const Lumo::FSaleData& BoughtSale);
    double GetSecondsLeft(const Lumo::FSaleData& SaleData);
    bool IsNotFinished(const Lumo::FSaleData& SaleData) const;
    engine::DateTime GetSaleStartedDateTime(const std::string& UID) const;
    void OnSaleBought(const Lumo::FSaleData& BoughtSale);
    void RemoveAdsFree();

    // Buys an offer with its in-game cost: pays, grants the content and marks it bought in one save.
    // False (nothing changed) when the player cannot pay or the offer has no in-game cost.
    bool BuyForCost(const Lumo::FSaleData& Sale);
    // Buys an offer's store product; the grant comes with the store's payment (the game instance's
    // journal), then OnSaleBought runs here. OnDone hears the store's first answer (true: paid).
    void BuyFromStore(const Lumo::FSaleData& Sale, std::function<void(bool bPaid, bool bPending)> OnDone);
    bool IsActive(const std::string& UID) const;

protected:
    void OnDestroy() override;

private:
    engine::Routine WatchExpiry();
    bool IsEligible(const Lumo::FSaleData& Sale) const;
    // Seconds since the entry's activation; negative when it lies in the future.
    double SecondsSince(const engine::DateTime& Shown) const;
    void OnStorePurchase(bool bSuccess, const std::string& SKU);

    engine::Connection purchases_;
};

} // namespace Orb
