#pragma once
// Keyed container of items (type -> UID -> item) with a change event; the inventory is built on it.

#include "core/JsonRecord.h"
#include "engine/core/Event.h"
#include "items/Item.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo {

class ItemStore {
public:
    using UIDMap = std::map<std::string, Item>;
    using TypeMap = std::map<std::string, UIDMap>;

    // The store's own copies of the items.
    TypeMap Data;

    // Raised after the stored amount changed: the stored item, the change of amount, bInstant as passed.
    engine::Event<const Item& /*Current*/, int /*Delta*/, bool /*bInstant*/> EventOnItemChanged;

    ItemStore() = default;
    // Copies and moves carry the items only; subscribers stay with the store they subscribed to.
    ItemStore(const ItemStore& Other) : Data(Other.Data) {}
    ItemStore(ItemStore&& Other) noexcept : Data(std::move(Other.Data)) {}
    ItemStore& operator=(const ItemStore& Other);
    ItemStore& operator=(ItemStore&& Other) noexcept;
    ~ItemStore() = default;

    // Adds to an existing entry's Amount (its MaxAmount is kept) or stores a copy. No clamping.
    void Add(const Item& ItemToAdd, bool bInstant);
    void Add(const std::vector<Item>& Items, bool bInstant);

    // The UID map of a type, or nullptr.
    UIDMap* Get(std::string_view Type);
    const UIDMap* Get(std::string_view Type) const;
    // The live stored item, or nullptr.
    Item* Get(std::string_view Type, std::string_view UID);
    const Item* Get(std::string_view Type, std::string_view UID) const;
    Item* Get(const Item& I) { return Get(I.Type, I.UID); }
    const Item* Get(const Item& I) const { return Get(I.Type, I.UID); }

    // On failure Remained carries the shortfall (the full amount when nothing is stored), on success the
    // balance left. bRemoveIfZero drops an entry that reached 0, and its type when that became empty.
    bool Remove(std::string_view Type, std::string_view UID, int Amount, Item& Remained, bool bInstant,
                bool bRemoveIfZero);
    // Uses I's type, UID and amount; a missing I gives false and leaves Remained untouched.
    bool Remove(const Item* I, Item& Remained, bool bInstant, bool bRemoveIfZero);

    // An existing entry holding at least Amount (amount 0 is true for any existing entry).
    bool Has(std::string_view Type, std::string_view UID, int Amount) const;
    bool Has(const Item& I) const { return Has(I.Type, I.UID, I.Amount); }
    bool Has(const Item* I) const { return I && Has(*I); }

    void Clear() { Data.clear(); }
};

// {"Data":{"<Type>":{"<UID>":{item}}}}; the event is not written.
constexpr auto JsonFieldsOf(const ItemStore*) {
    return JsonFields::Record("ItemStore", JsonFields::Field("Data", &ItemStore::Data));
}
// The keys are what lookups use, so they win over a stored item's own Type and UID.
void AfterFieldsRead(ItemStore& S);

} // namespace Lumo
