// The offers' schedule: which are active for the battles played, what was bought and whether the
// player is ad-free, as a table; expiry and re-activation with a fresh time; a clock set back; buying
// for HARD (one save, nothing when short) and through the store (granted once by the journal, then
// never offered again).

#include "meta/SaleController.h"

#include "items/FUser.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using Lumo::FSaleData;
using Lumo::Item;

FSaleData Sale(const char* UID, int Priority, int Min, int Max, double Duration, const char* SKU = "") {
    FSaleData S;
    S.UID = UID;
    S.Priority = Priority;
    S.MinCombats = Min;
    S.MaxCombats = Max;
    S.Duration = Duration;
    S.SKU = SKU;
    return S;
}

std::shared_ptr<SalesSO> Sales(int Simultaneous) {
    auto S = std::make_shared<SalesSO>();
    FSaleData AdsFree = Sale("ADS_FREE", 0, 0, -1, 0, OrbGameInstance::AdsFreeOfferId);
    AdsFree.SalesContent = {Item("AdsFree", "AdsFree", 1)};
    FSaleData Starter = Sale("STARTER", 1, 3, 50, 86400, "starter_pack");
    Starter.SalesContent = {Item("Resource", "SOFT", 1000)};
    FSaleData Coins = Sale("COINS", 2, 5, -1, 21600);
    Coins.SalesContent = {Item("Resource", "SOFT", 3000)};
    Coins.Cost = Item("Resource", "HARD", 50);
    FSaleData Gems = Sale("GEMS", 3, 10, -1, 43200);
    Gems.SalesContent = {Item("Resource", "SOFT", 2000)};
    Gems.Cost = Item("Resource", "HARD", 150);
    S->AllSales = {Gems, Coins, AdsFree, Starter}; // sorted by priority when enabled
    S->OnEnable();
    S->TotalBattlesAmount = 3;
    S->SimultaneousSales = Simultaneous;
    return S;
}

class SaleControllerTest : public testing::Test {
protected:
    void SetUp() override { Begin(1); }
    void Begin(int Simultaneous) {
        Store = test::FakeStore::Install();
        W.Begin();
        W.Registry->AllSales = Sales(Simultaneous);
        Controller = W.Eng->CreateObject("Sales")->AddComponent<SaleController>();
        Controller->BeginPlay();
    }
    void Restart(int Simultaneous = 1) {
        W.Quit();
        W.TestEngine::Restart();
        Begin(Simultaneous);
    }
    void Battles(int N) { W.Usr->UpdateStat(StatUID::TotalBattles, static_cast<float>(N), true); }
    std::vector<std::string> Active() const {
        std::vector<std::string> UIDs;
        for (const FSaleData& S : Controller->ActiveSales) {
            UIDs.push_back(S.UID);
        }
        return UIDs;
    }
    void Advance(double Seconds) { W.Clock->Advance(engine::TimeSpan::FromSeconds(Seconds)); }

    test::LootBoxWorld W;
    std::shared_ptr<test::FakeStore> Store;
    SaleController* Controller = nullptr;
};

TEST_F(SaleControllerTest, TheActiveOffersFollowBattlesPurchasesAndTheAdsFreeStatus) {
    struct Case {
        const char* Name;
        int Battles;
        std::vector<std::string> Bought;
        bool bOwnsAdsFree;
        int Simultaneous;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> Cases = {
        {"a new player", 0, {}, false, 1, {}},
        {"third battle: the first offer, still in the ad-free grace", 3, {}, false, 1, {"STARTER"}},
        {"fourth battle: the ads-free sale first", 4, {}, false, 1, {"ADS_FREE", "STARTER"}},
        {"the starter bought: the next", 5, {"STARTER"}, false, 1, {"ADS_FREE", "COINS"}},
        {"past the starter's range", 60, {}, false, 1, {"ADS_FREE", "COINS"}},
        {"fifth battle opens COINS, three at a time", 5, {}, false, 3, {"ADS_FREE", "STARTER", "COINS"}},
        {"ad-free: never the ads-free sale", 12, {}, true, 2, {"STARTER", "COINS"}},
        {"everything bought", 12, {"STARTER", "COINS", "GEMS"}, true, 3, {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Restart(C.Simultaneous);
        Battles(C.Battles);
        if (C.bOwnsAdsFree) {
            W.Usr->Inv->Add(Item("AdsFree", "AdsFree", 1), true);
        }
        Lumo::SalesHistoryData H;
        for (const std::string& UID : C.Bought) {
            H.MarkBought(UID, W.Clock->LocalNow());
        }
        H.Save();
        std::vector<std::string> Heard;
        engine::Connection Listen =
            Controller->SalesCalculatedEvent.Add([&](const SaleController::SaleList& L) {
                for (const FSaleData& S : L) {
                    Heard.push_back(S.UID);
                }
            });
        Controller->RunSchedule();
        EXPECT_EQ(Active(), C.Expected);
        EXPECT_EQ(Heard, C.Expected);
        // Shown offers are in the history with their activation time; the ads-free sale is not.
        for (const std::string& UID : C.Expected) {
            const Lumo::SalesHistory* E = Lumo::SalesHistoryData::Load().Find(UID);
            EXPECT_EQ(E != nullptr, UID != "ADS_FREE") << UID;
        }
    }
}

TEST_F(SaleControllerTest, AnOfferRunsItsTimeThenTheNextAndAnExpiredOneComesBackFresh) {
    Battles(5);
    W.Usr->Inv->Add(Item("AdsFree", "AdsFree", 1), true);
    Controller->RunSchedule();
    EXPECT_EQ(Active(), std::vector<std::string>{"STARTER"});
    const engine::DateTime First = Controller->GetSaleStartedDateTime("STARTER");
    Advance(3600);
    Restart(); // a later visit: the same offer, the same start
    Controller->RunSchedule();
    EXPECT_EQ(Active(), std::vector<std::string>{"STARTER"});
    EXPECT_EQ(Controller->GetSaleStartedDateTime("STARTER"), First);
    EXPECT_NEAR(Controller->GetSecondsLeft(Controller->ActiveSales[0]), 86400 - 3600, 1e-3);
    // Its time runs out while the lobby is open: the schedule runs again by itself.
    Advance(86400);
    W.Eng->Run(90, 1.f / 60.f);
    EXPECT_EQ(Active(), std::vector<std::string>{"COINS"});
    Advance(21600);
    W.Eng->Run(90, 1.f / 60.f);
    EXPECT_EQ(Active(), std::vector<std::string>{"STARTER"}); // again, with a fresh time
    EXPECT_GT(Controller->GetSaleStartedDateTime("STARTER"), First);
    // The clock set back before the activation: that offer is over, not longer.
    W.Clock->Advance(engine::TimeSpan::FromSeconds(-3 * 86400.0));
    EXPECT_FALSE(Controller->IsNotFinished(Controller->ActiveSales[0]));
}

TEST_F(SaleControllerTest, BuyingForHardGrantsInOneSaveAndABoughtOfferNeverReturns) {
    Battles(5);
    W.Usr->Inv->Add(Item("AdsFree", "AdsFree", 1), true);
    W.Registry->AllSales->SimultaneousSales = 2;
    Controller->RunSchedule();
    ASSERT_EQ(Active(), (std::vector<std::string>{"STARTER", "COINS"}));
    const FSaleData Coins = Controller->ActiveSales[1];
    // 50 HARD held: exactly enough once.
    const int Soft = W.Amount("SOFT");
    ASSERT_TRUE(Controller->BuyForCost(Coins));
    EXPECT_EQ(W.Amount("HARD"), 0);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 3000);
    EXPECT_EQ(Active(), std::vector<std::string>{"STARTER"});
    EXPECT_FALSE(Controller->BuyForCost(Coins)); // nothing left to pay with: nothing changes
    EXPECT_EQ(W.Amount("SOFT"), Soft + 3000);
    Restart(2);
    Battles(5);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 3000);
    Advance(100000); // every offer expired: COINS stays bought
    Controller->RunSchedule();
    EXPECT_EQ(Active(), std::vector<std::string>{"STARTER"});
    // Through the store: the journal grants, the controller only drops the offer.
    bool bPaid = false;
    Controller->BuyFromStore(Controller->ActiveSales[0], [&](bool P, bool) { bPaid = P; });
    EXPECT_TRUE(bPaid);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 4000);
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(Lumo::SalesHistoryData::Load().IsBought("STARTER"));
}

} // namespace
} // namespace Orb
