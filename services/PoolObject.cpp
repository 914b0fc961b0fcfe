/*
 * Stamps a pooled object with its tag and slot, and counts its active time frame by frame until
 * Lifetime is reached and it goes back through PoolExtensionMethods.
 */
#include "services/PoolObject.h"

#include "engine/Engine.h"
#include "engine/core/JsonLimits.h"
#include "services/PoolExtensionMethods.h"

namespace Lumo {

void PoolObject::Init(const std::string& TagToSet, int IDToSet) {
    PoolTag = TagToSet;
    PoolID = IDToSet;
}

std::string PoolObject::ToString() const {
    return PoolTag + " " + std::to_string(PoolID) + " Time: " + engine::ShortestText(ActivationTime);
}

void PoolObject::OnEnable() {
    ActivationTime = static_cast<float>(engine().time().timeSinceLevelLoad);
}

void PoolObject::Update() {
    if (Lifetime <= 0) {
        return;
    }
    Timer += engine().time().deltaTime;
    if (Timer >= Lifetime) {
        // Cleared before the return, so that the next use starts from zero instead of ending on
        // its first update.
        Timer = 0;
        PoolExtensionMethods::PoolDestroy(&gameObject());
    }
}

} // namespace Lumo
