#pragma once
// Small static helpers shared by the framework.

#include "items/Item.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

struct ExtensionMethods {
    // ---- Items ----

    // True when the text exists and is not empty.
    static bool NotNulAndEmpty(const std::string* Text) { return Text && !Text->empty(); }
    static bool NotNulAndEmpty(std::string_view Text) { return !Text.empty(); }

    // Both items exist, I1's type and I2's UID are not empty, and types and UIDs are equal.
    static bool TypeUIDEqual(const Item* I1, const Item* I2);

    // The first element TypeUIDEqual to Other, or nullptr (also for a missing list or Other).
    static const Item* GetFirstWithTypeUID(const std::vector<Item>* List, const Item* Other);

    // The item exists and its type is "LootBox".
    static bool IsLootBox(const Item* I);
};

} // namespace Lumo
