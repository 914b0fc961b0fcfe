#include "combat/modes/XPPickup.h"

#include "combat/actors/AIRandomMove.h"
#include "combat/actors/CombatPawn.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace Orb {

bool XPPickup::Pickup(engine::Ref<CombatPawn> Pawn) {
    // A collected orb is no longer collectable (its collider is off), but a second pawn touching it in
    // the same physics step still reaches here: only the first one collects.
    if (MyCollider && !MyCollider->enabled()) {
        return false;
    }
    EffectPickup::Pickup(Pawn);
    if (MyCollider) {
        MyCollider->SetEnabled(false);
    }
    SetWander(false);
    engine::GameObject* Node = AnimateMe.Get();
    if (!Node) {
        return true;
    }
    engine::Transform& T = Node->transform();
    const float Half = AnimationTime / 2;
    engine::Ref<engine::GameObject> Collector =
        Pawn ? engine::MakeRef(&Pawn->gameObject()) : engine::Ref<engine::GameObject>{};
    const engine::Vec3 Local = T.LocalPosition();
    engine::tween::MoveLocal(T, {Local.x, Local.y, RiseHeight}, Half)
        .OnComplete([this, Node, Half, Collector] {
            engine::tween::Scale(Node->transform(), 0.f, Half);
            MoveToMe = Collector;
            if (MoveToMe && FlightRoutine == 0 && IsActiveAndEnabled()) {
                FlightRoutine = StartRoutine(FlyToCollector());
            }
        });
    const float Spin = static_cast<float>(engine().random().Range(-180, 180));
    engine::tween::RotateLocal(T, {180, 0, Spin}, AnimationTime).OnComplete([this] {
        gameObject().SetActive(false);
    });
    return true;
}

engine::Routine XPPickup::FlyToCollector() {
    while (MoveToMe && AnimateMe) {
        engine::Transform& T = AnimateMe->transform();
        const engine::Vec3 Pos = T.Position();
        const engine::Vec3 Target = MoveToMe->transform().Position();
        const float K = std::clamp(engine().time().deltaTime * MoveToSpeed, 0.f, 1.f);
        T.SetPosition(Pos + (Target - Pos) * K);
        co_await engine::NextFrame();
    }
    FlightRoutine = 0;
}

void XPPickup::BeginPlay() {
    if (MyCollider) {
        MyCollider->SetEnabled(true);
    }
    SetWander(true);
    MoveToMe.Reset();
    if (FlightRoutine != 0) {
        StopRoutine(FlightRoutine);
        FlightRoutine = 0;
    }
    if (engine::GameObject* Node = AnimateMe.Get()) {
        engine::Transform& T = Node->transform();
        engine::TweenRunner::Of(engine()).Kill(T);
        T.SetLocalPosition({});
        T.SetLocalEulerAngles({});
        T.SetLocalScale({1, 1, 1});
    }
}

void XPPickup::OnDisable() {
    // Routines stop with the object; forget the handle so the next flight starts afresh.
    FlightRoutine = 0;
}

void XPPickup::SetWander(bool bOn) {
    // The wander only drives a navigation agent; without one it stays off instead of ticking for
    // nothing (a floor of orbs must not cost a routine each).
    if (AIRandomMove* Move = AIMove.Get()) {
        Move->SetEnabled(bOn && Move->Agent);
    }
}

} // namespace Orb
