/*
 * Turns off collisions between every two different colliders in the IgnoreUs list.
 */
#include "core/IgnoreCollisions2D.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Lumo {

void IgnoreCollisions2D::Apply() {
    engine::Physics2D& Physics = engine::Physics2D::Of(engine());
    for (size_t I = 0; I < IgnoreUs.size(); ++I) {
        // Starting at I + 1 visits each pair once: three entries give (0,1), (0,2) and (1,2).
        for (size_t J = I + 1; J < IgnoreUs.size(); ++J) {
            engine::Collider2D* A = IgnoreUs[I].Get();
            engine::Collider2D* B = IgnoreUs[J].Get();
            if (A && B && A != B) {
                Physics.IgnoreCollision(*A, *B, true);
            }
        }
    }
}

} // namespace Lumo
