#pragma once
// How a pawn grows with its battle level and how far the camera pulls back for a pawn scale.
// Content: configs/LevelUpConfig.json {"LevelScaleCurve":curve, "CameraFOVMFLevelScaleCurve":curve,
// "LvlUpSkills":[skill UID]}.

#include "core/JsonRecord.h"
#include "engine/core/AnimationCurve.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orb {

class LevelUpConfigSO {
public:
    // Pawn level -> pawn scale.
    engine::AnimationCurve LevelScaleCurve;
    // Pawn scale -> camera field-of-view multiplier.
    engine::AnimationCurve CameraFOVMFLevelScaleCurve;
    // Skills granted on level-up.
    std::vector<std::string> LvlUpSkills;

    float GetScale(int CurrentLevel) const;
    float GetCamFOVMF(float PawnScale) const;
};

constexpr auto JsonFieldsOf(const LevelUpConfigSO*) {
    using namespace Lumo::JsonFields;
    return Record("LevelUpConfigSO", Field("LevelScaleCurve", &LevelUpConfigSO::LevelScaleCurve),
                  Field("CameraFOVMFLevelScaleCurve", &LevelUpConfigSO::CameraFOVMFLevelScaleCurve),
                  Field<List>("LvlUpSkills", &LevelUpConfigSO::LvlUpSkills));
}

} // namespace Orb
