#include "combat/actors/FEffect.h"

#include "core/ConfigJson.h"
#include "engine/core/Log.h"
#include "items/JsonFields.h"

#include <algorithm>

namespace Orb {

bool EffectImpl::IsKnown(std::string_view ImplUID) {
    return std::find(All.begin(), All.end(), ImplUID) != All.end();
}

void EffectsConfigSO::OnEnable() {
    Table.clear();
    for (const FEffect& E : Data) {
        if (!Table.emplace(E.UID, E).second) {
            engine::Log::Error("Duplicated effects UID! " + E.UID);
        }
    }
}

const FEffect* EffectsConfigSO::Get(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = Table.find(uid);
    return It == Table.end() ? nullptr : &It->second;
}

void to_json(nlohmann::ordered_json& J, const FEffect& E) {
    J = nlohmann::ordered_json{{"UID", E.UID},           {"ImplUID", E.ImplUID}, {"bTicking", E.bTicking},
                               {"Duration", E.Duration}, {"bUnique", E.bUnique}, {"FVals", E.FVals},
                               {"SVals", E.SVals}};
}

void from_json(const nlohmann::ordered_json& J, FEffect& E) {
    FEffect Parsed;
    if (Lumo::JsonFields::IsRecord(J, "FEffect")) {
        Lumo::JsonFields::Read(J, "UID", Parsed.UID);
        Lumo::JsonFields::Read(J, "ImplUID", Parsed.ImplUID);
        Lumo::JsonFields::Read(J, "bTicking", Parsed.bTicking);
        ConfigJson::ReadFloat(J, "Duration", Parsed.Duration);
        Lumo::JsonFields::Read(J, "bUnique", Parsed.bUnique);
        ConfigJson::ReadList(J, "FVals", Parsed.FVals);
        ConfigJson::ReadList(J, "SVals", Parsed.SVals);
    }
    E = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const EffectsConfigSO& C) {
    J = nlohmann::ordered_json{{"Data", C.Data}};
}

void from_json(const nlohmann::ordered_json& J, EffectsConfigSO& C) {
    EffectsConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "EffectsConfigSO")) {
        ConfigJson::ReadList(J, "Data", Parsed.Data);
    }
    C = std::move(Parsed);
}

} // namespace Orb
