// The lobby's shop: each way of paying (HARD, a rewarded ad, the store), boxes bought one or several
// at once and opened at once, the offer and ads-free views following the sale controller, and the
// daily deals, the same all UTC day and new after midnight, whichever way the clock moves.

#include "engine/ui/UI.h"
#include "meta/SaleController.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FakePlatform.h"
#include "ui/UIDailyDeals.h"
#include "ui/UIShop.h"
#include "ui/UIShopItem.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using Lumo::Item;

std::shared_ptr<ShopSettingsSO> Shop() {
    Lumo::ItemWithPrice Box("LootBox", "CommonBox", 1);
    Box.Cost = Item("Resource", "HARD", 10);
    Lumo::ItemWithPrice Soft("Resource", "SOFT", 500);
    Soft.Cost = Item("Resource", "HARD", 20);
    auto S = std::make_shared<ShopSettingsSO>();
    S->ShopItems = {{"CommonBox", "", Box},
                    {"HARD_1", "orb.hard.80", Lumo::ItemWithPrice("Resource", "HARD", 80)},
                    {"SOFT_ADS", "ads", Lumo::ItemWithPrice("Resource", "SOFT", 100)},
                    {"SOFT_1", "", Soft}};
    return S;
}

std::shared_ptr<GachaConfigSO> Deals() {
    auto G = std::make_shared<GachaConfigSO>();
    G->Boxes = {{"ADS",
                 {test::Entry("WOLF_1", 1, 3, 1, "EvoForm"), test::Entry("BEAR_1", 1, 3, 1, "EvoForm"),
                  test::Entry("SNAKE_1", 1, 2, 1, "EvoForm"), test::Entry("SHARK_1", 1, 1, 1, "EvoForm")}}};
    G->OnEnable();
    return G;
}

class ShopTest : public testing::Test {
protected:
    void SetUp() override {
        W.Shop = Shop();
        Store = test::FakeStore::Install();
        W.Begin();
        W.Registry->DailyDeals = Deals();
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
        Canvas = &engine::CreateCanvas("Main")->gameObject();
        Open();
    }
    void Open() {
        Panel = UIShop::Build(Canvas);
        Panel->OnNotEnoughResources = [this] { ++NotEnough; };
        Panel->OnNoAds = [this] { ++NoAds; };
        Panel->OnReward = [this](const std::vector<Item>& R) {
            Rewards.insert(Rewards.end(), R.begin(), R.end());
        };
        Panel->Preload(nullptr);
    }
    UIShopItem* Card(const char* UID) {
        for (const auto& V : Panel->Items()) {
            if (V && V->SIData.UID == UID) {
                return V.Get();
            }
        }
        return nullptr;
    }
    int Form(const std::string& UID) {
        const Item* I = W.Usr->Inv->GetUserItem("EvoForm", UID);
        return I ? I->Amount : 0;
    }

    test::LootBoxWorld W;
    std::shared_ptr<test::FakeStore> Store;
    std::shared_ptr<test::FakeRewardedAd> Ads;
    engine::GameObject* Canvas = nullptr;
    UIShop* Panel = nullptr;
    int NotEnough = 0;
    int NoAds = 0;
    std::vector<Item> Rewards;
};

TEST_F(ShopTest, EachWayOfPayingGrantsWhatWasPaidFor) {
    ASSERT_EQ(Panel->Items().size(), 4u);
    EXPECT_EQ(Card("HARD_1")->PriceText->text, "$0.99"); // the store's price
    EXPECT_EQ(Card("SOFT_1")->PriceText->text, "20");    // the gem beside it
    // For HARD (50 held).
    const int Soft = W.Amount("SOFT");
    Card("SOFT_1")->OnButtonClick();
    EXPECT_EQ(W.Amount("HARD"), 30);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 500);
    // For an ad: a dismissed one grants nothing, a failed one says so, a watched one grants.
    Ads->Outcomes = {ERewardedAdResult::DISMISSED, ERewardedAdResult::FAILED, ERewardedAdResult::FINISHED};
    for (int I = 0; I < 3; ++I) {
        Card("SOFT_ADS")->OnButtonClick();
    }
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>{"shop_SOFT_ADS", "shop_SOFT_ADS", "shop_SOFT_ADS"}));
    EXPECT_EQ(NoAds, 1);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 600);
    EXPECT_TRUE(Card("SOFT_ADS")->BuyButton->interactable);
    // Through the store.
    Card("HARD_1")->OnButtonClick();
    EXPECT_EQ(Store->requests, std::vector<std::string>{"orb.hard.80"});
    EXPECT_EQ(W.Amount("HARD"), 110);
    // Short of HARD: the notice, nothing taken.
    Item Left;
    W.Usr->Inv->PayItem(Item("Resource", "HARD", 100), Left);
    Card("SOFT_1")->OnButtonClick();
    EXPECT_EQ(NotEnough, 1);
    EXPECT_EQ(W.Amount("HARD"), 10);
}

TEST_F(ShopTest, BoxesAreBoughtOneOrSeveralAtOnceAndOpenedAtOnce) {
    UIShopItem* Box = Card("CommonBox");
    ASSERT_NE(Box, nullptr);
    // 50 HARD at 10 a box: five at once at most.
    EXPECT_EQ(Box->BuyManyCount(), 5);
    std::vector<int> Opened;
    engine::Connection C = W.Game->EventOnLootBoxOpen.Add(
        [&](const Lumo::FLootBox&, int Amount, const std::vector<Item>& Reward) {
            Opened.push_back(Amount);
            Opened.push_back(static_cast<int>(Reward.size()));
        });
    ASSERT_TRUE(Box->TryBuyLootbox(3));
    EXPECT_EQ(Opened, (std::vector<int>{3, 9})); // 3 x its 3 draws
    EXPECT_EQ(Box->BuyManyCount(), 2);           // 20 HARD plus what the draws gave
    ASSERT_TRUE(Box->TryBuyLootbox(1));
    Item Left;
    W.Usr->Inv->PayItem(Item("Resource", "HARD", W.Amount("HARD")), Left);
    EXPECT_FALSE(Box->TryBuyLootbox(1));
    EXPECT_EQ(NotEnough, 1);
    EXPECT_EQ(Box->BuyManyCount(), 0);
}

TEST_F(ShopTest, DailyDealsStayAllDayChangeAtUtcMidnightAndAWatchedCardIsRedrawn) {
    UIDailyDeals* D = Panel->DailyDeals.Get();
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Deals().size(), 3u);
    const std::vector<Item> Today = D->Deals();
    for (const Item& I : Today) {
        EXPECT_EQ(I.Type, "EvoForm");
    }
    // Reopened the same day: the same deals.
    Panel->Close();
    W.Eng->Run(2, 1.f / 60.f);
    Open();
    EXPECT_EQ(Panel->DailyDeals->Deals(), Today);
    // A watched ad grants the card's form and draws that card anew.
    Ads->Outcomes = {ERewardedAdResult::FINISHED};
    const int Before = Form(Today[0].UID);
    Panel->DailyDeals->OnCardClick(0);
    EXPECT_EQ(Ads->Shown.back(), "shop_buy_form");
    EXPECT_EQ(Form(Today[0].UID), Before + Today[0].Amount);
    ASSERT_EQ(Rewards.size(), 1u);
    EXPECT_EQ(Panel->DailyDeals->Deals()[0], UIDailyDeals::Draw(UIDailyDeals::UtcDay(*W.Eng), 0, 1));
    // A failed ad: the notice, nothing granted.
    Panel->DailyDeals->OnCardClick(1);
    EXPECT_EQ(NoAds, 1);
    EXPECT_EQ(Rewards.size(), 1u);
    // Past UTC midnight (the shop still open): the next day's deals; back again: that day's.
    const int64_t Day = UIDailyDeals::UtcDay(*W.Eng);
    W.Clock->Advance(engine::TimeSpan::FromSeconds(86400));
    W.Eng->Run(70, 1.f / 60.f);
    EXPECT_EQ(UIDailyDeals::UtcDay(*W.Eng), Day + 1);
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(Panel->DailyDeals->Deals()[static_cast<size_t>(I)], UIDailyDeals::Draw(Day + 1, I, 0));
    }
    W.Clock->Advance(engine::TimeSpan::FromSeconds(-86400.0 * 2));
    W.Eng->Run(70, 1.f / 60.f);
    EXPECT_EQ(Panel->DailyDeals->Deals()[0], UIDailyDeals::Draw(Day - 1, 0, 0));
}

} // namespace
} // namespace Orb
