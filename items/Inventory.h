#pragma once
// The user's items with the game's rules: loot boxes go to the slot store, forms have a level of at
// least 1, only the four resource UIDs exist, and every addition saves the game.

#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "items/Item.h"
#include "items/ItemStore.h"
#include "items/ItemWithPrice.h"

#include <memory>
#include <string>
#include <vector>

namespace Orb {

class Inventory {
public:
    static constexpr const char* SaveKey = Lumo::SavedKeys::Inventory;

    Inventory() = default;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;
    ~Inventory() { Dispose(); }

    Lumo::ItemStore AllItems;
    // Re-raised changes of the store: "Resource" items, and "EvoForm" items.
    engine::Event<const Lumo::Item& /*Current*/, int /*Delta*/, bool /*bInstant*/> EventOnResChange;
    engine::Event<const Lumo::Item& /*Current*/, int /*Delta*/, bool /*bInstant*/> EventOnEvoFormChange;

    // The stored inventory, or none when nothing (readable) is stored.
    static std::unique_ptr<Inventory> Load();
    // A new inventory holding the configured initial content, added as instant changes.
    static std::unique_ptr<Inventory> New();

    // Subscribe to and unsubscribe from the store's change event.
    void BeginPlay();
    void Dispose();
    void Save() const;

    // Forms get a level of at least 1; a loot box goes to a free slot instead of the store, with the
    // slot index (-1 when none was free) as its MaxAmount. Saves the whole game. Returns the item as
    // it was added.
    Lumo::Item Add(Lumo::Item item, bool bInstant);
    // Each element in order, updated in place as the single form does.
    void Add(std::vector<Lumo::Item>& items, bool bInstant);
    void Add(const std::vector<Lumo::Item>& items, bool bInstant);

    // False for a missing item or an empty UID.
    bool HasItem(const Lumo::Item* itemToCheck) const;
    bool HasItem(const std::string& uid, int amount, const std::string& type) const;
    // Takes the amount as an instant change and keeps a zero balance. Remained: the shortfall on
    // failure, the balance on success.
    bool PayItem(const Lumo::Item& itemToPay, Lumo::Item& remained);
    // Pays Cost, then adds Data; an entry without a cost cannot be bought this way.
    bool BuyItem(const Lumo::ItemWithPrice& item, Lumo::Item& remained, bool bInstant);
    // The stored item, or nullptr. Valid until the store changes.
    Lumo::Item* GetUserItem(const Lumo::Item& proto);
    Lumo::Item* GetUserItem(const std::string& type, const std::string& uid);
    // Loot boxes are opened at once, everything else is added as an instant change.
    void AddSalesContent(const std::vector<Lumo::Item>& salesContent);
    // Purges resources other than the four known UIDs, with an error line each.
    void Validate();

    static bool IsKnownResource(const std::string& uid);

private:
    void OnItemChanged(const Lumo::Item& current, int delta, bool bInstant);
    engine::Connection storeConnection_;
};

} // namespace Orb
