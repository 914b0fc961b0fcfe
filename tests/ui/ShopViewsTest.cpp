// The shop's shared views over a small world: what a box may hold (ranges, one badge per rarity,
// lowest first, badges reused and hidden), a form card's upgrade state as cards come in, the box
// panel's shop mode and its buy-many count, and the reward pop-up's views and collect.

#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "meta/EvoFormUpgradeConfigSO.h"
#include "services/Locale.h"
#include "tests/meta/EvoTestWorld.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/FakePlatform.h"
#include "ui/LootboxPanel.h"
#include "ui/NewRewardPanel.h"
#include "ui/UIChestDescription.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UIResView.h"
#include "ui/UIShop.h"
#include "ui/UIShopItem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using Lumo::Item;

// NOPE_1 and GHOST_1 are left out on purpose: the tests use them as forms the registry does not
// know. The rarities come back as numbers in the badge checks: COMMON as 1, RARE as 3, EPIC as 4.
// AllForms is filled before OnEnable is called.
std::shared_ptr<EVO::EvoFormsSO> Forms() {
    auto F = std::make_shared<EVO::EvoFormsSO>();
    F->AllForms = {evotest::Form("WOLF_1", 0, 0, "WOLF_2", 100, 10, ERarity::RARE),
                   evotest::Form("WOLF_2", 0, 1, "", 0, 0, ERarity::EPIC),
                   evotest::Form("BEAR_1", 1, 0, "", 140, 8, ERarity::COMMON),
                   evotest::Form("SNAKE_1", 2, 0, "", 80, 14, ERarity::RARE)};
    F->OnEnable();
    return F;
}

// Gives the view tests a small game world, two boxes with known contents and a canvas to build
// views on. Tests reach a box through Box() and fix the HARD held through SetHard(), so the counts
// they expect do not depend on the world's starting inventory.
class ShopViewsTest : public testing::Test {
protected:
    // Order matters here: the box config and the fake store are in place before W.Begin(), while
    // the form and upgrade configs are put into the registry after it.
    void SetUp() override {
        auto Gacha = std::make_shared<GachaConfigSO>();
        // The two SOFT entries of MIXED overlap (10 to 20 and 5 to 40), so a correct range has to
        // merge them. SOFTONLY has equal ends (7 and 7) and no HARD, for the single-number text
        // and the hidden HARD view.
        Gacha->Boxes = {
            // Forms of rarities 3, 1, 3, and one the registry does not know.
            {"MIXED",
             {test::Entry("SOFT", 10, 20, 3), test::Entry("SOFT", 5, 40, 1), test::Entry("HARD", 1, 3, 1),
              test::Entry("WOLF_1", 1, 2, 1, "EvoForm"), test::Entry("BEAR_1", 1, 1, 1, "EvoForm"),
              test::Entry("SNAKE_1", 1, 1, 1, "EvoForm"), test::Entry("GHOST_1", 1, 1, 1, "EvoForm")}},
            {"SOFTONLY", {test::Entry("SOFT", 7, 7, 1), test::Entry("WOLF_2", 1, 1, 1, "EvoForm")}}};
        Gacha->OnEnable();
        // The second argument names the gacha entry the box draws from. The last one is the number
        // the description's title shows: 3 for MixedBox, 1 for SoftBox.
        W.BoxConfig->LootBoxes.push_back(test::ConfiguredBox("MixedBox", "MIXED", 60, 3));
        W.BoxConfig->LootBoxes.push_back(test::ConfiguredBox("SoftBox", "SOFTONLY", 60, 1));
        W.BoxConfig->GACHAData = ConfigRef<GachaConfigSO>(Gacha);
        Store = test::FakeStore::Install();
        W.Begin();
        W.Registry->EvolutionConfig = Forms();
        auto Upgrade = std::make_shared<EVO::EvoFormUpgradeConfigSO>();
        // The card test asks the game how many cards an upgrade takes instead of fixing the
        // number, so these values can change as long as WOLF_2 still needs more than one.
        Upgrade->AmountCoefsByEvoLevel = {4, 8};
        Upgrade->CostCoefByEvoLevel = {1, 1};
        W.Registry->EvoUpgradeConfig = Upgrade;
        Canvas = &engine::CreateCanvas("Main")->gameObject();
    }
    // The lookup's result is dereferenced unchecked, so UID must name a configured box.
    Lumo::FLootBox Box(const char* UID) { return *Configs::GetBoxToOpen(UID); }
    // Sets the HARD held to exactly Value, whatever was there: everything held is paid away first,
    // then Value is added. With 50 held, SetHard(19) pays 50 and adds 19, leaving 19 and not 69.
    void SetHard(int Value) {
        Item Left;
        W.Usr->Inv->PayItem(Item("Resource", "HARD", W.Amount("HARD")), Left);
        W.Usr->Inv->Add(Item("Resource", "HARD", Value), true);
    }

    test::LootBoxWorld W;
    std::shared_ptr<test::FakeStore> Store;
    engine::GameObject* Canvas = nullptr;
};

TEST(UpperCaseTest, LatinAndCyrillicLettersOnly) {
    // The letter ё has a case of its own because it lies outside the contiguous а to я range in
    // Unicode, so a plain offset would miss it. The accented é is neither basic Latin nor Cyrillic
    // and has to stay as it is.
    const std::pair<const char*, const char*> Cases[] = {
        {"Possible rewards(3):", "POSSIBLE REWARDS(3):"},
        {"Редкий ящик", "РЕДКИЙ ЯЩИК"},
        {"ёж и щука", "ЁЖ И ЩУКА"},
        {"АБВ 123 café", "АБВ 123 CAFé"},
        {"", ""},
    };
    for (const auto& [In, Out] : Cases) {
        EXPECT_EQ(Lumo::UpperCase(In), Out) << In;
    }
}

TEST_F(ShopViewsTest, ABoxDescriptionShowsRangesAndOneBadgePerRarityLowestFirst) {
    UIChestDescription* D = UIChestDescription::Build(Canvas, 860);
    D->SetDescription(Box("MixedBox"));
    EXPECT_EQ(D->Title->text, "POSSIBLE REWARDS(3):");
    EXPECT_EQ(D->Hard->AmountText->text, "1 - 3");
    EXPECT_EQ(D->Soft->AmountText->text, "5 - 40"); // the widest of its two entries
    // WOLF_1 and SNAKE_1 are both RARE and share one badge, BEAR_1 adds the COMMON one, and the
    // unknown GHOST_1 adds none.
    EXPECT_EQ(D->ShownRarities(), (std::vector<int>{1, 3}));
    ASSERT_EQ(D->Badges->transform().ChildCount(), 2u);
    EXPECT_EQ(
        D->Badges->transform().GetChild(0)->transform().Find("Text")->GetComponent<engine::Text>()->text,
        Lumo::Locale::GetText("SID_ITEM_COMMON"));
    // Described anew: no HARD, one rarity; the spare badge hides, nothing is rebuilt.
    D->SetDescription(Box("SoftBox"));
    EXPECT_FALSE(D->Hard->gameObject().ActiveSelf());
    // Equal ends collapse to one number, not "7 - 7".
    EXPECT_EQ(D->Soft->AmountText->text, "7");
    EXPECT_EQ(D->ShownRarities(), std::vector<int>{4});
    // Still two children although one rarity is shown: the spare badge was kept and switched off,
    // not destroyed.
    ASSERT_EQ(D->Badges->transform().ChildCount(), 2u);
    EXPECT_TRUE(D->Badges->transform().GetChild(0)->ActiveSelf());
    EXPECT_FALSE(D->Badges->transform().GetChild(1)->ActiveSelf());

    UIShopLootboxDesc* Short = UIShopLootboxDesc::Build(Canvas, 240);
    Short->SetDescription(Box("SoftBox"));
    EXPECT_EQ(Short->Title->text, "POSSIBLE REWARDS(1):");
    EXPECT_FALSE(Short->HardIcon->gameObject().ActiveSelf());
    EXPECT_TRUE(Short->SoftIcon->gameObject().ActiveSelf());
}

TEST_F(ShopViewsTest, AFormCardShowsItsUpgradeStateAndFollowsTheInventory) {
    UIEvoFormRewardView* Card = UIEvoFormRewardView::Build(Canvas);
    EXPECT_FALSE(Card->Init(Item("EvoForm", "NOPE_1", 1)));
    ASSERT_TRUE(Card->Init(Item("EvoForm", "WOLF_2", 3)));
    // From here on Init is not called again, so the changes checked below can reach the card only
    // through this subscription.
    Card->SubsribeToUpgrade(W.Usr->Inv.get());
    EXPECT_EQ(Card->AmountText->text, "x3");
    EXPECT_EQ(Card->EvoLevelText->text, "II");
    // Not owned: no upgrade state at all.
    EXPECT_FALSE(Card->IsOwned());
    // The three cards announced by Init are a reward on display and do not count as owned.
    EXPECT_FALSE(Card->Bar->ActiveSelf());
    EXPECT_FALSE(Card->CanUpgradeMark->ActiveSelf());
    EXPECT_FALSE(Card->UpgradeLevel->ActiveSelf());
    // Owned at level 1 with one card: the bar; then enough cards: the mark.
    W.Usr->Inv->Add(Item("EvoForm", "WOLF_2", 1, 1), true);
    const EVO::EvoWorld World = EVO::EvoWorld::Current();
    int Required = 0;
    std::optional<Item> Cost;
    Item* Owned = nullptr;
    ASSERT_TRUE(
        EVO::Evolution::TryGetUpgradeDataForForm(World, World.Forms->Get("WOLF_2"), Required, Cost, Owned));
    // The steps below rely on this: one card must not be enough, and Required - 2 must not go
    // negative.
    ASSERT_GT(Required, 1);
    EXPECT_TRUE(Card->IsOwned());
    EXPECT_EQ(Card->UpgradeLevelText->text, "1");
    EXPECT_TRUE(Card->Bar->ActiveSelf());
    EXPECT_FALSE(Card->CanUpgradeMark->ActiveSelf());
    EXPECT_EQ(Card->CardsText->text, "1/" + std::to_string(Required));
    EXPECT_FLOAT_EQ(Card->BarFill->fillAmount, 1.f / static_cast<float>(Required));
    // One card is already held, so this brings the count to Required - 1, one short. If Required
    // were 4, that is 1 + 2 = 3, and the single card added next makes it 4.
    W.Usr->Inv->Add(Item("EvoForm", "WOLF_2", Required - 2), true);
    EXPECT_FALSE(Card->CanUpgrade());
    W.Usr->Inv->Add(Item("EvoForm", "WOLF_2", 1), true);
    EXPECT_TRUE(Card->CanUpgrade());
    EXPECT_TRUE(Card->CanUpgradeMark->ActiveSelf());
    // The bar and the mark exclude each other: once the upgrade can be made, the progress bar
    // gives way.
    EXPECT_FALSE(Card->Bar->ActiveSelf());
    // A tap reaches the card's handler only once one is given and the button is on.
    int Taps = 0;
    UIEvoFormRewardView* Tapped = UIEvoFormRewardView::Build(Canvas);
    ASSERT_TRUE(Tapped->Init(Item("EvoForm", "BEAR_1", 1), [&](UIEvoFormRewardView&) { ++Taps; }));
    Tapped->MyButton->onClick.Invoke();
    EXPECT_EQ(Taps, 1);
}

TEST_F(ShopViewsTest, TheBoxPanelInShopModeBuysOneOrAsManyAsThePlayerCanPayFor) {
    // HARD held -> the buy-many count at 10 a box (hidden below two, five at most).
    const std::pair<int, int> Cases[] = {{0, 0}, {19, 0}, {20, 2}, {49, 4}, {50, 5}, {500, 5}};
    // The count is HARD divided by the price, rounded down, capped at five, and zero when it would
    // be one: 19 gives 1 and so 0, 49 gives 4, 500 gives 50 and so 5.
    for (const auto& [Held, Many] : Cases) {
        SetHard(Held);
        LootboxPanel* P = LootboxPanel::Build(Canvas);
        P->InitForShop(Box("CommonBox"), Item("Resource", "HARD", 10), [](int) {});
        EXPECT_EQ(P->BuyManyCount(), Many) << Held;
        EXPECT_EQ(P->BuyManyButton->gameObject().ActiveSelf(), Many > 1) << Held;
        EXPECT_TRUE(P->BuyButton->gameObject().ActiveSelf());
        EXPECT_FALSE(P->OpenButton->gameObject().ActiveSelf());
        EXPECT_FALSE(P->HardButton->gameObject().ActiveSelf());
        if (Many > 1) {
            // The label carries the count and the total price, so 49 HARD reads "x4  40".
            EXPECT_EQ(P->BuyManyText->text, "x" + std::to_string(Many) + "  " + std::to_string(10 * Many));
        }
        P->OnCloseClick();
    }
    // Pressed: the action gets the count, the panel goes.
    SetHard(30);
    // The action here only records the count and takes no HARD, so both passes start from 30 and
    // the second can still buy 30 / 10 = 3.
    std::vector<int> Bought;
    for (bool bMany : {false, true}) {
        LootboxPanel* P = LootboxPanel::Build(Canvas);
        P->InitForShop(Box("CommonBox"), Item("Resource", "HARD", 10), [&](int N) { Bought.push_back(N); });
        // Taken before the taps, because P dangles once the panel is destroyed. The Ref turns
        // false instead and can be tested safely.
        const engine::Ref<LootboxPanel> Alive = P->SelfRef<LootboxPanel>();
        (bMany ? P->BuyManyButton : P->BuyButton)->onClick.Invoke();
        (bMany ? P->BuyManyButton : P->BuyButton)->onClick.Invoke(); // a second tap on the way out
        W.Eng->Run(1, 1.f / 60.f);
        EXPECT_FALSE(Alive);
    }
    EXPECT_EQ(Bought, (std::vector<int>{1, 3}));
}

TEST_F(ShopViewsTest, TheShopsInfoButtonOpensTheBoxPanelWhoseBuyPaysAndOpensTheBoxes) {
    Lumo::ItemWithPrice Sold("LootBox", "MixedBox", 1);
    Sold.Cost = Item("Resource", "HARD", 10);
    ShopItemData Data{"MixedBox", "", Sold};
    UIShopItem* Card = UIShopItem::Build(*W.Eng, Canvas)->GetComponent<UIShopItem>();
    LootboxPanel* Opened = nullptr;
    // The card hands over its own buy action, and the panel calls it with the chosen count.
    // Payment and opening therefore stay with the card, and the panel needs to know only the box
    // and the price.
    Card->OnBoxInfo = [&](const Lumo::FLootBox& B, const Item& Cost, std::function<void(int)> Buy) {
        Opened = LootboxPanel::Build(Canvas);
        Opened->InitForShop(B, Cost, std::move(Buy));
    };
    Card->InitWithData(Data, true);
    EXPECT_TRUE(Card->InfoButton->gameObject().ActiveSelf());
    EXPECT_TRUE(Card->BoxDescription->gameObject().ActiveSelf());
    std::vector<int> Amounts;
    engine::Connection C = W.Game->EventOnLootBoxOpen.Add(
        [&](const Lumo::FLootBox&, int Amount, const std::vector<Item>&) { Amounts.push_back(Amount); });
    // Set before the info button is pressed, since the panel is built on that press and its count
    // comes from the HARD held: 40 / 10 = 4.
    SetHard(40);
    Card->InfoButton->onClick.Invoke();
    ASSERT_NE(Opened, nullptr);
    ASSERT_EQ(Opened->BuyManyCount(), 4);
    Opened->BuyManyButton->onClick.Invoke();
    // One event for four boxes, not four events for one box.
    EXPECT_EQ(Amounts, std::vector<int>{4});
    // A pack has no info button.
    UIShopItem* Pack = UIShopItem::Build(*W.Eng, Canvas)->GetComponent<UIShopItem>();
    // Priced in HARD just like the box, so what hides the info button and the description is the
    // kind of goods, not the way of paying.
    Lumo::ItemWithPrice Soft("Resource", "SOFT", 500);
    Soft.Cost = Item("Resource", "HARD", 20);
    Pack->InitWithData({"SOFT_1", "", Soft}, false);
    EXPECT_FALSE(Pack->InfoButton->gameObject().ActiveSelf());
    EXPECT_FALSE(Pack->BoxDescription->gameObject().ActiveSelf());
}

TEST_F(ShopViewsTest, TheRewardPopUpShowsCurrenciesAndFormsAndHandsThemOverOnCollect) {
    // Three of the six entries have no view: the box, the ads-free item and the form the registry
    // does not know. They sit between and after the others to show that skipping them keeps the
    // order of the rest.
    const std::vector<Item> Reward = {{"Resource", "HARD", 100}, {"LootBox", "RareBox", 1},
                                      {"AdsFree", "AdsFree", 1}, {"Resource", "SOFT", 1000},
                                      {"EvoForm", "WOLF_1", 2},  {"EvoForm", "NOPE_1", 1}};
    EXPECT_TRUE(NewRewardPanel::HasShownItems(Reward));
    // A reward made up of nothing but such entries reports false, as the pop-up would have nothing
    // to show.
    EXPECT_FALSE(NewRewardPanel::HasShownItems({{"LootBox", "RareBox", 1}, {"AdsFree", "AdsFree", 1}}));
    NewRewardPanel* P = NewRewardPanel::Build(Canvas);
    int Collected = 0;
    std::vector<Item> Flown;
    size_t Cards = 0;
    // Currencies arrive as a view paired with its item, forms as bare card objects without the
    // item.
    P->OnCollected = [&](const std::vector<std::pair<const engine::GameObject*, Item>>& Currencies,
                         const std::vector<const engine::GameObject*>& FormCards) {
        ++Collected;
        for (const auto& [View, I] : Currencies) {
            EXPECT_NE(View, nullptr);
            Flown.push_back(I);
        }
        Cards = FormCards.size();
    };
    P->Init(Reward, W.Usr->Inv.get());
    EXPECT_EQ(
        P->Shown(),
        (std::vector<Item>{{"Resource", "HARD", 100}, {"Resource", "SOFT", 1000}, {"EvoForm", "WOLF_1", 2}}));
    const engine::Ref<NewRewardPanel> Alive = P->SelfRef<NewRewardPanel>();
    P->OnCollectClick();
    P->OnCollectClick();
    // Half a second of frames, so the checks below see the collect finished and the panel gone.
    // The second click must not have raised the count.
    W.Eng->Run(30, 1.f / 60.f);
    EXPECT_EQ(Collected, 1);
    EXPECT_EQ(Flown, (std::vector<Item>{{"Resource", "HARD", 100}, {"Resource", "SOFT", 1000}}));
    // One card for the WOLF_1 entry, although its amount is 2.
    EXPECT_EQ(Cards, 1u);
    EXPECT_FALSE(Alive);
}

} // namespace
} // namespace Orb
