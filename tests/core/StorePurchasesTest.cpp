// The grant of store transactions: a store that answers twice or delivers a transaction again grants
// once; a product the content does not sell stays open and is granted once the content sells it; an
// offer's content and its bought mark, and the ads-free status, are granted in one save.

#include "meta/StorePurchases.h"

#include "meta/SalesHistory.h"
#include "meta/SalesSO.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using Lumo::Item;

class StorePurchasesTest : public testing::Test {
protected:
    void SetUp() override {
        W.Shop = std::make_shared<ShopSettingsSO>();
        W.Shop->ShopItems = {{"HARD_1", "orb.hard.80", Lumo::ItemWithPrice("Resource", "HARD", 80)}};
        Begin();
    }
    void Begin() {
        Store = test::FakeStore::Install();
        W.Begin();
        auto Sales = std::make_shared<SalesSO>();
        Lumo::FSaleData Starter;
        Starter.UID = "STARTER";
        Starter.SKU = "starter_pack";
        Starter.SalesContent = {Item("Resource", "SOFT", 1000), Item("LootBox", "RareBox", 1)};
        Starter.Duration = 3600;
        Lumo::FSaleData AdsFree;
        AdsFree.UID = "ADS_FREE";
        AdsFree.SKU = OrbGameInstance::AdsFreeOfferId;
        AdsFree.SalesContent = {Item("AdsFree", "AdsFree", 1)};
        Sales->AllSales = {AdsFree, Starter};
        W.Registry->AllSales = Sales;
    }
    void Restart() {
        W.Quit();
        W.TestEngine::Restart();
        Begin();
    }
    int AdsFree() const {
        const Item* I = W.Usr->Inv->GetUserItem("AdsFree", "AdsFree");
        return I ? I->Amount : 0;
    }

    test::LootBoxWorld W;
    std::shared_ptr<test::FakeStore> Store;
};

TEST_F(StorePurchasesTest, AStoreThatAnswersTwiceOrRestoresGrantsOnce) {
    const int Hard = W.Amount("HARD");
    Store->Deliver(true, "orb.hard.80");
    ASSERT_EQ(Store->finished.size(), 1u);
    engine::PurchaseResult Again;
    Again.outcome = engine::PurchaseOutcome::Purchased;
    Again.productId = "orb.hard.80";
    Again.transactionId = Store->finished[0];
    Store->Deliver(Again); // the same answer again
    Again.outcome = engine::PurchaseOutcome::Restored;
    Store->Deliver(Again); // and restored later
    EXPECT_EQ(W.Amount("HARD"), Hard + 80);
    Restart();
    Store->Deliver(Again);
    EXPECT_EQ(W.Amount("HARD"), Hard + 80);
    // A payment the store reports without a transaction cannot be told apart: nothing is granted.
    engine::PurchaseResult NoId;
    NoId.outcome = engine::PurchaseOutcome::Purchased;
    NoId.productId = "orb.hard.80";
    Store->Deliver(NoId);
    EXPECT_EQ(W.Amount("HARD"), Hard + 80);
}

TEST_F(StorePurchasesTest, AProductTheContentDoesNotSellStaysOpenUntilItDoes) {
    const int Hard = W.Amount("HARD");
    Store->Deliver(true, "orb.hard.500");
    EXPECT_EQ(W.Amount("HARD"), Hard);
    EXPECT_TRUE(Store->finished.empty());
    ASSERT_EQ(StorePurchases::Load().Purchases.size(), 1u);
    EXPECT_EQ(StorePurchases::Load().Purchases[0].State, StorePurchases::Paid);
    // The next version sells it: granted at start.
    W.Shop->ShopItems.push_back({"HARD_2", "orb.hard.500", Lumo::ItemWithPrice("Resource", "HARD", 500)});
    Restart();
    EXPECT_EQ(W.Amount("HARD"), Hard + 500);
    EXPECT_EQ(Store->finished.size(), 1u);
    EXPECT_EQ(StorePurchases::Load().Purchases[0].State, StorePurchases::Finished);
}

TEST_F(StorePurchasesTest, AnOfferGrantsItsContentAndIsMarkedBoughtAndAdsFreeIsHadOnce) {
    const int Soft = W.Amount("SOFT");
    Store->Deliver(true, "starter_pack");
    EXPECT_EQ(W.Amount("SOFT"), Soft + 1000);
    EXPECT_EQ(W.Amount("HARD"), 50 + 7); // the rare box was opened at once
    EXPECT_TRUE(Lumo::SalesHistoryData::Load().IsBought("STARTER"));
    Store->Deliver(true, OrbGameInstance::AdsFreeOfferId);
    Store->Deliver(true, OrbGameInstance::AdsFreeOfferId); // a second payment: still one
    EXPECT_EQ(AdsFree(), 1);
    EXPECT_FALSE(Lumo::SalesHistoryData::Load().Find("ADS_FREE")); // the ads-free sale keeps no history
    Restart();
    EXPECT_EQ(W.Amount("SOFT"), Soft + 1000);
    EXPECT_EQ(AdsFree(), 1);
}

} // namespace
} // namespace Orb
