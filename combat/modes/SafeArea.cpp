/*
 * Shrinks a circle over the match and punishes pawns outside it. BeginPlay starts the clock,
 * Update turns elapsed time into the node's scale, and the trigger callbacks apply or remove
 * EffectUID as pawns cross the edge. Nothing polls positions, so a pawn's state changes only when
 * an enter or exit arrives. The warning follows the user's pawn alone, UID 0.
 */
#include "combat/modes/SafeArea.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/modes/CombatGameMode.h"
#include "core/CombatSettingsSO.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "ui/CombatUI.h"

#include <algorithm>

namespace Orb {

void SafeArea::Awake() {
    if (!MyCollider) {
        MyCollider = engine::MakeRef(gameObject().GetComponent<engine::CircleCollider2D>());
    }
}

void SafeArea::BeginPlay() {
    // Without a game mode or its settings, CollapseTime keeps the value already set on the
    // component.
    if (CombatGameMode::Exist() && CombatGameMode::I()->CSettings) {
        CollapseTime = CombatGameMode::I()->CSettings->MatchTimeSec;
    }
    ElapsedTime = 0;
    bBegun = true;
    transform().SetLocalScale(InitialScale);
}

float SafeArea::CurrentRadius() const {
    const engine::CircleCollider2D* Circle = MyCollider.Get();
    // A circle of radius 20 at scale 0.8 gives 16. Only x is read, so the x and y scales must stay
    // equal for this to match the shape.
    return Circle ? Circle->radius() * transform().LocalScale().x : 0.f;
}

void SafeArea::Update() {
    // The area waits at its start size until the battle begins it.
    if (!bBegun || ElapsedTime >= CollapseTime) {
        return;
    }
    ElapsedTime += engine().time().deltaTime;
    // The clamp absorbs the last frame's overshoot, so the circle ends at MinScale. With 100
    // seconds to collapse, 25 elapsed give T 0.25 and a scale of 1 - 0.8 * 0.25 = 0.8.
    const float T = CollapseTime > 0 ? std::clamp(ElapsedTime / CollapseTime, 0.f, 1.f) : 1.f;
    transform().SetLocalScale(InitialScale + (MinScale - InitialScale) * T);
}

void SafeArea::OnDisable() {
    // No enter callback gets past its check once the area is disabled, so the warning has to be
    // taken down here.
    ShowAlert(false);
}

void SafeArea::OnTriggerExit2D(engine::Collider2D& Other) {
    // An exit that arrives while either side is switched off is not a pawn walking out, so it must
    // not apply the effect.
    if (!Other.enabled() || !IsActiveAndEnabled()) {
        return;
    }
    CombatPawn* Pawn = Other.gameObject().GetComponent<CombatPawn>();
    if (!Pawn || !Pawn->Controller) {
        return;
    }
    Pawn->Controller->ApplyEffect(EffectUID);
    if (Pawn->FCPlayer->UID == 0) {
        ShowAlert(true);
    }
}

void SafeArea::OnTriggerEnter2D(engine::Collider2D& Other) {
    if (!Other.enabled() || !IsActiveAndEnabled()) {
        return;
    }
    CombatPawn* Pawn = Other.gameObject().GetComponent<CombatPawn>();
    if (!Pawn || !Pawn->Controller) {
        return;
    }
    // Must name the same effect as the exit did, or the pawn would keep its damage after coming
    // back.
    Pawn->Controller->RemoveEffect(EffectUID);
    if (Pawn->FCPlayer->UID == 0) {
        ShowAlert(false);
    }
}

void SafeArea::ShowAlert(bool bShow) {
    if (!DangerZoneAlert && CombatGameMode::Exist()) {
        // The battle screen may be built after the arena; ask it when first needed.
        if (const CombatUI* UI = CombatGameMode::I()->CombatUI.Get()) {
            DangerZoneAlert = UI->DangerZoneAlert;
        }
    }
    if (engine::GameObject* Alert = DangerZoneAlert.Get()) {
        if (bShow) {
            // Puts the warning at full size before it appears, whatever scale it was left with.
            Alert->transform().SetLocalScale({1, 1, 1});
        }
        Alert->SetActive(bShow);
    }
}

} // namespace Orb
