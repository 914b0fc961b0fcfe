#include "combat/actors/GunVisual.h"

#include "combat/actors/CombatGun.h"
#include "engine/object/GameObject.h"

#include <utility>

namespace Orb {

void GunVisual::BeginPlay(engine::Ref<CombatGun> Gun) {
    EndPlay();
    CGun = std::move(Gun);
    if (!CGun) {
        return;
    }
    FireConnection = CGun->EventOnFire.Add([this](int GunIndex) { OnFire(GunIndex); });
    CGun->MuzzlePoint = Muzzle;
    if (IdleVFX) {
        engine::GameObject::Destroy(IdleVFX.Get());
        IdleVFX.Reset();
    }
}

void GunVisual::EndPlay() {
    if (CGun) {
        CGun->MuzzlePoint = engine::MakeRef(&CGun->gameObject());
    }
    FireConnection.Disconnect();
}

void GunVisual::OnDestroy() {
    EndPlay();
}

void GunVisual::OnFire(int /*Index*/) {
    if (MuzzleVFX && !MuzzleVFX->ActiveSelf()) {
        MuzzleVFX->SetActive(true);
    }
}

} // namespace Orb
