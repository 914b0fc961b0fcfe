#pragma once
// Optional per-gun visual: its muzzle becomes the gun's muzzle point, and each launch flashes the
// muzzle effect.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace Orb {

class CombatGun;

class GunVisual : public engine::Component {
public:
    engine::Ref<engine::GameObject> Muzzle;
    engine::Ref<engine::GameObject> MuzzleVFX;
    engine::Ref<engine::GameObject> IdleVFX;
    engine::Ref<CombatGun> CGun;

    void BeginPlay(engine::Ref<CombatGun> Gun);
    void EndPlay();

protected:
    void OnDestroy() override;

private:
    void OnFire(int Index);
    engine::Connection FireConnection;
};

} // namespace Orb
