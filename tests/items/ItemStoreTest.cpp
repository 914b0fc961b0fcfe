/*
 * Pins down the item store, which keeps amounts by type and then UID and raises an event when Add
 * or Remove changes one. The fixture subscribes before each test and records every event together
 * with the amount stored at that moment, so tests can check that the change comes before the
 * event. A table of cases covers removal, whose outcome depends on the balance, the request and a
 * flag. The JSON tests at the end need no fixture and check exact text, lenient reading and failed
 * reads.
 */
#include "items/ItemStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

using Lumo::Item;
using Lumo::ItemStore;
using nlohmann::ordered_json;

namespace {

// One event as the subscriber saw it. The item is copied, because the reference passed to the
// callback need not outlive the call.
struct Change {
    Item Current;
    int Delta;
    bool bInstant;
    // The stored amount seen from inside the callback.
    int StoredDuringEvent;
};

class ItemStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sub = Store.EventOnItemChanged.Add([this](const Item& Current, int Delta, bool bInstant) {
            const Item* Stored = Store.Get(Current);
            // -999 marks an entry that is missing during the event. Plain -1 would be a poor
            // marker, since the store allows negative balances.
            Changes.push_back({Current, Delta, bInstant, Stored ? Stored->Amount : -999});
        });
    }

    ItemStore Store;
    std::vector<Change> Changes;
    // Declared last and so destroyed first, before the list its callback writes to and the store
    // it listens to.
    engine::Connection Sub;
};

} // namespace

TEST_F(ItemStoreTest, AddMergesAmountsAndRaisesAfterTheChange) {
    Store.Add(Item("Resource", "SOFT", 100), true);
    Store.Add(Item("Resource", "SOFT", 50), false);

    // The second Add merges into the first entry: 100 + 50 = 150. Delta carries just the added
    // part, while Current carries the new total.
    ASSERT_EQ(Store.Get("Resource")->size(), 1u);
    EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, 150);
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_EQ(Changes[0].Delta, 100);
    EXPECT_TRUE(Changes[0].bInstant);
    EXPECT_EQ(Changes[0].StoredDuringEvent, 100);
    EXPECT_EQ(Changes[1].Delta, 50);
    EXPECT_FALSE(Changes[1].bInstant);
    EXPECT_EQ(Changes[1].Current.Amount, 150);
    EXPECT_EQ(Changes[1].StoredDuringEvent, 150);
}

TEST_F(ItemStoreTest, MergeKeepsStoredMaxAmount) {
    Store.Add(Item("EvoForm", "WOLF_1", 2, 5), false);
    Store.Add(Item("EvoForm", "WOLF_1", 4, 3), false);
    // Amounts are summed, 2 + 4 = 6, but the stored MaxAmount of 5 stays and the later 3 is
    // ignored.
    EXPECT_EQ(*Store.Get("EvoForm", "WOLF_1"), Item("EvoForm", "WOLF_1", 6, 5));
}

TEST_F(ItemStoreTest, AddStoresACopyAndGetReturnsTheLiveEntry) {
    Item Source("Resource", "HARD", 5);
    Store.Add(Source, false);
    Source.Amount = 999;
    Item* Live = Store.Get(Item("Resource", "HARD"));
    ASSERT_NE(Live, nullptr);
    EXPECT_EQ(Live->Amount, 5);
    // Get hands out the entry itself, so this write changes the store directly and raises no
    // event.
    Live->Amount = 7;
    EXPECT_EQ(Store.Get("Resource", "HARD")->Amount, 7);
}

TEST_F(ItemStoreTest, AddNegativeAndListInOrder) {
    Store.Add(std::vector<Item>{Item("Resource", "SOFT", 10), Item("Resource", "SOFT", -25),
                                Item("Resource", "HARD", 1)},
              false);
    // 10 - 25 gives -15: the store neither refuses nor clamps negative amounts. That rule belongs
    // to the inventory.
    EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, -15);
    ASSERT_EQ(Changes.size(), 3u);
    EXPECT_EQ(Changes[1].Delta, -25);
    EXPECT_EQ(Changes[2].Current.UID, "HARD");
    // An empty list raises no event, so the count stays at three.
    Store.Add(std::vector<Item>{}, false);
    EXPECT_EQ(Changes.size(), 3u);
}

TEST_F(ItemStoreTest, GetMissingGivesNull) {
    Store.Add(Item("Resource", "SOFT", 1), false);
    EXPECT_EQ(Store.Get("EvoForm"), nullptr);
    EXPECT_EQ(Store.Get("Resource", "HARD"), nullptr);
    // SOFT exists, but under another type. A UID is looked up within its type alone.
    EXPECT_EQ(Store.Get("EvoForm", "SOFT"), nullptr);
}

// One removal from a store that holds 20 SOFT, with everything expected afterwards. The request
// may name another type or UID, in which case the SOFT entry must stay as it was.
struct RemoveCase {
    const char* Name;
    const char* Type;
    const char* UID;
    int Amount;
    bool bRemoveIfZero;
    bool Expected;
    // The missing part when the removal fails, the balance left when it succeeds.
    int ExpectedRemained;
    int ExpectedStored; // -1: entry gone
    // Whether the Resource group itself is still there. It goes away with its last UID.
    bool ExpectedTypeKept;
    bool ExpectedEvent;
};

class ItemStoreRemoveTest : public ItemStoreTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(ItemStoreRemoveTest, RemainedCarriesShortfallOrBalance) {
    const RemoveCase& C = GetParam();
    Store.Add(Item("Resource", "SOFT", 20), false);
    // Forgets the event from the Add above, so that only those of Remove are counted.
    Changes.clear();

    Item Remained;
    EXPECT_EQ(Store.Remove(C.Type, C.UID, C.Amount, Remained, true, C.bRemoveIfZero), C.Expected);
    // Remained takes the names of the request and a MaxAmount of 0, even for an unknown entry,
    // where the whole request is missing: 7 asked, 7 short.
    EXPECT_EQ(Remained, Item(C.Type, C.UID, C.ExpectedRemained, 0));
    const Item* Stored = Store.Get("Resource", "SOFT");
    if (C.ExpectedStored < 0) {
        EXPECT_EQ(Stored, nullptr);
    } else {
        ASSERT_NE(Stored, nullptr);
        EXPECT_EQ(Stored->Amount, C.ExpectedStored);
    }
    EXPECT_EQ(Store.Get("Resource") != nullptr, C.ExpectedTypeKept);
    ASSERT_EQ(Changes.size(), C.ExpectedEvent ? 1u : 0u);
    if (C.ExpectedEvent) {
        EXPECT_EQ(Changes[0].Delta, -C.Amount);
        EXPECT_TRUE(Changes[0].bInstant);
        // The event sees the new balance, before the empty entry is dropped.
        EXPECT_EQ(Changes[0].StoredDuringEvent, C.Amount <= 20 ? 20 - C.Amount : -999);
        EXPECT_EQ(Changes[0].Current.Amount, 20 - C.Amount);
    }
}

// Asking 30 of 20 fails, 10 short, with the 20 untouched; asking 5 leaves 15. Taking all 20
// depends on the flag: the entry is kept at 0, or dropped together with its type. The last
// argument turns each Name into the name of the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemStoreRemoveTest,
    ::testing::Values(RemoveCase{"Shortfall", "Resource", "SOFT", 30, true, false, 10, 20, true, false},
                      RemoveCase{"Partial", "Resource", "SOFT", 5, true, true, 15, 15, true, true},
                      RemoveCase{"AllKeep", "Resource", "SOFT", 20, false, true, 0, 0, true, true},
                      RemoveCase{"AllDrop", "Resource", "SOFT", 20, true, true, 0, -1, false, true},
                      RemoveCase{"UnknownUID", "Resource", "HARD", 7, true, false, 7, 20, true, false},
                      RemoveCase{"UnknownType", "EvoForm", "SOFT", 7, true, false, 7, 20, true, false},
                      RemoveCase{"EmptyType", "", "SOFT", 3, true, false, 3, 20, true, false},
                      RemoveCase{"EmptyUID", "Resource", "", 3, true, false, 3, 20, true, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ItemStoreTest, DroppingOneUIDKeepsTheTypeWithOthers) {
    Store.Add(Item("Resource", "SOFT", 5), false);
    Store.Add(Item("Resource", "HARD", 5), false);
    Item Remained;
    EXPECT_TRUE(Store.Remove("Resource", "SOFT", 5, Remained, false, true));
    // Only the emptied UID goes. HARD keeps the Resource group alive.
    EXPECT_EQ(Store.Get("Resource", "SOFT"), nullptr);
    EXPECT_NE(Store.Get("Resource", "HARD"), nullptr);
}

TEST_F(ItemStoreTest, RemoveByItem) {
    Store.Add(Item("Resource", "SOFT", 20), false);
    Item Remained("Untouched", "X", 1, 1);
    // A null request fails before Remained is written, so its earlier content survives.
    EXPECT_FALSE(Store.Remove(nullptr, Remained, false, true));
    EXPECT_EQ(Remained, Item("Untouched", "X", 1, 1));

    // The MaxAmount of 99 plays no part: 20 - 8 leaves 12, and Remained comes back with 0 there.
    const Item Request("Resource", "SOFT", 8, 99);
    EXPECT_TRUE(Store.Remove(&Request, Remained, false, true));
    EXPECT_EQ(Remained, Item("Resource", "SOFT", 12, 0));

    // The request may be the stored entry itself, which the call erases.
    EXPECT_TRUE(Store.Remove(Store.Get("Resource", "SOFT"), Remained, false, true));
    EXPECT_EQ(Remained, Item("Resource", "SOFT", 0, 0));
    EXPECT_EQ(Store.Get("Resource"), nullptr);
}

TEST_F(ItemStoreTest, HasNeedsAnExistingEntry) {
    EXPECT_FALSE(Store.Has("Resource", "HARD", 0));
    // Adding 0 still creates an entry, which turns the answer for an amount of 0 from false to
    // true.
    Store.Add(Item("Resource", "HARD", 0), false);
    EXPECT_TRUE(Store.Has("Resource", "HARD", 0));
    EXPECT_FALSE(Store.Has("Resource", "HARD", 1));
    Store.Add(Item("Resource", "HARD", 3), false);
    EXPECT_TRUE(Store.Has(Item("Resource", "HARD", 3)));
    EXPECT_FALSE(Store.Has(Item("Resource", "HARD", 4)));
    // The cast makes plain that the pointer overload is meant, and null must give false.
    EXPECT_FALSE(Store.Has(static_cast<const Item*>(nullptr)));
    EXPECT_FALSE(Store.Has("", "HARD", 0));
    EXPECT_FALSE(Store.Has("Resource", "", 0));
}

TEST_F(ItemStoreTest, SubscriberMayChangeTheStoreDuringTheEvent) {
    Store.Add(Item("Resource", "SOFT", 10), false);
    // Clears the store in the middle of Remove, which destroys the entry being removed. Remove
    // therefore cannot rely on a reference to that entry once the event has been raised.
    auto Clearer = Store.EventOnItemChanged.Add([this](const Item&, int Delta, bool) {
        if (Delta < 0) {
            Store.Clear();
        }
    });
    Item Remained;
    EXPECT_TRUE(Store.Remove("Resource", "SOFT", 10, Remained, false, true));
    EXPECT_TRUE(Store.Data.empty());
}

TEST_F(ItemStoreTest, CopyCarriesItemsButNotSubscribers) {
    Store.Add(Item("Resource", "SOFT", 1), false);
    ItemStore Copy = Store;
    // Emptied after the copy is made, so an event raised by the copy and reaching this subscriber
    // would show up.
    Changes.clear();
    Copy.Add(Item("Resource", "SOFT", 1), false);
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(Copy.Get("Resource", "SOFT")->Amount, 2);
    EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, 1);
}

TEST(ItemStoreJson, ExactTextAndRoundTrip) {
    ItemStore Store;
    Store.Add(Item("Resource", "SOFT", 250), false);
    // ordered_json keeps the fields in the order they were written, which makes comparing the
    // exact text possible.
    const ordered_json J = Store;
    EXPECT_EQ(
        J.dump(),
        R"({"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":250,"MaxAmount":0}}}})");

    Store.Add(Item("EvoForm", "WOLF_1", 3, 2), false);
    const ItemStore Back = ordered_json::parse(ordered_json(Store).dump()).get<ItemStore>();
    EXPECT_EQ(Back.Data, Store.Data);
    EXPECT_EQ(ordered_json(Back).dump(), ordered_json(Store).dump());
}

TEST(ItemStoreJson, TolerantRead) {
    EXPECT_TRUE(ordered_json::parse("{}").get<ItemStore>().Data.empty());
    EXPECT_TRUE(ordered_json::parse(R"({"Data":null})").get<ItemStore>().Data.empty());
    // The keys decide where an item lives; its own empty or stale names follow them.
    const auto S =
        ordered_json::parse(R"({"Data":{"Resource":{"SOFT":{"Amount":4},"HARD":{"UID":"X","Amount":1}}}})")
            .get<ItemStore>();
    EXPECT_EQ(*S.Get("Resource", "SOFT"), Item("Resource", "SOFT", 4));
    EXPECT_EQ(*S.Get("Resource", "HARD"), Item("Resource", "HARD", 1));
}

TEST(ItemStoreJson, WrongShapeThrowsAndKeepsTheStore) {
    // The wrong shapes sit at different depths: Data as a list, a type as a number, an amount as
    // text, and a list at the top.
    const char* Bad[] = {R"({"Data":[]})", R"({"Data":{"Resource":5}})",
                         R"({"Data":{"Resource":{"SOFT":{"Amount":"x"}}}})", R"([])"};
    for (const char* Text : Bad) {
        ItemStore Store;
        Store.Add(Item("Resource", "SOFT", 1), false);
        EXPECT_THROW(ordered_json::parse(Text).get_to(Store), ordered_json::exception) << Text;
        // A failed read must not leave the store half filled or emptied: the entry from before is
        // still there.
        EXPECT_EQ(Store.Get("Resource", "SOFT")->Amount, 1) << Text;
    }
}
