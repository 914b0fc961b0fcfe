/*
 * Exercises the inventory: adding, paying, buying, lookup, validation, sales content, and saving
 * and loading. The fixture sets up a test engine and then an inventory that has begun play, so
 * changes in its item store are re-raised as resource and form events. Several tests add a
 * starting balance, attach a recorder and then compare the recorded events with the balances left.
 * The sales content test uses the inventory of a full user instead, because boxes are opened
 * through the game's box controller.
 */
#include "items/Inventory.h"

#include "core/Persistence.h"
#include "engine/core/Log.h"
#include "tests/items/PlayerWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lumo::Item;
using Lumo::ItemWithPrice;
using Orb::Inventory;

// Every change event of the store and of the two re-raised events, in order.
struct Recorder {
    std::vector<std::string> Store, Res, Forms;
    engine::Connection A, B, C;
    // The callbacks capture this, so a recorder must stay where it was built: a copy or move would
    // leave them writing to the old object.
    explicit Recorder(Inventory& Inv) {
        A = Inv.AllItems.EventOnItemChanged.Add(
            [this](const Item& I, int D, bool) { Store.push_back(Text(I, D)); });
        B = Inv.EventOnResChange.Add([this](const Item& I, int D, bool) { Res.push_back(Text(I, D)); });
        C = Inv.EventOnEvoFormChange.Add([this](const Item& I, int D, bool) { Forms.push_back(Text(I, D)); });
    }
    // Gives UID:balance/change. A first gain of 5 reads SOFT:5/5, and paying 50 out of 50 reads
    // SOFT:0/-50.
    static std::string Text(const Item& I, int D) {
        return I.UID + ":" + std::to_string(I.Amount) + "/" + std::to_string(D);
    }
};

class InventoryTest : public testing::Test {
protected:
    // Declared before the inventory, so the engine is up when the inventory is built and is still
    // there when it is destroyed.
    Orb::test::PlayerWorld W;
    std::unique_ptr<Inventory> Inv = [] {
        auto I = std::make_unique<Inventory>();
        I->BeginPlay();
        return I;
    }();
};

TEST_F(InventoryTest, FormsAlwaysHaveALevel) {
    // A form keeps its level in MaxAmount. A level of 0 becomes 1 both in the returned item and in
    // the store, while the 3 below is kept.
    EXPECT_EQ(Inv->Add(Item("EvoForm", "WOLF_1", 1, 0), true).MaxAmount, 1);
    EXPECT_EQ(Inv->GetUserItem("EvoForm", "WOLF_1")->MaxAmount, 1);
    Inv->Add(Item("EvoForm", "CAT_1", 1, 3), true);
    EXPECT_EQ(Inv->GetUserItem("EvoForm", "CAT_1")->MaxAmount, 3);
    // Other types keep their MaxAmount as given.
    Inv->Add(Item("Resource", "SOFT", 5, 0), true);
    EXPECT_EQ(Inv->GetUserItem("Resource", "SOFT")->MaxAmount, 0);
}

TEST_F(InventoryTest, AFormStoredAtLevelZeroLoadsAtLevelOne) {
    // With no Inventory_cr record present, Load falls back to this plain text under Inventory.
    W.Prefs().SetString(
        "Inventory",
        R"({"Data":{"EvoForm":{"WOLF_1":{"Type":"EvoForm","UID":"WOLF_1","Amount":2,"MaxAmount":0},)"
        R"("CAT_1":{"Type":"EvoForm","UID":"CAT_1","Amount":1,"MaxAmount":-4}}}})");
    LogCapture Log;
    const auto Loaded = Inventory::Load();
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->AllItems.Get("EvoForm", "WOLF_1")->MaxAmount, 1);
    EXPECT_EQ(Loaded->AllItems.Get("EvoForm", "CAT_1")->MaxAmount, 1);
    EXPECT_EQ(Loaded->AllItems.Get("EvoForm", "WOLF_1")->Amount, 2);
    // One warning for each corrected form: levels 0 and -4 are both raised to 1.
    EXPECT_EQ(Log.Count(LogLevel::Warning, "below level 1"), 2u);
}

TEST_F(InventoryTest, NegativeAmountsAreRefusedAndChangeNothing) {
    Inv->Add(Item("Resource", "SOFT", 40), true);
    // Attached after the 40 SOFT went in, so Store starts empty and stays so as long as the calls
    // below are refused.
    Recorder R(*Inv);
    ItemWithPrice NegativeGrant("Resource", "HARD", -5);
    NegativeGrant.Cost = Item("Resource", "SOFT", 10);
    ItemWithPrice NegativeCost("Resource", "HARD", 5);
    NegativeCost.Cost = Item("Resource", "SOFT", -10);
    // Add has no success flag. A refusal shows as a negative Amount in the item it returns, so
    // those cases test for Amount >= 0, while paying and buying report with a bool.
    struct Case {
        const char* name;
        std::function<bool()> act; // true when the inventory reports success
    } cases[] = {
        {"add", [&] { return Inv->Add(Item("Resource", "SOFT", -5), true).Amount >= 0; }},
        {"add a box", [&] { return Inv->Add(Item("LootBox", "BOX_1", -1), true).Amount >= 0; }},
        {"pay",
         [&] {
             Item Remained;
             return Inv->PayItem(Item("Resource", "SOFT", -5), Remained);
         }},
        {"buy a negative grant",
         [&] {
             Item Remained;
             return Inv->BuyItem(NegativeGrant, Remained, true);
         }},
        {"buy at a negative cost",
         [&] {
             Item Remained;
             return Inv->BuyItem(NegativeCost, Remained, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps its single error apart from those of earlier cases.
        LogCapture Log;
        EXPECT_FALSE(c.act());
        EXPECT_EQ(Log.Count(LogLevel::Error, "a negative amount is refused"), 1u);
        EXPECT_TRUE(R.Store.empty());
        EXPECT_EQ(Inv->GetUserItem("Resource", "SOFT")->Amount, 40);
        EXPECT_EQ(Inv->GetUserItem("Resource", "HARD"), nullptr);
    }
}

TEST_F(InventoryTest, ChangesAreRoutedByType) {
    Recorder R(*Inv);
    Inv->Add(Item("Resource", "SOFT", 5), true);
    Inv->Add(Item("EvoForm", "WOLF_1", 1), true);
    Inv->Add(Item("AdsFree", "AdsFree", 1), true);
    // The store reports all three changes, but AdsFree belongs to neither re-raised event and so
    // appears in Store alone.
    EXPECT_EQ(R.Store.size(), 3u);
    EXPECT_EQ(R.Res, (std::vector<std::string>{"SOFT:5/5"}));
    EXPECT_EQ(R.Forms, (std::vector<std::string>{"WOLF_1:1/1"}));

    // Dispose ends the re-raising, so the next gain leaves Res at one entry.
    Inv->Dispose();
    Inv->Add(Item("Resource", "SOFT", 5), true);
    EXPECT_EQ(R.Res.size(), 1u);
}

TEST_F(InventoryTest, BuyingWithoutEnoughChangesNothing) {
    Inv->Add(Item("Resource", "SOFT", 40), true);
    Recorder R(*Inv);
    ItemWithPrice Upgrade("EvoForm", "WOLF_2", 1);
    Upgrade.Cost = Item("Resource", "SOFT", 50);

    Item Remained;
    // Buying is all or nothing: 40 held against a cost of 50 moves neither the balance nor the
    // form, and Remained gets 50 - 40 = 10.
    EXPECT_FALSE(Inv->BuyItem(Upgrade, Remained, true));
    EXPECT_EQ(Remained.Amount, 10); // the shortfall
    EXPECT_TRUE(R.Store.empty());
    EXPECT_EQ(Inv->GetUserItem("EvoForm", "WOLF_2"), nullptr);
    EXPECT_EQ(Inv->GetUserItem("Resource", "SOFT")->Amount, 40);

    // An entry without a cost cannot be bought this way.
    EXPECT_FALSE(Inv->BuyItem(ItemWithPrice("Resource", "HARD", 1), Remained, true));
    EXPECT_TRUE(R.Store.empty());
}

TEST_F(InventoryTest, BuyingPaysThenGrants) {
    Inv->Add(Item("Resource", "SOFT", 50), true);
    Recorder R(*Inv);
    ItemWithPrice Upgrade("EvoForm", "WOLF_2", 1);
    Upgrade.Cost = Item("Resource", "SOFT", 50);

    Item Remained;
    EXPECT_TRUE(Inv->BuyItem(Upgrade, Remained, false));
    EXPECT_EQ(Remained.Amount, 0);
    // Comparing the whole list pins the order, payment before grant, and also rules out further
    // events.
    EXPECT_EQ(R.Store, (std::vector<std::string>{"SOFT:0/-50", "WOLF_2:1/1"}));
    // Paying keeps a zero balance.
    ASSERT_NE(Inv->GetUserItem("Resource", "SOFT"), nullptr);
    EXPECT_EQ(Inv->GetUserItem("Resource", "SOFT")->Amount, 0);
    // The grant follows the same level rule as Add: MaxAmount 0 is stored as 1.
    EXPECT_EQ(Inv->GetUserItem("EvoForm", "WOLF_2")->MaxAmount, 1);
}

TEST_F(InventoryTest, HasItemNeedsAnExistingEntryWithEnough) {
    Inv->Add(Item("Resource", "HARD", 3), true);
    const Item Three("Resource", "HARD", 3);
    const Item Four("Resource", "HARD", 4);
    const Item NoUID("Resource", "", 0);
    EXPECT_TRUE(Inv->HasItem(&Three));
    EXPECT_FALSE(Inv->HasItem(&Four));
    EXPECT_FALSE(Inv->HasItem(&NoUID));
    EXPECT_FALSE(Inv->HasItem(nullptr));
    // Asking for 0 still needs an entry. HARD has one, SOFT does not.
    EXPECT_TRUE(Inv->HasItem("HARD", 0, "Resource"));
    EXPECT_FALSE(Inv->HasItem("SOFT", 0, "Resource"));
}

TEST_F(InventoryTest, ValidateKeepsOnlyTheFourResources) {
    for (const char* UID : {"SOFT", "HARD", "RATING", "TASK_POINTS", "GOLD", ""}) {
        // Writes into the map directly, so that unknown and empty UIDs get in without passing
        // through Add.
        Inv->AllItems.Data["Resource"][UID] = Item("Resource", UID, 2);
    }
    // Shares its UID with the resource to be dropped but has another type, so it must survive.
    Inv->Add(Item("EvoForm", "GOLD", 1), true);
    LogCapture Log;
    Inv->Validate();
    // Six resources went in. GOLD and the empty UID are reported and dropped, which leaves four.
    EXPECT_EQ(Log.CountAt(LogLevel::Error), 2u);
    EXPECT_TRUE(
        Log.Contains(LogLevel::Error, "Resource Item: Resource/GOLD [2/0] does not exist in Configs"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Resource Item: Resource/ [2/0] does not exist in Configs"));
    EXPECT_EQ(Inv->AllItems.Get("Resource")->size(), 4u);
    EXPECT_NE(Inv->GetUserItem("EvoForm", "GOLD"), nullptr);
}

TEST_F(InventoryTest, SalesContentOpensBoxesAndAddsTheRest) {
    // Begin builds the objects and starts the user. W.Game and W.Usr are null before it.
    W.Begin();
    // The box controller starts with the user, as the game instance's start-up does: its gacha draws.
    W.Game->LBController->BeginPlay();
    Inventory& UserInv = *W.Usr->Inv;
    Recorder R(UserInv);
    std::vector<std::string> Opened;
    const auto Listen = W.Game->LBController->EventOnLootBoxOpenReward.Add(
        [&](const Lumo::FLootBox& Box, int Amount, const std::vector<Item>&) {
            Opened.push_back(Box.UID + " x" + std::to_string(Amount));
            EXPECT_EQ(Box.State, Lumo::FLootBox::EState::READY_TO_OPEN);
        });
    LogCapture Log;
    UserInv.AddSalesContent(
        {Item("Resource", "HARD", 50), Item("LootBox", "CommonBox", 2), Item("LootBox", "NoSuchBox", 1)});
    // The initial inventory holds 10 HARD, so the 50 sold bring it to 60.
    EXPECT_EQ(R.Res, (std::vector<std::string>{"HARD:60/50"}));
    EXPECT_EQ(Opened, (std::vector<std::string>{"CommonBox x2"}));
    // Neither box reaches the store: the known one is opened in a single event for both copies,
    // the unknown one is only reported.
    EXPECT_EQ(UserInv.AllItems.Get("LootBox"), nullptr);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Loot box NoSuchBox does not exist in Configs"));
}

TEST_F(InventoryTest, ListsAreAddedInOrderAndBoxesCarryTheirSlot) {
    std::vector<Item> Reward = {Item("Resource", "SOFT", 5), Item("LootBox", "CommonBox", 1, 7),
                                Item("Resource", "SOFT", 5)};
    // Add takes the list by reference and writes the slot into the box's MaxAmount, which is why
    // the 7 given above is gone afterwards.
    Inv->Add(Reward, true);
    // The two SOFT entries stand on either side of the box, so a total of 10 shows that the box
    // does not end the run.
    EXPECT_EQ(Inv->GetUserItem("Resource", "SOFT")->Amount, 10);
    EXPECT_EQ(Inv->AllItems.Get("LootBox"), nullptr);
    // No slot store without a game instance: the box finds no slot.
    EXPECT_EQ(Reward[1].MaxAmount, -1);
}

TEST_F(InventoryTest, LoadGivesNoneWhenNothingIsStored) {
    EXPECT_EQ(Inventory::Load(), nullptr);
    Inv->Add(Item("Resource", "SOFT", 7), true);
    Inv->Save();
    const auto Loaded = Inventory::Load();
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->AllItems.Data, Inv->AllItems.Data);

    // The JSON text null also counts as nothing stored. Inventory_cr, left by the save above, is
    // removed so that Load has to use this plain record.
    W.Prefs().SetString("Inventory", "null");
    W.Prefs().DeleteKey("Inventory_cr");
    EXPECT_EQ(Inventory::Load(), nullptr);
}

} // namespace
