#pragma once
// The loot box configuration: the slot row template, the configured boxes and the gacha tables that
// fill them.
// Content: configs/LootBoxes.json {"StoreSettings":{"Slots":[box or null],
// "SimultaneousOpeningBoxesCount"}, "LootBoxes":[FLootBox], "GACHAData": name of a GachaConfigSO
// asset (configs/LootBoxGacha.json) or the tables written in place}.

#include "core/ConfigRef.h"
#include "core/JsonRecord.h"
#include "meta/FLootBox.h"
#include "meta/GachaConfigSO.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orb {

class LootBoxConfigSO {
public:
    static constexpr std::string_view SupplyBoxPrefix = Lumo::FLootBox::SupplyBoxPrefix;

    // Its Slots give the slot count and which slots hold a supply box; its count the opening limit.
    Lumo::FLootBoxStore StoreSettings;
    std::vector<Lumo::FLootBox> LootBoxes;
    ConfigRef<GachaConfigSO> GACHAData;

    // The first configured box whose UID equals uid ignoring case; nullptr for an empty or unknown UID.
    const Lumo::FLootBox* GetBox(const std::string& uid) const;
    // A copy of that box in READY_TO_OPEN, for opening outside the slots; none when it does not exist.
    std::optional<Lumo::FLootBox> GetBoxToOpen(const std::string& BoxUID) const;
};

constexpr auto JsonFieldsOf(const LootBoxConfigSO*) {
    using namespace Lumo::JsonFields;
    return Record("LootBoxConfigSO", Field("StoreSettings", &LootBoxConfigSO::StoreSettings),
                  Field<List>("LootBoxes", &LootBoxConfigSO::LootBoxes),
                  Field<RefAs<GachaConfigSO>>("GACHAData", &LootBoxConfigSO::GACHAData));
}

} // namespace Orb
