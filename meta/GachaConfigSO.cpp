#include "meta/GachaConfigSO.h"

#include "core/ConfigJson.h"
#include "engine/core/Log.h"
#include "items/JsonFields.h"

#include <algorithm>

namespace Lumo {

void to_json(nlohmann::ordered_json& J, const GachaItem& G) {
    J = nlohmann::ordered_json{{"Item", G.Item}, {"Weight", G.Weight}};
}

void from_json(const nlohmann::ordered_json& J, GachaItem& G) {
    GachaItem Parsed;
    if (JsonFields::IsRecord(J, "GachaItem")) {
        JsonFields::Read(J, "Item", Parsed.Item);
        JsonFields::Read(J, "Weight", Parsed.Weight);
    }
    G = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const BoxData& B) {
    J = nlohmann::ordered_json{{"BoxUID", B.BoxUID}, {"RewardsList", B.RewardsList}};
}

void from_json(const nlohmann::ordered_json& J, BoxData& B) {
    BoxData Parsed;
    if (JsonFields::IsRecord(J, "BoxData")) {
        JsonFields::Read(J, "BoxUID", Parsed.BoxUID);
        Orb::ConfigJson::ReadList(J, "RewardsList", Parsed.RewardsList);
    }
    B = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const GachaMultiBox& M) {
    J = nlohmann::ordered_json{{"UID", M.UID}, {"GachaBoxes", M.GachaBoxes}};
}

void from_json(const nlohmann::ordered_json& J, GachaMultiBox& M) {
    GachaMultiBox Parsed;
    if (JsonFields::IsRecord(J, "GachaMultiBox")) {
        JsonFields::Read(J, "UID", Parsed.UID);
        Orb::ConfigJson::ReadList(J, "GachaBoxes", Parsed.GachaBoxes);
    }
    M = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const GachaConfig& C) {
    J = nlohmann::ordered_json{{"MultiBoxes", C.MultiBoxes}, {"Data", C.Data}};
}

void from_json(const nlohmann::ordered_json& J, GachaConfig& C) {
    GachaConfig Parsed;
    if (JsonFields::IsRecord(J, "GachaConfig")) {
        Orb::ConfigJson::ReadList(J, "MultiBoxes", Parsed.MultiBoxes);
        Orb::ConfigJson::ReadList(J, "Data", Parsed.Data);
    }
    C = std::move(Parsed);
}

} // namespace Lumo

namespace Orb {

void GachaConfigSO::OnEnable() {
    Table.clear();
    if (Boxes.empty()) {
        engine::Log::Error("GACHA boxes config is empty!");
        return;
    }
    for (const Lumo::BoxData& B : Boxes) {
        Table.emplace(B.BoxUID, B);
    }
}

const Lumo::BoxData* GachaConfigSO::Get(const std::string& BoxUID) const {
    const auto It = Table.find(BoxUID);
    return It == Table.end() ? nullptr : &It->second;
}

const Lumo::GachaMultiBox* GachaConfigSO::GetMultiBox(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = std::find_if(MultiBoxes.begin(), MultiBoxes.end(),
                                 [&](const Lumo::GachaMultiBox& M) { return M.UID == uid; });
    return It == MultiBoxes.end() ? nullptr : &*It;
}

void to_json(nlohmann::ordered_json& J, const GachaConfigSO& C) {
    J = nlohmann::ordered_json{{"MultiBoxes", C.MultiBoxes}, {"Boxes", C.Boxes}};
}

void from_json(const nlohmann::ordered_json& J, GachaConfigSO& C) {
    GachaConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "GachaConfigSO")) {
        ConfigJson::ReadList(J, "MultiBoxes", Parsed.MultiBoxes);
        ConfigJson::ReadList(J, "Boxes", Parsed.Boxes);
    }
    C = std::move(Parsed);
}

} // namespace Orb
