#include "combat/actors/EffectsFactory.h"

namespace Orb {

std::unique_ptr<EffectBase> EffectsFactory::GetImplementation(const FEffect* /*Data*/) {
    return nullptr;
}

} // namespace Orb
