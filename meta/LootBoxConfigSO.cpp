#include "meta/LootBoxConfigSO.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

#include <algorithm>
#include <cctype>

namespace Orb {

namespace {
bool EqualsIgnoreCase(const std::string& A, const std::string& B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) ==
                      std::tolower(static_cast<unsigned char>(Y));
           });
}
} // namespace

const Lumo::FLootBox* LootBoxConfigSO::GetBox(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = std::find_if(LootBoxes.begin(), LootBoxes.end(),
                                 [&](const Lumo::FLootBox& B) { return EqualsIgnoreCase(B.UID, uid); });
    return It == LootBoxes.end() ? nullptr : &*It;
}

std::optional<Lumo::FLootBox> LootBoxConfigSO::GetBoxToOpen(const std::string& BoxUID) const {
    const Lumo::FLootBox* Box = GetBox(BoxUID);
    if (!Box) {
        return std::nullopt;
    }
    Lumo::FLootBox Copy = *Box;
    Copy.State = Lumo::FLootBox::EState::READY_TO_OPEN;
    return Copy;
}

void to_json(nlohmann::ordered_json& J, const LootBoxConfigSO& C) {
    J = nlohmann::ordered_json{
        {"StoreSettings", C.StoreSettings}, {"LootBoxes", C.LootBoxes}, {"GACHAData", C.GACHAData}};
}

void from_json(const nlohmann::ordered_json& J, LootBoxConfigSO& C) {
    LootBoxConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "LootBoxConfigSO")) {
        Lumo::JsonFields::Read(J, "StoreSettings", Parsed.StoreSettings);
        ConfigJson::ReadList(J, "LootBoxes", Parsed.LootBoxes);
        ReadConfigRef<GachaConfigSO>(J, "GACHAData", Parsed.GACHAData);
    }
    C = std::move(Parsed);
}

} // namespace Orb
