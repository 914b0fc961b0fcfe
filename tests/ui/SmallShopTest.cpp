// The battle's small shop and the in-battle panels that open it: HARD packs bought through the store
// (granted once, by the user, when the store reports it: also when the shop went away meanwhile), a
// failing and a silent store, the close callback heard exactly once, the cards and templates given
// back; a refused revive payment that opens the shop and still ends the offer; the box panel usable
// again after the shop.

#include "core/ShopSettingsSO.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FakePlatform.h"
#include "ui/CombatUI.h"
#include "ui/LootboxInCombatPanel.h"
#include "ui/RevivePanel.h"
#include "ui/UIShopItem.h"
#include "ui/UISmallShopPanel.h"

#include <gtest/gtest.h>
#include <optional>

namespace Orb {
namespace {

using Lumo::Item;

// Answers nothing until the test says so, as a store waiting on the player's confirmation does.
class SilentStore final : public engine::IStoreService {
public:
    struct Request {
        std::string Offer;
        PurchaseCallback Done;
    };
    std::vector<Request> Requests;
    // Transaction numbers go on across runs, as a store's do.
    std::shared_ptr<int> Serial = std::make_shared<int>(0);

    std::optional<std::string> LocalizedPrice(const std::string&) const override { return "$4.99"; }
    void Purchase(const std::string& OfferId, PurchaseCallback OnDone) override {
        Requests.push_back({OfferId, std::move(OnDone)});
    }
    void FinishTransaction(const std::string&) override {}
    void RestorePurchases() override {}
    void Answer(size_t I, bool bSuccess) {
        Request R = std::move(Requests.at(I));
        engine::PurchaseResult Result;
        Result.productId = R.Offer;
        Result.outcome = bSuccess ? engine::PurchaseOutcome::Purchased : engine::PurchaseOutcome::Failed;
        Result.transactionId = bSuccess ? "S" + std::to_string(++*Serial) : "";
        if (R.Done) {
            R.Done(Result);
        }
        EventOnPurchaseResult.Invoke(Result);
    }
};

std::shared_ptr<ShopSettingsSO> Shop() {
    Lumo::ItemWithPrice Box("LootBox", "CommonBox", 1);
    Box.Cost = Item("Resource", "HARD", 30);
    auto S = std::make_shared<ShopSettingsSO>();
    S->ShopItems = {
        {"CommonBox", "", Box},
        {"HARD_1", "orb.hard.80", Lumo::ItemWithPrice("Resource", "HARD", 80)},
        {"SOFT_1", "orb.soft.500", Lumo::ItemWithPrice("Resource", "SOFT", 500)},
        {"HARD_2", "orb.hard.2000", Lumo::ItemWithPrice("Resource", "HARD", 2000)},
    };
    return S;
}

class SmallShopTest : public testing::Test {
protected:
    void SetUp() override { Start(); }
    // The store is the platform's before the game instance starts, as on a phone.
    void Start(bool bRestart = false) {
        if (bRestart) {
            W.Quit(false);
            W.TestEngine::Restart();
        }
        if (bSilent) {
            Silent = std::make_shared<SilentStore>();
            Silent->Serial = Serial;
            engine::Platform::Get().store = Silent;
        } else {
            Store = test::FakeStore::Install();
        }
        W.Begin();
        W.Registry->ShopSettings = Shop();
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
        Loader = &W.Eng->AddSystem<engine::AssetLoader>();
        UISmallShopPanel::RegisterTemplates(*Loader);
        UI = W.Eng->CreateObject("CombatUI")->AddComponent<CombatUI>();
    }
    void UseSilentStore() {
        bSilent = true;
        Start(true);
    }
    void Step(double Seconds) { W.Eng->Run(std::max(1, static_cast<int>(Seconds * 60)), 1.f / 60.f); }
    // Opens the shop through the combat UI and waits for it and its cards to load.
    UISmallShopPanel* OpenShop() {
        UI->ShowSmallShopPanel([this](bool bResult) {
            ++Closes;
            LastClose = bResult;
        });
        Step(0.1);
        UISmallShopPanel* P =
            UI->SmallShopPanel ? UI->SmallShopPanel->GetComponent<UISmallShopPanel>() : nullptr;
        EXPECT_NE(P, nullptr);
        Step(0.6); // loaded cards, the pop-in done
        return P;
    }
    UIShopItem* Card(UISmallShopPanel* P, const char* UID) {
        for (const auto& View : P->Items()) {
            if (View && View->SIData.UID == UID) {
                return View.Get();
            }
        }
        return nullptr;
    }

    test::LootBoxWorld W;
    bool bSilent = false;
    std::shared_ptr<test::FakeStore> Store;
    std::shared_ptr<SilentStore> Silent;
    std::shared_ptr<test::FakeRewardedAd> Ads;
    engine::AssetLoader* Loader = nullptr;
    CombatUI* UI = nullptr;
    int Closes = 0;
    std::shared_ptr<int> Serial = std::make_shared<int>(0);
    std::optional<bool> LastClose;
};

TEST_F(SmallShopTest, ShowsTheHardPacksAndTheOwnedHardFollowingTheInventory) {
    UISmallShopPanel* P = OpenShop();
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->PendingItems(), 0);
    ASSERT_EQ(P->Items().size(), 2u); // the HARD packs only, in shop order
    EXPECT_EQ(P->Items()[0]->SIData.UID, "HARD_1");
    EXPECT_EQ(P->Items()[1]->SIData.UID, "HARD_2");
    EXPECT_EQ(P->Items()[0]->AmountText->text, "80");
    EXPECT_NE(P->OwnedHardLabel->text.find("50"), std::string::npos);
    W.Usr->Inv->Add(Item("Resource", "HARD", 7), true);
    EXPECT_NE(P->OwnedHardLabel->text.find("57"), std::string::npos);
}

TEST_F(SmallShopTest, AStorePurchaseIsGrantedOnceAndSavedAndAFailedOneGrantsNothing) {
    struct Case {
        const char* Name;
        bool bSucceed;
        int Granted;
        UIShopItem::EState State;
    };
    for (const Case& C : {Case{"bought", true, 80, UIShopItem::EState::BOUGHT},
                          Case{"store failed", false, 0, UIShopItem::EState::FAILED}}) {
        SCOPED_TRACE(C.Name);
        Start(true);
        const int HardAfter = W.Amount("HARD") + C.Granted;
        Store->succeed = C.bSucceed;
        UISmallShopPanel* P = OpenShop();
        ASSERT_NE(P, nullptr);
        UIShopItem* Pack = Card(P, "HARD_1");
        ASSERT_NE(Pack, nullptr);
        Pack->OnButtonClick();
        EXPECT_EQ(Store->requests, std::vector<std::string>{"orb.hard.80"});
        EXPECT_EQ(Pack->State(), C.State);
        EXPECT_TRUE(Pack->BuyButton->interactable); // ready for another go
        EXPECT_EQ(W.Amount("HARD"), HardAfter);
        EXPECT_NE(P->OwnedHardLabel->text.find(std::to_string(HardAfter)), std::string::npos);
        Start(true); // a quit right after: the grant's own save holds it
        EXPECT_EQ(W.Amount("HARD"), HardAfter);
    }
}

TEST_F(SmallShopTest, CloseCallsBackOnceAndGivesTheCardsAndTemplatesBack) {
    UISmallShopPanel* P = OpenShop();
    ASSERT_NE(P, nullptr);
    EXPECT_GT(Loader->RefCount(UIShopItem::HardAddress), 0);
    P->OnCloseClick();
    P->OnCloseClick();
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(LastClose, false);
    Step(1.0);
    EXPECT_FALSE(UI->SmallShopPanel);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Loader->InstanceCount(), 0u);
    EXPECT_EQ(Loader->RefCount(UIShopItem::HardAddress), 0);
    EXPECT_EQ(Loader->RefCount(UISmallShopPanel::Address), 0);
    // Gone without a close (its screen went away): the opener still hears, once.
    P = OpenShop();
    ASSERT_NE(P, nullptr);
    engine::GameObject::Destroy(&P->gameObject());
    Step(0.1);
    EXPECT_EQ(Closes, 2);
    EXPECT_EQ(Loader->InstanceCount(), 0u);
}

// The store takes its time: the card waits (no second request), the player may close the shop, and
// the answer that finally comes is granted exactly once, whether the shop is still up or not.
TEST_F(SmallShopTest, AStoreThatAnswersLateOrNeverNeitherLosesNorDoublesTheGrant) {
    UseSilentStore();
    enum class Then { ANSWER_WHILE_OPEN, CLOSE_THEN_ANSWER, DESTROY_THEN_ANSWER, NEVER };
    for (const Then T :
         {Then::ANSWER_WHILE_OPEN, Then::CLOSE_THEN_ANSWER, Then::DESTROY_THEN_ANSWER, Then::NEVER}) {
        SCOPED_TRACE(static_cast<int>(T));
        Start(true);
        Closes = 0;
        const int Hard = W.Amount("HARD");
        UISmallShopPanel* P = OpenShop();
        ASSERT_NE(P, nullptr);
        UIShopItem* Pack = Card(P, "HARD_2");
        ASSERT_NE(Pack, nullptr);
        Pack->OnButtonClick();
        Pack->OnButtonClick();
        ASSERT_EQ(Silent->Requests.size(), 1u);
        EXPECT_TRUE(Pack->IsPending());
        EXPECT_FALSE(Pack->BuyButton->interactable);
        Step(5.0);
        EXPECT_EQ(W.Amount("HARD"), Hard);
        if (T == Then::CLOSE_THEN_ANSWER) {
            P->OnCloseClick(); // the close button works while the store is busy
            Step(1.0);
        } else if (T == Then::DESTROY_THEN_ANSWER) {
            engine::GameObject::Destroy(&P->gameObject());
            Step(0.1);
        }
        if (T == Then::NEVER) {
            P->OnCloseClick();
            Step(1.0);
            EXPECT_EQ(Closes, 1);
            EXPECT_EQ(W.Amount("HARD"), Hard);
            continue;
        }
        Silent->Answer(0, true);
        EXPECT_EQ(W.Amount("HARD"), Hard + 2000);
        if (T == Then::ANSWER_WHILE_OPEN) {
            EXPECT_EQ(Pack->State(), UIShopItem::EState::BOUGHT);
            EXPECT_EQ(Closes, 0);
        } else {
            EXPECT_EQ(Closes, 1);
        }
        Step(1.0);
        EXPECT_EQ(W.Amount("HARD"), Hard + 2000);
        Start(true);
        EXPECT_EQ(W.Amount("HARD"), Hard + 2000);
    }
}

// The other kinds of card: a pack for a rewarded ad (granted only when watched) and one for an in-game
// price (paid, then granted; refused when short, taking nothing).
TEST_F(SmallShopTest, AdAndInGamePricedCardsGrantOnlyWhatWasEarnedOrPaid) {
    Lumo::ItemWithPrice Priced("Resource", "SOFT", 500);
    Priced.Cost = Item("Resource", "HARD", 20);
    const ShopItemData AdPack{"HARD_AD", "ads", Lumo::ItemWithPrice("Resource", "HARD", 5)};
    const ShopItemData SoftPack{"SOFT_1", "", Priced};
    auto Card = [&](const ShopItemData& Data) {
        engine::GameObject* Made = UIShopItem::Build(*W.Eng, W.Eng->CreateObject("Shop"));
        auto* View = Made->GetComponent<UIShopItem>();
        View->InitWithData(Data, false);
        return View;
    };
    struct Case {
        const char* Name;
        const ShopItemData* Data;
        std::optional<ERewardedAdResult> Ad;
        int Hard, Soft; // the changes
        UIShopItem::EState State;
    };
    const std::vector<Case> Cases = {
        {"ad watched", &AdPack, ERewardedAdResult::FINISHED, 5, 0, UIShopItem::EState::BOUGHT},
        {"ad dismissed", &AdPack, ERewardedAdResult::DISMISSED, 0, 0, UIShopItem::EState::FAILED},
        {"ad failed", &AdPack, ERewardedAdResult::FAILED, 0, 0, UIShopItem::EState::FAILED},
        {"paid in HARD", &SoftPack, std::nullopt, -20, 500, UIShopItem::EState::BOUGHT},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const int Hard = W.Amount("HARD"), Soft = W.Amount("SOFT");
        UIShopItem* View = Card(*C.Data);
        EXPECT_EQ(View->bForAds, C.Ad.has_value());
        if (C.Ad) {
            Ads->Outcomes = {*C.Ad};
        }
        View->OnButtonClick();
        EXPECT_EQ(View->State(), C.State);
        EXPECT_TRUE(View->BuyButton->interactable);
        EXPECT_EQ(W.Amount("HARD"), Hard + C.Hard);
        EXPECT_EQ(W.Amount("SOFT"), Soft + C.Soft);
    }
    EXPECT_EQ(Ads->Shown, (std::vector<std::string>(3, "shop_HARD_AD")));
    EXPECT_TRUE(Store->requests.empty()); // neither goes to the store

    // Short of HARD: refused, nothing taken.
    Item Remained;
    W.Usr->Inv->PayItem(Item("Resource", "HARD", W.Amount("HARD") - 5), Remained);
    const int Soft = W.Amount("SOFT");
    UIShopItem* View = Card(SoftPack);
    View->OnButtonClick();
    EXPECT_EQ(View->State(), UIShopItem::EState::FAILED);
    EXPECT_EQ(W.Amount("HARD"), 5);
    EXPECT_EQ(W.Amount("SOFT"), Soft);
}

class InBattleShopTest : public SmallShopTest {
protected:
    struct Outcome {
        int Revived = 0, Exited = 0;
    };
    RevivePanel* Offer(Outcome& O, const Item& Cost) {
        UI->ShowRevivePanel(
            Cost, [&O] { ++O.Revived; }, [&O] { ++O.Exited; });
        auto* P = UI->RevivePanel->GetComponent<RevivePanel>();
        P->AdAvailable = [] { return false; };
        Step(0.6); // shown
        return P;
    }
};

// A price the inventory refuses although it looked affordable (a malformed negative one): nothing is
// taken, the small shop opens with the countdown held, and once it has closed (or failed to load) a
// fresh countdown still ends the offer, once. Without a shop to open the countdown just runs on.
TEST_F(InBattleShopTest, ARefusedRevivePaymentOpensTheShopAndTheOfferStillResolvesOnce) {
    enum class Shop { OPENS, FAILS_TO_LOAD, NONE };
    for (const Shop S : {Shop::OPENS, Shop::FAILS_TO_LOAD, Shop::NONE}) {
        SCOPED_TRACE(static_cast<int>(S));
        Start(true);
        if (S == Shop::FAILS_TO_LOAD) {
            Loader->RegisterTemplate(
                UISmallShopPanel::Address,
                [](engine::Engine&, engine::GameObject*) -> engine::GameObject* { return nullptr; });
        }
        Outcome O;
        RevivePanel* P = Offer(O, Item("Resource", "HARD", -10));
        if (S == Shop::NONE) {
            P->OpenSmallShop = nullptr;
        }
        ASSERT_TRUE(P->PayHardButton->interactable);
        Step(3.0); // 5 seconds left
        P->OnPayClick();
        EXPECT_EQ(W.Amount("HARD"), 50);
        Step(0.2);
        EXPECT_EQ(P->IsShopOpen(), S == Shop::OPENS);
        if (S == Shop::OPENS) {
            ASSERT_TRUE(UI->SmallShopPanel);
            EXPECT_FALSE(P->PayHardButton->interactable);
            EXPECT_FALSE(P->CloseB->interactable);
            Step(20.0); // the player shops for a while
            EXPECT_EQ(O.Exited + O.Revived, 0);
            UI->SmallShopPanel->GetComponent<UISmallShopPanel>()->OnCloseClick();
            EXPECT_FALSE(P->IsShopOpen());
        } else {
            EXPECT_FALSE(UI->SmallShopPanel);
        }
        EXPECT_TRUE(P->CloseB->interactable);
        if (S == Shop::NONE) {
            Step(5.5); // the countdown ran on
        } else {
            EXPECT_EQ(P->TimerLabel->text, "8"); // the countdown starts again from the top
            Step(7.5);
            EXPECT_EQ(O.Exited + O.Revived, 0);
            Step(1.0);
        }
        EXPECT_EQ(O.Exited, 1);
        EXPECT_EQ(O.Revived, 0);
        EXPECT_FALSE(P->IsOffering());
        Step(2.0);
        EXPECT_EQ(O.Exited + O.Revived, 1);
        EXPECT_EQ(W.Amount("HARD"), 50);
    }
}

// Short of HARD for the box: the shop opens and holds the panel; a pack bought there makes the
// payment go through once the shop has closed.
TEST_F(InBattleShopTest, TheBoxPanelIsHeldWhileTheShopIsUpAndUsableAfter) {
    auto* Box = LootboxInCombatPanel::Build(W.Eng->CreateObject("EndScreen"));
    Box->OpenSmallShop = [this](std::function<void(bool)> Closed) {
        UI->ShowSmallShopPanel(std::move(Closed));
    };
    std::optional<bool> Opened;
    Box->Init("CommonBox", -1, [&Opened](bool b) {
        EXPECT_FALSE(Opened) << "heard twice";
        Opened = b;
    });
    ASSERT_EQ(Box->Price(), 1800);
    Box->OnHardClick();
    EXPECT_EQ(W.Amount("HARD"), 50);
    EXPECT_TRUE(Box->IsShopOpen());
    Step(0.7);
    ASSERT_TRUE(UI->SmallShopPanel);
    auto* Shop = UI->SmallShopPanel->GetComponent<UISmallShopPanel>();
    Box->OnLaterClick(); // held
    EXPECT_FALSE(Opened);
    Card(Shop, "HARD_2")->OnButtonClick();
    EXPECT_EQ(W.Amount("HARD"), 2050);
    EXPECT_EQ(Box->HardOwned->text, "2050");
    Shop->OnCloseClick();
    EXPECT_FALSE(Box->IsShopOpen());
    Box->OnHardClick();
    EXPECT_EQ(Opened, true);
    int WonHard = 0;
    for (const Item& I : Box->Reward()) {
        WonHard += I.UID == "HARD" ? I.Amount : 0;
    }
    EXPECT_EQ(W.Amount("HARD"), 2050 - 1800 + WonHard);
}

} // namespace
} // namespace Orb
