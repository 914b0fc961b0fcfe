/*
 * Holds the user's items: loads and saves them encrypted, grants and charges them, and passes
 * store changes on as typed events. Grants go through Add, which sends loot boxes to a slot by way
 * of a hook, puts other items in AllItems and then asks the game to save. BuyItem joins the two
 * sides, charging with PayItem before granting with Add. Store changes reach this class's own
 * events only between BeginPlay and Dispose.
 */
#include "items/Inventory.h"

#include "core/Configs.h"
#include "core/Persistence.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "items/ItemTypes.h"
#include "items/ProfileHooks.h"

#include <algorithm>
#include <array>

namespace Orb {

using engine::Log;
using Lumo::Item;
namespace ItemType = Lumo::ItemType;
namespace ItemUID = Lumo::ItemUID;

namespace {

// What was read under the inventory's key; bRead stays false when nothing (readable) is stored.
struct StoredInventory {
    bool bRead = false;
    Lumo::ItemStore Store;
};

void from_json(const nlohmann::ordered_json& J, StoredInventory& S) {
    if (J.is_null()) {
        return;
    }
    J.get_to(S.Store);
    // Set last, so it is true only once the whole store has been read.
    S.bRead = true;
}

ProfileHooks& Hooks() {
    return ProfileHooks::Of(engine::Engine::Current());
}

// The slot the box went to, or -1.
int AddBoxToFreeSlot(const std::string& BoxUID) {
    const auto& AddBox = Hooks().AddBox;
    // An unset hook counts as having no free slot, so the caller sees the same -1.
    const std::optional<int> Slot = AddBox ? AddBox(BoxUID) : std::nullopt;
    if (!Slot) {
        Log::Error("No loot box slots to put the box " + BoxUID + " into");
        return -1;
    }
    return *Slot;
}

void OpenBoxNow(const std::string& BoxUID, int Amount) {
    const auto& OpenBox = Hooks().OpenBox;
    // An unset hook is reported the same way as a missing controller.
    switch (OpenBox ? OpenBox(BoxUID, Amount) : ProfileHooks::EBoxOpen::NO_CONTROLLER) {
    case ProfileHooks::EBoxOpen::OPENED:
        break;
    case ProfileHooks::EBoxOpen::UNKNOWN_BOX:
        Log::Error("Loot box " + BoxUID + " does not exist in Configs");
        break;
    case ProfileHooks::EBoxOpen::NO_CONTROLLER:
        Log::Error("No loot box controller to open the box " + BoxUID);
        break;
    }
}

} // namespace

// The fixed list that Validate checks stored resources against; a resource left out of it is
// removed there.
bool Inventory::IsKnownResource(const std::string& uid) {
    static constexpr std::array<std::string_view, 4> Known = {ItemUID::SOFT, ItemUID::HARD, ItemUID::RATING,
                                                              ItemUID::TASK_POINTS};
    return std::find(Known.begin(), Known.end(), uid) != Known.end();
}

std::unique_ptr<Inventory> Inventory::Load() {
    StoredInventory Stored = Lumo::Persistence::GetEncrypted(SaveKey, StoredInventory{});
    // Null tells the caller that nothing was stored, which an empty inventory could not.
    if (!Stored.bRead) {
        return nullptr;
    }
    auto Inv = std::make_unique<Inventory>();
    Inv->AllItems = std::move(Stored.Store);
    // A form's level is at least 1 however it was stored.
    if (auto* Forms = Inv->AllItems.Get(ItemType::EvoForm)) {
        for (auto& [Uid, Form] : *Forms) {
            if (Form.MaxAmount < 1) {
                Log::Warning("Form " + Form.ToString() + " was stored below level 1; it is level 1");
                Form.MaxAmount = 1;
            }
        }
    }
    return Inv;
}

std::unique_ptr<Inventory> Inventory::New() {
    auto Inv = std::make_unique<Inventory>();
    for (const Item& Granted : Configs::NewInventoryContent()) {
        // Starting items take the normal path, so boxes need the AddBox hook and the SaveGame
        // hook, when set, runs for each item accepted.
        Inv->Add(Granted, true);
    }
    return Inv;
}

void Inventory::BeginPlay() {
    // Changes made before this point, such as the grants in New, are not passed on to this class's
    // events.
    storeConnection_ = AllItems.EventOnItemChanged.Add(
        [this](const Item& Current, int Delta, bool bInstant) { OnItemChanged(Current, Delta, bInstant); });
}

void Inventory::Dispose() {
    storeConnection_.Disconnect();
}

void Inventory::Save() const {
    // Writes under the key Load reads. Boxes granted through Add are not included, because they
    // never enter AllItems.
    Lumo::Persistence::SaveEncrypted(SaveKey, AllItems);
}

namespace {
// A negative amount would take from the player through a door meant for giving (or the reverse).
bool RefuseNegative(const Item& Requested, std::string_view What) {
    // Zero passes; only amounts below it are refused and logged.
    if (Requested.Amount >= 0) {
        return false;
    }
    Log::Error(std::string(What) + " a negative amount is refused: " + Requested.ToString());
    return true;
}
} // namespace

// The returned item reports the outcome. For a loot box, MaxAmount becomes the slot number, or -1
// when there was no room; for a form it is raised to at least 1. A refused item comes back
// unchanged, and no save is requested.
Item Inventory::Add(Item item, bool bInstant) {
    if (RefuseNegative(item, "Adding")) {
        return item;
    }
    if (item.Type == ItemType::EvoForm) {
        item.MaxAmount = std::max(item.MaxAmount, 1);
    }
    if (item.Type == ItemType::LootBox) {
        item.MaxAmount = AddBoxToFreeSlot(item.UID);
    } else {
        AllItems.Add(item, bInstant);
    }
    // Runs once per accepted item, so granting a list of five asks for five saves.
    if (const auto& SaveGame = Hooks().SaveGame) {
        SaveGame();
    }
    return item;
}

void Inventory::Add(std::vector<Item>& items, bool bInstant) {
    for (Item& Element : items) {
        // The result is written back so that the caller can read each box's slot from its own
        // list; the const overload drops it.
        Element = Add(Element, bInstant);
    }
}

void Inventory::Add(const std::vector<Item>& items, bool bInstant) {
    // A copy: a subscriber may change the list it handed in.
    const std::vector<Item> Copy = items; // NOLINT(performance-unnecessary-copy-initialization)
    for (const Item& Element : Copy) {
        Add(Element, bInstant);
    }
}

bool Inventory::HasItem(const Item* itemToCheck) const {
    // A null pointer or an empty UID counts as not owned and never reaches the store.
    if (!itemToCheck || itemToCheck->UID.empty()) {
        return false;
    }
    return AllItems.Has(*itemToCheck);
}

bool Inventory::HasItem(const std::string& uid, int amount, const std::string& type) const {
    return AllItems.Has(type, uid, amount);
}

bool Inventory::PayItem(const Item& itemToPay, Item& remained) {
    if (RefuseNegative(itemToPay, "Paying")) {
        // The refusal still fills remained with a zero item, so the caller does not read a
        // leftover value.
        remained = Item(itemToPay.Type, itemToPay.UID, 0, 0);
        return false;
    }
    return AllItems.Remove(&itemToPay, remained, true, false);
}

bool Inventory::BuyItem(const Lumo::ItemWithPrice& item, Item& remained, bool bInstant) {
    // An entry without a cost is not free: the purchase fails.
    if (!item.Cost) {
        remained = Item(item.Data.Type, item.Data.UID, 0, 0);
        return false;
    }
    const Item Granted = item.Data; // the entry may live in content that a subscriber reloads
    // This must come before paying. Add would refuse the same negative amount, but only after the
    // price had been taken.
    if (RefuseNegative(Granted, "Buying")) {
        remained = Item(Granted.Type, Granted.UID, 0, 0);
        return false;
    }
    // From here on remained comes from removing the cost, so it concerns what was paid and not
    // what was bought.
    if (!PayItem(*item.Cost, remained)) {
        return false;
    }
    Add(Granted, bInstant);
    return true;
}

Item* Inventory::GetUserItem(const Item& proto) {
    return AllItems.Get(proto);
}

Item* Inventory::GetUserItem(const std::string& type, const std::string& uid) {
    return AllItems.Get(type, uid);
}

void Inventory::AddSalesContent(const std::vector<Item>& salesContent) {
    // Copied because opening a box or adding an item runs hooks and subscribers that may change
    // the list.
    const std::vector<Item> Copy = salesContent; // NOLINT(performance-unnecessary-copy-initialization)
    for (const Item& Element : Copy) {
        // Boxes in a sale are opened at once and need no free slot, unlike those granted through
        // Add.
        if (Element.Type == ItemType::LootBox) {
            OpenBoxNow(Element.UID, Element.Amount);
        } else {
            Add(Element, true);
        }
    }
}

void Inventory::Validate() {
    const auto* Resources = AllItems.Get(ItemType::Resource);
    if (!Resources) {
        return;
    }
    // Unknown entries are collected first, since removing them during the loop would change the
    // map being walked.
    std::vector<Item> Unknown;
    for (const auto& [Uid, Stored] : *Resources) {
        if (!IsKnownResource(Uid)) {
            Log::Error("Resource " + Stored.ToString() + " does not exist in Configs");
            Unknown.push_back(Stored);
        }
    }
    for (const Item& Bad : Unknown) {
        Item Remained;
        // The whole stored amount is removed through the store first; the direct erase below is
        // only the fallback when that fails.
        if (!AllItems.Remove(Bad.Type, Bad.UID, Bad.Amount, Remained, true, true)) {
            // An entry the store cannot address (an empty UID) is dropped directly.
            if (auto* ByUID = AllItems.Get(Bad.Type)) {
                ByUID->erase(Bad.UID);
            }
        }
    }
    // The group is looked up again after the removals, and dropped when empty so that no empty
    // resource group is saved.
    if (const auto* Left = AllItems.Get(ItemType::Resource); Left && Left->empty()) {
        AllItems.Data.erase(std::string(ItemType::Resource));
    }
}

void Inventory::OnItemChanged(const Item& current, int delta, bool bInstant) {
    // Resources and forms each have their own event; a change to another type raises neither.
    if (current.Type == ItemType::Resource) {
        EventOnResChange.Invoke(current, delta, bInstant);
    } else if (current.Type == ItemType::EvoForm) {
        EventOnEvoFormChange.Invoke(current, delta, bInstant);
    }
}

} // namespace Orb
