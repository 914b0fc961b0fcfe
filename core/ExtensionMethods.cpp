#include "core/ExtensionMethods.h"

#include "items/ItemTypes.h"

namespace Lumo {

// ---- Items ----

bool ExtensionMethods::TypeUIDEqual(const Item* I1, const Item* I2) {
    if (!I1 || !I2 || I1->Type.empty() || I2->UID.empty()) {
        return false;
    }
    return I1->Type == I2->Type && I1->UID == I2->UID;
}

const Item* ExtensionMethods::GetFirstWithTypeUID(const std::vector<Item>* List, const Item* Other) {
    if (!List || !Other) {
        return nullptr;
    }
    for (const auto& I : *List) {
        if (TypeUIDEqual(&I, Other)) {
            return &I;
        }
    }
    return nullptr;
}

bool ExtensionMethods::IsLootBox(const Item* I) {
    return I && I->Type == ItemType::LootBox;
}

} // namespace Lumo
