#include "combat/actors/GunAimingVisual.h"

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <utility>

namespace Orb {

namespace {
void ShowRange(engine::SpriteRenderer* Range, const CombatGun* Gun) {
    if (!Range || !Gun) {
        return;
    }
    Range->gameObject().SetActive(true);
    Range->size.y = Gun->Range;
    Range->transform().SetLocalPosition({0, Gun->Range * 0.5f, 0});
}

void ShowReload(engine::SpriteRenderer* Reload, const CombatGun* Gun,
                const std::vector<engine::Color>& Colors) {
    if (!Reload || !Gun) {
        return;
    }
    const engine::Color Reloading = !Colors.empty() ? Colors[0] : engine::Color::White();
    const engine::Color Ready = Colors.size() > 1 ? Colors[1] : Reloading;
    if (Gun->ReloadingPercent < 1.f) {
        const float Height = Gun->ReloadingPercent * Gun->Range;
        Reload->size.y = Height;
        Reload->transform().SetLocalPosition({0, -(Gun->Range - Height) * 0.5f, 0});
        Reload->color = Reloading;
    } else {
        Reload->size.y = Gun->Range;
        Reload->transform().SetLocalPosition({0, 0, 0});
        Reload->color = Ready;
    }
}
} // namespace

void GunAimingVisual::BeginPlay(const engine::Ref<CombatFirePower>& FirePower,
                                engine::Ref<CombatMovement2D> Movement) {
    MComp = std::move(Movement);
    LGun.Reset();
    TGun.Reset();
    RGun.Reset();
    for (engine::SpriteRenderer* Range : {GunRangeLeft.Get(), GunRangeTop.Get(), GunRangeRight.Get()}) {
        if (Range) {
            Range->gameObject().SetActive(false);
        }
    }
    if (!FirePower) {
        return;
    }
    const std::vector<engine::Ref<CombatGun>>& Guns = FirePower->Guns;
    switch (Guns.size()) {
    case 0:
        break;
    case 1:
        TGun = Guns[0];
        break;
    case 2:
        LGun = Guns[0];
        RGun = Guns[1];
        break;
    default:
        LGun = Guns[0];
        TGun = Guns[1];
        RGun = Guns[2];
        break;
    }
    ShowRange(GunRangeLeft.Get(), LGun.Get());
    ShowRange(GunRangeTop.Get(), TGun.Get());
    ShowRange(GunRangeRight.Get(), RGun.Get());
}

void GunAimingVisual::UpdateScale(float PawnScale) {
    const float S = PawnScale != 0 ? 1.f / PawnScale : 1.f;
    transform().SetLocalScale({S, S, S});
}

void GunAimingVisual::Update() {
    if (!MComp) {
        return;
    }
    if (AimingLineParent) {
        const bool bTracking = MComp->HasTrackTarget();
        if (AimingLineParent->ActiveSelf() != bTracking) {
            AimingLineParent->SetActive(bTracking);
        }
    }
    ShowReload(ReloadingLeft.Get(), LGun.Get(), Colors);
    ShowReload(ReloadingTop.Get(), TGun.Get(), Colors);
    ShowReload(ReloadingRight.Get(), RGun.Get(), Colors);
}

} // namespace Orb
