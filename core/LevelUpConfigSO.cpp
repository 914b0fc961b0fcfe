#include "core/LevelUpConfigSO.h"

#include "core/ConfigJson.h"
#include "items/JsonFields.h"

namespace Orb {

float LevelUpConfigSO::GetScale(int CurrentLevel) const {
    return LevelScaleCurve.Evaluate(static_cast<float>(CurrentLevel));
}

float LevelUpConfigSO::GetCamFOVMF(float PawnScale) const {
    return CameraFOVMFLevelScaleCurve.Evaluate(PawnScale);
}

void to_json(nlohmann::ordered_json& J, const LevelUpConfigSO& C) {
    J = nlohmann::ordered_json{{"LevelScaleCurve", C.LevelScaleCurve},
                               {"CameraFOVMFLevelScaleCurve", C.CameraFOVMFLevelScaleCurve},
                               {"LvlUpSkills", C.LvlUpSkills}};
}

void from_json(const nlohmann::ordered_json& J, LevelUpConfigSO& C) {
    LevelUpConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "LevelUpConfigSO")) {
        Lumo::JsonFields::Read(J, "LevelScaleCurve", Parsed.LevelScaleCurve);
        Lumo::JsonFields::Read(J, "CameraFOVMFLevelScaleCurve", Parsed.CameraFOVMFLevelScaleCurve);
        ConfigJson::ReadList(J, "LvlUpSkills", Parsed.LvlUpSkills);
    }
    C = std::move(Parsed);
}

} // namespace Orb
