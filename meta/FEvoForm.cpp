#include "meta/FEvoForm.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

namespace EVO {

void to_json(nlohmann::ordered_json& J, const FEvoForm& F) {
    J = nlohmann::ordered_json::object();
    J["Unit"] = F.Unit;
    J["Lvl"] = F.Lvl;
    J["EvoBranch"] = F.EvoBranch;
    J["Next"] = F.Next;
    J["Effects"] = F.Effects;
    J["Skills"] = F.Skills;
}

void from_json(const nlohmann::ordered_json& J, FEvoForm& F) {
    FEvoForm Parsed;
    if (Lumo::JsonFields::IsRecord(J, "FEvoForm")) {
        Lumo::JsonFields::Read(J, "Unit", Parsed.Unit);
        Lumo::JsonFields::Read(J, "Lvl", Parsed.Lvl);
        Lumo::JsonFields::Read(J, "EvoBranch", Parsed.EvoBranch);
        Lumo::JsonFields::Read(J, "Next", Parsed.Next);
        Orb::ConfigJson::ReadList(J, "Effects", Parsed.Effects);
        Orb::ConfigJson::ReadList(J, "Skills", Parsed.Skills);
    }
    F = std::move(Parsed);
}

} // namespace EVO
