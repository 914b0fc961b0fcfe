#pragma once
// Makes the behaviour object of an effect record from its ImplUID.

#include "combat/actors/EffectBase.h"
#include "combat/actors/FEffect.h"

#include <memory>

namespace Orb {

class EffectsFactory {
public:
    EffectsFactory() = delete;
    // None for a missing record, an empty ImplUID or an unknown one; otherwise a new, initialised one.
    static std::unique_ptr<EffectBase> GetImplementation(const FEffect* Data);
};

} // namespace Orb
