#pragma once
// The pooled looks of effects: the invulnerability bubble, the slowdown and dash trails, and the
// shared see-through material of invisible fighters. The arena lists them in its pool.

namespace Lumo {
class TheObjectPool;
}

namespace Orb {

struct EffectTemplates {
    static constexpr const char* InvulnerabilityVFX = "VFX_Invulnerability";
    static constexpr const char* SlowingDownVFX = "VFX_SlowingDown";
    static constexpr const char* DashVFX = "VFX_Dash";

    // Lists the three pools and, when the pool has no material 0, the invisibility look.
    static void AddPools(Lumo::TheObjectPool& Pool, int Amount = 4);
};

} // namespace Orb
