/*
 * Checks the helper functions for strings and items: the text test, equality by type and UID, the
 * first match in a list and the loot box check. Each test builds its own values and shares nothing
 * with the others, so they can run in any order. A null argument must give false or null in each
 * helper tested.
 */
#include "core/ExtensionMethods.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Lumo::ExtensionMethods;
using Lumo::Item;

TEST(ExtensionMethodsItems, NotNulAndEmpty) {
    const std::string Empty;
    const std::string Text = "SOFT";
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(nullptr));
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(&Empty));
    EXPECT_TRUE(ExtensionMethods::NotNulAndEmpty(&Text));
    // The overload taking a string directly must agree with the pointer one.
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(Empty));
    EXPECT_TRUE(ExtensionMethods::NotNulAndEmpty(Text));
}

TEST(ExtensionMethodsItems, TypeUIDEqual) {
    struct Case {
        Item A;
        Item B;
        bool Expected = false;
    };
    // The first row has amounts 1 and 9 and different MaxAmount values, yet counts as equal: only
    // type and UID are compared.
    const Case Cases[] = {
        {Item("Resource", "SOFT", 1), Item("Resource", "SOFT", 9, 9), true},
        {Item("Resource", "SOFT"), Item("Resource", "HARD"), false},
        {Item("EvoForm", "SOFT"), Item("Resource", "SOFT"), false},
        // Empty first type or second UID is never equal, even when both sides match.
        {Item("", "SOFT"), Item("", "SOFT"), false},
        {Item("Resource", ""), Item("Resource", ""), false},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(ExtensionMethods::TypeUIDEqual(&C.A, &C.B), C.Expected)
            << C.A.ToString() << " " << C.B.ToString();
    }
    const Item I("Resource", "SOFT");
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(nullptr, &I));
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(&I, nullptr));
}

TEST(ExtensionMethodsItems, GetFirstWithTypeUID) {
    const std::vector<Item> List{Item("Resource", "HARD", 1), Item("Resource", "SOFT", 2),
                                 Item("Resource", "SOFT", 3)};
    const Item Soft("Resource", "SOFT");
    const Item Rating("Resource", "RATING");
    // Both List[1] and List[2] match. Comparing addresses proves that the earlier one is returned,
    // and that it is the list's own element and not a copy.
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(&List, &Soft), &List[1]);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(&List, &Rating), nullptr);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(nullptr, &Soft), nullptr);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(&List, nullptr), nullptr);
}

TEST(ExtensionMethodsItems, IsLootBox) {
    const Item Box("LootBox", "BOX_1");
    const Item Soft("Resource", "SOFT");
    EXPECT_TRUE(ExtensionMethods::IsLootBox(&Box));
    EXPECT_FALSE(ExtensionMethods::IsLootBox(&Soft));
    EXPECT_FALSE(ExtensionMethods::IsLootBox(nullptr));
}
