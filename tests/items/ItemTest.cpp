/*
 * Covers the item value types and their JSON forms: the plain item, the item with an optional
 * cost, and the item list that can be searched by UID. Many checks compare whole objects or whole
 * texts, so an unexpected change in any one field shows up. For the list, the order of calls
 * matters: entries are filled in first, from JSON or by hand, and then OnLoad builds the table
 * that Get reads.
 */
#include "items/Item.h"

#include "engine/core/Log.h"
#include "items/ItemWithPrice.h"
#include "items/ItemsSO.h"

#include <climits>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Lumo::Item;
using Lumo::ItemsSO;
using Lumo::ItemWithPrice;
using nlohmann::ordered_json;

TEST(Item, ConstructorsAndText) {
    const Item I("EvoForm", "WOLF_1", 3, 2);
    EXPECT_EQ(I.ToString(), "Item: EvoForm/WOLF_1 [3/2]");
    EXPECT_EQ(Item().ToString(), "Item: / [0/0]");
    EXPECT_EQ(Item(&I), I);
    // A null pointer gives the same item as the default constructor.
    EXPECT_EQ(Item(static_cast<const Item*>(nullptr)), Item());
}

TEST(Item, ArithmeticKeepsLeftTypeAndCombinesBothAmounts) {
    const Item L("Resource", "SOFT", 10, 4);
    const Item R("Resource", "HARD", 3, 5);
    // The right side adds its numbers but not its names: 10 + 3 = 13 and 4 + 5 = 9. The difference
    // below may go under zero, 4 - 5 = -1.
    EXPECT_EQ(L + R, Item("Resource", "SOFT", 13, 9));
    EXPECT_EQ(L - R, Item("Resource", "SOFT", 7, -1));
}

TEST(Item, ArithmeticSaturatesInsteadOfOverflowing) {
    const Item Big("Resource", "SOFT", INT_MAX, INT_MIN);
    const Item One("Resource", "SOFT", 1, 1);
    // Signed overflow is undefined in C++, so the operators must stop at the limits: INT_MAX + 1
    // stays INT_MAX, and INT_MIN - 1 stays INT_MIN.
    EXPECT_EQ((Big + One).Amount, INT_MAX);
    EXPECT_EQ((Big - One).MaxAmount, INT_MIN);
}

TEST(ItemWithPrice, ArithmeticChangesDataAndKeepsLeftCost) {
    ItemWithPrice L("EvoForm", "WOLF_1", 2);
    L.Cost = Item("Resource", "SOFT", 100);
    ItemWithPrice R("Resource", "HARD", 5);
    R.Data.MaxAmount = 1;
    R.Cost = Item("Resource", "HARD", 9);

    const ItemWithPrice Sum = L + R;
    EXPECT_EQ(Sum.Data, Item("EvoForm", "WOLF_1", 7, 1));
    // Costs are not summed. The left 100 SOFT stays and the right 9 HARD is ignored.
    EXPECT_EQ(Sum.Cost, L.Cost);
    const ItemWithPrice Diff = L - R;
    EXPECT_EQ(Diff.Data, Item("EvoForm", "WOLF_1", -3, -1));
    EXPECT_EQ(Diff.Cost, L.Cost);
    EXPECT_EQ(L.ToString(), "Item: EvoForm/WOLF_1 [2/0]");
    EXPECT_FALSE(ItemWithPrice("Resource", "SOFT", 1).Cost.has_value());
}

TEST(ItemJson, RoundTripKeepsNamesAndOrder) {
    const Item I("Resource", "SOFT", 250, 7);
    const ordered_json J = I;
    EXPECT_EQ(J.dump(), R"({"Type":"Resource","UID":"SOFT","Amount":250,"MaxAmount":7})");
    EXPECT_EQ(J.get<Item>(), I);

    ItemWithPrice Free("LootBox", "BOX_1", 1);
    ItemWithPrice Paid = Free;
    Paid.Cost = Item("Resource", "HARD", 30);
    // A missing cost is written as null and not left out, and reads back as no cost.
    EXPECT_EQ(ordered_json(Free).dump(),
              R"({"Data":{"Type":"LootBox","UID":"BOX_1","Amount":1,"MaxAmount":0},"Cost":null})");
    EXPECT_EQ(ordered_json(Free).get<ItemWithPrice>(), Free);
    EXPECT_EQ(ordered_json(Paid).get<ItemWithPrice>(), Paid);
}

TEST(ItemJson, MissingAndNullFieldsTakeDefaults) {
    EXPECT_EQ(ordered_json::parse(R"({"UID":"SOFT"})").get<Item>(), Item("", "SOFT", 0, 0));
    // A null field counts as missing, and 2.0 is accepted for an integer because it has no
    // fraction.
    EXPECT_EQ(ordered_json::parse(R"({"Type":null,"Amount":2.0})").get<Item>(), Item("", "", 2, 0));
    EXPECT_EQ(ordered_json(nullptr).get<Item>(), Item());
    const auto P = ordered_json::parse(R"({"Data":{"UID":"X"}})").get<ItemWithPrice>();
    EXPECT_EQ(P.Data, Item("", "X"));
    EXPECT_FALSE(P.Cost.has_value());
}

TEST(ItemJson, WrongTypesThrowAndLeaveTargetUntouched) {
    // Among these, 1.5 has a fraction and 3000000000 does not fit a 32-bit int. Both must throw
    // and not be cut to fit.
    const char* Bad[] = {
        R"({"Type":5})", R"({"Amount":"many"})", R"({"Amount":1.5})", R"({"Amount":3000000000})", R"([1,2])",
        R"("Item")",
    };
    for (const char* Text : Bad) {
        Item Target("Resource", "SOFT", 1, 1);
        EXPECT_THROW(ordered_json::parse(Text).get_to(Target), ordered_json::exception) << Text;
        EXPECT_EQ(Target, Item("Resource", "SOFT", 1, 1)) << Text;
    }
}

TEST(ItemsSO, LoadBuildsTableWithOverriddenType) {
    auto SO = ordered_json::parse(R"({"WithCost":[
        {"Data":{"Type":"X","UID":"WOLF_1","Amount":1},"Cost":{"Type":"Resource","UID":"SOFT","Amount":50}},
        {"Data":{"Type":"Y","UID":"BEAR_1","Amount":2}}],
        "OverrideItemsType":"EvoForm"})")
                  .get<ItemsSO>();
    // Fills the table and replaces the types X and Y with EvoForm. The type of a cost is left
    // alone, so the price is still in Resource.
    SO.OnLoad();
    ASSERT_EQ(SO.Table.size(), 2u);
    const ItemWithPrice* Wolf = SO.Get("WOLF_1");
    ASSERT_NE(Wolf, nullptr);
    EXPECT_EQ(Wolf->Data, Item("EvoForm", "WOLF_1", 1));
    EXPECT_EQ(Wolf->Cost, Item("Resource", "SOFT", 50));
    EXPECT_EQ(SO.Get("BEAR_1")->Data.Type, "EvoForm");
    EXPECT_EQ(SO.Get(""), nullptr);
    EXPECT_EQ(SO.Get("FOX_1"), nullptr);
}

TEST(ItemsSO, LoadWithoutOverrideKeepsTypes) {
    ItemsSO SO;
    SO.WithCost = {ItemWithPrice("Resource", "SOFT", 1)};
    // With OverrideItemsType empty, each entry keeps its own type.
    SO.OnLoad();
    EXPECT_EQ(SO.Get("SOFT")->Data.Type, "Resource");
}

TEST(ItemsSO, EmptyListIsReported) {
    engine::LogCapture Log;
    ItemsSO SO;
    SO.OnLoad();
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Empty item list!"), 1u);
    EXPECT_TRUE(SO.Table.empty());
}

TEST(ItemsSO, DuplicateUIDKeepsFirstAndIsReported) {
    engine::LogCapture Log;
    ItemsSO SO;
    SO.WithCost = {ItemWithPrice("Resource", "SOFT", 1), ItemWithPrice("Resource", "SOFT", 2)};
    SO.OnLoad();
    // The amounts 1 and 2 tell the two entries apart: the first one wins and the second is only
    // reported.
    EXPECT_EQ(SO.Get("SOFT")->Data.Amount, 1);
    EXPECT_EQ(Log.CountAt(engine::LogLevel::Error), 1u);
}

TEST(ItemsSO, JsonRoundTrip) {
    ItemsSO SO;
    SO.WithCost = {ItemWithPrice("Resource", "SOFT", 1)};
    SO.WithCost[0].Cost = Item("Resource", "HARD", 2);
    const ordered_json J = SO;
    EXPECT_EQ(
        J.dump(),
        R"({"WithCost":[{"Data":{"Type":"Resource","UID":"SOFT","Amount":1,"MaxAmount":0},)"
        R"("Cost":{"Type":"Resource","UID":"HARD","Amount":2,"MaxAmount":0}}],"OverrideItemsType":""})");
    // Only the list and the override are written, not the table, so a list read back needs OnLoad
    // before Get.
    const auto Back = J.get<ItemsSO>();
    EXPECT_EQ(Back.WithCost, SO.WithCost);
    EXPECT_EQ(Back.OverrideItemsType, "");
}
