#include "items/ItemStore.h"

#include <utility>

namespace Lumo {

ItemStore& ItemStore::operator=(const ItemStore& Other) {
    if (this != &Other) {
        Data = Other.Data;
    }
    return *this;
}

ItemStore& ItemStore::operator=(ItemStore&& Other) noexcept {
    if (this != &Other) {
        Data = std::move(Other.Data);
    }
    return *this;
}

void ItemStore::Add(const Item& ItemToAdd, bool bInstant) {
    // The copy keeps the caller's item safe even when it is the stored one.
    const Item Copy = ItemToAdd;
    auto& ByUID = Data[Copy.Type];
    auto It = ByUID.find(Copy.UID);
    if (It != ByUID.end()) {
        It->second.Amount = AddAmounts(It->second.Amount, Copy.Amount);
    } else {
        It = ByUID.emplace(Copy.UID, Copy).first;
    }
    // Subscribers get their own copy: one of them may change the store while others still read it.
    const Item Current = It->second;
    EventOnItemChanged.Invoke(Current, Copy.Amount, bInstant);
}

void ItemStore::Add(const std::vector<Item>& Items, bool bInstant) {
    // Iterate over a copy: a subscriber may hand this very list back to the store.
    const std::vector<Item> Copy = Items; // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& I : Copy) {
        Add(I, bInstant);
    }
}

ItemStore::UIDMap* ItemStore::Get(std::string_view Type) {
    const auto It = Data.find(std::string(Type));
    return It == Data.end() ? nullptr : &It->second;
}

const ItemStore::UIDMap* ItemStore::Get(std::string_view Type) const {
    const auto It = Data.find(std::string(Type));
    return It == Data.end() ? nullptr : &It->second;
}

Item* ItemStore::Get(std::string_view Type, std::string_view UID) {
    auto* ByUID = Get(Type);
    if (!ByUID) {
        return nullptr;
    }
    const auto It = ByUID->find(std::string(UID));
    return It == ByUID->end() ? nullptr : &It->second;
}

const Item* ItemStore::Get(std::string_view Type, std::string_view UID) const {
    const auto* ByUID = Get(Type);
    if (!ByUID) {
        return nullptr;
    }
    const auto It = ByUID->find(std::string(UID));
    return It == ByUID->end() ? nullptr : &It->second;
}

bool ItemStore::Remove(std::string_view Type, std::string_view UID, int Amount, Item& Remained, bool bInstant,
                       bool bRemoveIfZero) {
    // Own copies of the keys: the views may point into Remained or into the entry this call erases.
    const std::string TypeKey(Type);
    const std::string UIDKey(UID);
    Remained = Item(TypeKey, UIDKey, Amount, 0);
    if (TypeKey.empty() || UIDKey.empty()) {
        return false;
    }
    Item* Stored = Get(TypeKey, UIDKey);
    if (!Stored) {
        return false;
    }
    if (Stored->Amount < Amount) {
        Remained.Amount = SubAmounts(Amount, Stored->Amount);
        return false;
    }
    Stored->Amount = SubAmounts(Stored->Amount, Amount);
    Remained.Amount = Stored->Amount;
    const Item Current = *Stored;
    EventOnItemChanged.Invoke(Current, SubAmounts(0, Amount), bInstant);

    if (bRemoveIfZero) {
        // Looked up again: a subscriber may have changed the store during the event.
        auto TypeIt = Data.find(TypeKey);
        if (TypeIt != Data.end()) {
            auto UIDIt = TypeIt->second.find(UIDKey);
            if (UIDIt != TypeIt->second.end() && UIDIt->second.Amount == 0) {
                TypeIt->second.erase(UIDIt);
            }
            if (TypeIt->second.empty()) {
                Data.erase(TypeIt);
            }
        }
    }
    return true;
}

bool ItemStore::Remove(const Item* I, Item& Remained, bool bInstant, bool bRemoveIfZero) {
    if (!I) {
        return false;
    }
    // Copy first: I may be Remained or the stored item that this call erases.
    const Item Request = *I;
    return Remove(Request.Type, Request.UID, Request.Amount, Remained, bInstant, bRemoveIfZero);
}

bool ItemStore::Has(std::string_view Type, std::string_view UID, int Amount) const {
    if (Type.empty() || UID.empty()) {
        return false;
    }
    const Item* Stored = Get(Type, UID);
    return Stored && Stored->Amount >= Amount;
}

void AfterFieldsRead(ItemStore& S) {
    for (auto& [Type, ByUID] : S.Data) {
        for (auto& [UID, I] : ByUID) {
            I.Type = Type;
            I.UID = UID;
        }
    }
}

} // namespace Lumo
