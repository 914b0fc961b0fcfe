/*
 * Samples two authored curves: level gives scale, and scale gives camera multiplier.
 */
#include "core/LevelUpConfigSO.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"

namespace Orb {

float LevelUpConfigSO::GetScale(int CurrentLevel) const {
    return LevelScaleCurve.Evaluate(static_cast<float>(CurrentLevel));
}

// Pass a scale, such as GetScale returns, not a level.
float LevelUpConfigSO::GetCamFOVMF(float PawnScale) const {
    return CameraFOVMFLevelScaleCurve.Evaluate(PawnScale);
}

} // namespace Orb
