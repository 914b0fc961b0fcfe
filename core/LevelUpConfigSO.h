#pragma once
// How a pawn grows with its battle level and how far the camera pulls back for a pawn scale.
// Content: configs/LevelUpConfig.json {"LevelScaleCurve":curve, "CameraFOVMFLevelScaleCurve":curve,
// "LvlUpSkills":[skill UID]}.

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

void to_json(nlohmann::ordered_json& J, const LevelUpConfigSO& C);
void from_json(const nlohmann::ordered_json& J, LevelUpConfigSO& C);

} // namespace Orb
