#include "combat/modes/CombatInitialization.h"

#include "combat/modes/CombatEnvironment.h"

namespace Orb {

// Placeholder bodies until the battle's initialisation lands.
void CombatInitialization::Awake() {}

void CombatInitialization::InitializePlease(const CombatStartData& /*StartData*/,
                                            engine::Ref<CombatEnvironment> Env) {
    Environment = Env;
}

} // namespace Orb
