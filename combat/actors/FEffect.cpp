/*
 * Backs the effect catalogue: OnEnable copies the authored list into a map keyed by UID, and Get
 * answers from that map alone, so later edits to Data stay unseen until OnEnable runs again.
 */
#include "combat/actors/FEffect.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"
#include "engine/core/Log.h"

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

} // namespace Orb
