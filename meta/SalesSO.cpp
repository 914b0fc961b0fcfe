#include "meta/SalesSO.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

#include <algorithm>

namespace Lumo {

void to_json(nlohmann::ordered_json& J, const FSaleData& S) {
    J = nlohmann::ordered_json{
        {"UID", S.UID},       {"SalesContent", S.SalesContent}, {"SKU", S.SKU},
        {"Cost", S.Cost},     {"Duration", S.Duration},         {"Priority", S.Priority},
        {"Profit", S.Profit}, {"MinCombats", S.MinCombats},     {"MaxCombats", S.MaxCombats}};
}

void from_json(const nlohmann::ordered_json& J, FSaleData& S) {
    FSaleData Parsed;
    if (JsonFields::IsRecord(J, "FSaleData")) {
        JsonFields::Read(J, "UID", Parsed.UID);
        Orb::ConfigJson::ReadList(J, "SalesContent", Parsed.SalesContent);
        JsonFields::Read(J, "SKU", Parsed.SKU);
        JsonFields::Read(J, "Cost", Parsed.Cost);
        JsonFields::Read(J, "Duration", Parsed.Duration);
        JsonFields::Read(J, "Priority", Parsed.Priority);
        JsonFields::Read(J, "Profit", Parsed.Profit);
        JsonFields::Read(J, "MinCombats", Parsed.MinCombats);
        JsonFields::Read(J, "MaxCombats", Parsed.MaxCombats);
    }
    S = std::move(Parsed);
}

} // namespace Lumo

namespace Orb {

void SalesSO::OnEnable() {
    std::stable_sort(
        AllSales.begin(), AllSales.end(),
        [](const Lumo::FSaleData& A, const Lumo::FSaleData& B) { return A.Priority < B.Priority; });
}

const Lumo::FSaleData* SalesSO::GetSaleData(const std::string& UID) const {
    const auto It = std::find_if(AllSales.begin(), AllSales.end(),
                                 [&](const Lumo::FSaleData& S) { return S.UID == UID; });
    return It == AllSales.end() ? nullptr : &*It;
}

void to_json(nlohmann::ordered_json& J, const SalesSO& S) {
    J = nlohmann::ordered_json{{"AllSales", S.AllSales},
                               {"TotalBattlesAmount", S.TotalBattlesAmount},
                               {"ShowCooldownMinutes", S.ShowCooldownMinutes},
                               {"SimultaneousSales", S.SimultaneousSales}};
}

void from_json(const nlohmann::ordered_json& J, SalesSO& S) {
    SalesSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "SalesSO")) {
        ConfigJson::ReadList(J, "AllSales", Parsed.AllSales);
        Lumo::JsonFields::Read(J, "TotalBattlesAmount", Parsed.TotalBattlesAmount);
        Lumo::JsonFields::Read(J, "ShowCooldownMinutes", Parsed.ShowCooldownMinutes);
        Lumo::JsonFields::Read(J, "SimultaneousSales", Parsed.SimultaneousSales);
    }
    S = std::move(Parsed);
}

} // namespace Orb
