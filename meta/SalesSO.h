#pragma once
// The time-limited offers and the pacing settings of the sales.
// Content: configs/AllSales.json {"AllSales":[FSaleData], "TotalBattlesAmount", "ShowCooldownMinutes",
// "SimultaneousSales"}; FSaleData fields in order: "UID","SalesContent"[Item],"SKU","Cost"(Item),
// "Duration","Priority","Profit","MinCombats","MaxCombats".

#include "core/JsonRecord.h"
#include "items/Item.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Lumo {

struct FSaleData {
    // Text keys "SID_SALE_" + UID, icon "SalesIcons/T_SALE_" + UID.
    std::string UID{};
    // What the offer grants.
    std::vector<Item> SalesContent{};
    // Store product; empty for offers paid in game currency.
    std::string SKU{};
    // In-game price, used when its UID is set.
    Item Cost{};
    // Seconds the offer stays active once activated; 0 or less is listed as an ads-free offer.
    double Duration = 0;
    // Ascending order of the offers.
    int Priority = 0;
    // Advertised discount in percent.
    int Profit = 0;
    // Battles played at least / at most (-1: no upper bound).
    int MinCombats = 0;
    int MaxCombats = -1;

    bool operator==(const FSaleData&) const = default;
};

constexpr auto JsonFieldsOf(const FSaleData*) {
    using namespace JsonFields;
    return Record("FSaleData", Field("UID", &FSaleData::UID),
                  Field<List>("SalesContent", &FSaleData::SalesContent), Field("SKU", &FSaleData::SKU),
                  Field("Cost", &FSaleData::Cost), Field("Duration", &FSaleData::Duration).Min(0),
                  Field("Priority", &FSaleData::Priority), Field("Profit", &FSaleData::Profit),
                  Field("MinCombats", &FSaleData::MinCombats).Min(0),
                  Field("MaxCombats", &FSaleData::MaxCombats).Min(-1));
}

} // namespace Lumo

namespace Orb {

class SalesSO {
public:
    // By Priority ascending once enabled (equal priorities keep their authored order).
    std::vector<Lumo::FSaleData> AllSales{};
    int TotalBattlesAmount = 3;
    int ShowCooldownMinutes = 360;
    int SimultaneousSales = 1;

    // Sorts AllSales by Priority.
    void OnEnable();

    // The first offer with this UID; nullptr when none. Valid while this asset lives.
    const Lumo::FSaleData* GetSaleData(const std::string& UID) const;
};

constexpr auto JsonFieldsOf(const SalesSO*) {
    using namespace Lumo::JsonFields;
    return Record("SalesSO", Field<List>("AllSales", &SalesSO::AllSales),
                  Field("TotalBattlesAmount", &SalesSO::TotalBattlesAmount).Min(0),
                  Field("ShowCooldownMinutes", &SalesSO::ShowCooldownMinutes).Min(0),
                  Field("SimultaneousSales", &SalesSO::SimultaneousSales).Min(0));
}

} // namespace Orb
