#include "items/ItemWithPrice.h"

#include "items/JsonFields.h"

#include <utility>

namespace Lumo {

ItemWithPrice::ItemWithPrice(std::string Type, std::string UID, int Amount)
    : Data(std::move(Type), std::move(UID), Amount, 0) {}

ItemWithPrice ItemWithPrice::operator+(const ItemWithPrice& Other) const {
    ItemWithPrice Result = *this;
    Result.Data.Amount = AddAmounts(Data.Amount, Other.Data.Amount);
    Result.Data.MaxAmount = AddAmounts(Data.MaxAmount, Other.Data.MaxAmount);
    return Result;
}

ItemWithPrice ItemWithPrice::operator-(const ItemWithPrice& Other) const {
    ItemWithPrice Result = *this;
    Result.Data.Amount = SubAmounts(Data.Amount, Other.Data.Amount);
    Result.Data.MaxAmount = SubAmounts(Data.MaxAmount, Other.Data.MaxAmount);
    return Result;
}

void to_json(nlohmann::ordered_json& J, const ItemWithPrice& P) {
    J = nlohmann::ordered_json::object();
    J["Data"] = P.Data;
    J["Cost"] = P.Cost ? nlohmann::ordered_json(*P.Cost) : nlohmann::ordered_json(nullptr);
}

void from_json(const nlohmann::ordered_json& J, ItemWithPrice& P) {
    ItemWithPrice Parsed;
    if (JsonFields::IsRecord(J, "ItemWithPrice")) {
        JsonFields::Read(J, "Data", Parsed.Data);
        if (const auto It = J.find("Cost"); It != J.end() && !It->is_null()) {
            Parsed.Cost = It->get<Item>();
        }
    }
    P = std::move(Parsed);
}

} // namespace Lumo
