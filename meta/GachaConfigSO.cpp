/*
 * Indexes the configured boxes by UID and looks up boxes and multi boxes. Table holds copies, so
 * OnEnable must run before Get and again after Boxes changes; multi boxes are searched in their
 * own list and need no such step.
 */
#include "meta/GachaConfigSO.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Lumo {} // namespace Lumo

namespace Orb {

void GachaConfigSO::OnEnable() {
    Table.clear();
    if (Boxes.empty()) {
        engine::Log::Error("GACHA boxes config is empty!");
        return;
    }
    for (const Lumo::BoxData& B : Boxes) {
        // emplace doesn't overwrite, so a repeated BoxUID keeps the earlier box.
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

} // namespace Orb
