#pragma once
// The aiming lines under the player: one per gun, its length the gun's range, filling while it
// reloads.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace Orb {

class CombatGun;
class CombatFirePower;
class CombatMovement2D;

class GunAimingVisual : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> GunRangeLeft;
    engine::Ref<engine::SpriteRenderer> ReloadingLeft;
    engine::Ref<engine::SpriteRenderer> GunRangeTop;
    engine::Ref<engine::SpriteRenderer> ReloadingTop;
    engine::Ref<engine::SpriteRenderer> GunRangeRight;
    engine::Ref<engine::SpriteRenderer> ReloadingRight;
    engine::Ref<CombatGun> LGun;
    engine::Ref<CombatGun> TGun;
    engine::Ref<CombatGun> RGun;
    engine::Ref<CombatMovement2D> MComp;
    engine::Ref<engine::GameObject> AimingLineParent;
    // [0] reloading, [1] ready.
    std::vector<engine::Color> Colors;

    void BeginPlay(engine::Ref<CombatFirePower> FirePower, engine::Ref<CombatMovement2D> Movement);
    // Cancels the pawn's scale.
    void UpdateScale(float PawnScale);

protected:
    void Update() override;
};

} // namespace Orb
