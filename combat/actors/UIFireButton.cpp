/*
 * Passes pointer presses on as events and shows the bound gun's cooldown as a fill. The gun's
 * start-fire event sets a countdown; while it runs, each update copies the gun's own percentage
 * into the images, and afterwards the aim image replaces the reloading one.
 */
#include "combat/actors/UIFireButton.h"

#include "combat/actors/CombatGun.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace Orb {

void UIFireButton::BindGun(engine::Ref<CombatGun> Gun) {
    // Drop the old subscription first, so a rebound button stops reacting to its former gun; a
    // null gun leaves it unbound.
    GunConnection.Disconnect();
    CGun = Gun;
    if (CGun) {
        GunConnection = CGun->EventOnStartFire.Add([this](int Index) { OnGunStartFire(Index); });
    }
}

void UIFireButton::OnPointerDown(const engine::PointerEventData& e) {
    EventPointerDown.Invoke(e);
}

void UIFireButton::OnPointerUp(const engine::PointerEventData& e) {
    EventPointerUp.Invoke(e);
}

void UIFireButton::OnGunStartFire(int /*Index*/) {
    if (!CGun) {
        return;
    }
    ReloadingTime = CGun->CurrentFireCooldown;
    if (BGImage) {
        BGImage->SetFillAmount(0);
    }
    if (ReloadingImage) {
        ReloadingImage->SetFillAmount(0);
        ReloadingImage->gameObject().SetActive(true);
    }
    if (AimImage) {
        AimImage->SetActive(false);
    }
}

void UIFireButton::Update() {
    if (ReloadingTime > 0) {
        ReloadingTime -= engine().time().deltaTime;
        const float Percent = CGun ? CGun->ReloadingPercent : 1.f;
        if (BGImage) {
            BGImage->SetFillAmount(Percent);
        }
        if (ReloadingImage) {
            ReloadingImage->SetFillAmount(Percent);
        }
        return;
    }
    // The active reloading image marks an unfinished reload, so this reset runs once and later
    // idle frames skip it.
    if (ReloadingImage && ReloadingImage->gameObject().ActiveSelf()) {
        if (BGImage) {
            BGImage->SetFillAmount(1);
        }
        ReloadingImage->gameObject().SetActive(false);
        if (AimImage) {
            AimImage->SetActive(true);
        }
    }
}

} // namespace Orb
