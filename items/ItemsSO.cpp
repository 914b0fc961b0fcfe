#include "items/ItemsSO.h"

#include "core/JsonFields.h"
#include "engine/core/Log.h"

#include <utility>

namespace Lumo {

void ItemsSO::OnLoad() {
    // Built from scratch so a reload never keeps entries of an earlier list.
    Table.clear();
    if (WithCost.empty()) {
        engine::Log::Error("Empty item list!");
        return;
    }
    for (auto& Entry : WithCost) {
        if (!OverrideItemsType.empty()) {
            Entry.Data.Type = OverrideItemsType;
        }
        // Authored UIDs are unique; on a mistake the first entry wins and the rest are reported.
        if (!Table.emplace(Entry.Data.UID, Entry).second) {
            engine::Log::Error("Duplicate item UID!", Entry.Data.UID);
        }
    }
}

const ItemWithPrice* ItemsSO::Get(std::string_view UID) const {
    if (UID.empty()) {
        return nullptr;
    }
    const auto It = Table.find(std::string(UID));
    return It == Table.end() ? nullptr : &It->second;
}

} // namespace Lumo
