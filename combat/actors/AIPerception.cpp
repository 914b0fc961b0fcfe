/*
 * Answers what a bot sees and which of it is nearest. Trigger enter and exit events keep a list
 * per layer, while pickup queries bypass those lists and run a fresh overlap test on the sight
 * circle. Awake must resolve the layers before any query, and BeginPlay supplies the pawn to leave
 * out. The nearest searches compare squared distances and skip inactive objects.
 */
#include "combat/actors/AIPerception.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace Orb {

namespace {
// Square of 10,000 units: anything that far away or farther is not found.
constexpr float kStartSqrDistance = 1e8f;

float SqrDistance(engine::Vec3 A, engine::Vec3 B) {
    const engine::Vec3 D = A - B;
    return D.x * D.x + D.y * D.y + D.z * D.z;
}
} // namespace

void AIPerception::Awake() {
    const engine::PhysicsLayers& Layers = engine::Physics2D::Of(engine()).layers();
    MovableLayerIndex = Layers.NameToLayer("Movable");
    PickupLayerIndex = Layers.NameToLayer("Pickup");
    // A Sight assigned beforehand is kept.
    if (!Sight) {
        Sight = engine::MakeRef(gameObject().GetComponent<engine::Collider2D>());
    }
}

void AIPerception::OnDisable() {
    // A disabled sight hears no exits, so what it listed would go stale.
    ObjectsInSight.clear();
}

// Runs whenever the controller starts its brain, so it takes the current pawn and strips it from
// lists filled earlier.
void AIPerception::BeginPlay(CombatPawnController& Controller) {
    OwnPawn = Controller.Pawn;
    CombatPawn* Pawn = OwnPawn.Get();
    if (!Pawn) {
        return;
    }
    if (Sight && Pawn->ColliderTrigger) {
        engine::Physics2D::Of(engine()).IgnoreCollision(*Sight, *Pawn->ColliderTrigger, true);
    }
    // Already listed before the pair was ignored.
    for (auto& [Layer, List] : ObjectsInSight) {
        std::erase_if(List, [&](const FSighted& S) { return S.Object.Get() == &Pawn->gameObject(); });
    }
}

void AIPerception::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& Seen = other.gameObject();
    if (OwnPawn && &OwnPawn->gameObject() == &Seen) {
        return;
    }
    FSighted Entry{engine::MakeRef(&Seen), {}};
    // The pawn is looked up once on entry, so later searches need no component lookup; on the
    // movable layer an empty Pawn marks something that is no fighter.
    if (Seen.layer == MovableLayerIndex) {
        Entry.Pawn = engine::MakeRef(Seen.GetComponent<CombatPawn>());
    }
    ObjectsInSight[Seen.layer].push_back(std::move(Entry));
}

void AIPerception::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& Seen = other.gameObject();
    if (OwnPawn && &OwnPawn->gameObject() == &Seen) {
        return;
    }
    auto It = ObjectsInSight.find(Seen.layer);
    if (It == ObjectsInSight.end()) {
        engine::Log::Error("Something went wrong here! Object in sight! ", gameObject().Name());
        return;
    }
    std::vector<FSighted>& List = It->second;
    // Removes a single entry: an object that entered with two colliders was listed twice and stays
    // listed until both have left.
    auto Found =
        std::find_if(List.begin(), List.end(), [&](const FSighted& S) { return S.Object.Get() == &Seen; });
    if (Found != List.end()) {
        List.erase(Found);
    }
    // Objects destroyed inside never send their exit.
    std::erase_if(List, [](const FSighted& S) { return !S.Object; });
}

float AIPerception::SightRadius() const {
    const auto* Circle = dynamic_cast<const engine::CircleCollider2D*>(Sight.Get());
    if (!Circle) {
        return 0.f;
    }
    // The larger absolute axis counts: radius 5 at scale (-2, 1) gives 10. A sight that is no
    // circle has already returned 0.
    const engine::Vec3 Scale = Circle->transform().LossyScale();
    return Circle->radius() * std::max(std::abs(Scale.x), std::abs(Scale.y));
}

std::vector<engine::GameObject*> AIPerception::PickupsInSight() const {
    std::vector<engine::GameObject*> Found;
    const engine::Collider2D* Circle = Sight.Get();
    // A negative index is refused because the layer serves as a shift count below. A disabled
    // sight finds nothing, in line with the lists emptied in OnDisable.
    if (PickupLayerIndex < 0 || !Circle || !Circle->enabled() || !gameObject().ActiveInHierarchy()) {
        return Found;
    }
    const engine::Physics2D& Physics = engine::Physics2D::Of(engine());
    for (engine::Collider2D* C : Physics.OverlapCircleAll(transform().Position().XY(), SightRadius(),
                                                          1u << static_cast<unsigned>(PickupLayerIndex))) {
        engine::GameObject& Seen = C->gameObject();
        // Compares with the last entry alone, which drops repeats when an object's colliders come
        // in a row.
        if (Seen.ActiveInHierarchy() && (Found.empty() || Found.back() != &Seen)) {
            Found.push_back(&Seen);
        }
    }
    return Found;
}

engine::Ref<engine::GameObject> AIPerception::GetNearestOnLayer(int Layer) const {
    if (Layer == PickupLayerIndex) {
        const engine::Vec3 Here = transform().Position();
        float Best = kStartSqrDistance;
        engine::GameObject* Nearest = nullptr;
        for (engine::GameObject* Seen : PickupsInSight()) {
            const float D = SqrDistance(Here, Seen->transform().Position());
            // Strict, so the first of two equally distant pickups wins.
            if (D < Best) {
                Best = D;
                Nearest = Seen;
            }
        }
        return engine::MakeRef(Nearest);
    }
    auto It = ObjectsInSight.find(Layer);
    if (It == ObjectsInSight.end()) {
        return {};
    }
    const engine::Vec3 Here = transform().Position();
    float Best = kStartSqrDistance;
    engine::Ref<engine::GameObject> Nearest;
    for (const FSighted& S : It->second) {
        const engine::GameObject* Seen = S.Object.Get();
        // An object can be destroyed or switched off while still listed, so both are checked.
        if (!Seen || !Seen->ActiveInHierarchy()) {
            continue;
        }
        const float D = SqrDistance(Here, Seen->transform().Position());
        if (D < Best) {
            Best = D;
            Nearest = S.Object;
        }
    }
    return Nearest;
}

engine::Ref<engine::GameObject> AIPerception::GetNearestPickup() const {
    return GetNearestOnLayer(PickupLayerIndex);
}

engine::Ref<CombatPawn> AIPerception::GetNearestPawn(int IgnoreTeam, bool bVisibleOnly) const {
    auto It = ObjectsInSight.find(MovableLayerIndex);
    if (It == ObjectsInSight.end()) {
        return {};
    }
    const engine::Vec3 Here = transform().Position();
    float Best = kStartSqrDistance;
    engine::Ref<CombatPawn> Nearest;
    for (const FSighted& S : It->second) {
        const engine::GameObject* Seen = S.Object.Get();
        if (!Seen || !Seen->ActiveInHierarchy() || S.Pawn == OwnPawn) {
            continue;
        }
        const float D = SqrDistance(Here, Seen->transform().Position());
        // No nearer than the best so far, so the filters below need not run. Invisible fighters
        // and team mates leave Best untouched and so do not hide those behind them.
        if (D >= Best) {
            continue;
        }
        CombatPawn* Pawn = S.Pawn.Get();
        // With a non-fighter at squared distance 9, a fighter at 16 is dropped, whichever is
        // listed first, while one at 4 can still win.
        if (!Pawn) {
            // Something on the movable layer that is no fighter stands closer.
            Best = D;
            Nearest.Reset();
            continue;
        }
        if (bVisibleOnly && !Pawn->bVisible) {
            continue;
        }
        // A negative IgnoreTeam turns the team filter off.
        if (IgnoreTeam >= 0 && Pawn->FCPlayer->TeamID == IgnoreTeam) {
            continue;
        }
        Best = D;
        Nearest = S.Pawn;
    }
    return Nearest;
}

// Pickups are counted as active objects in a fresh query; other layers count list entries,
// inactive ones included.
size_t AIPerception::CountOnLayer(int Layer) const {
    if (Layer == PickupLayerIndex) {
        return PickupsInSight().size();
    }
    auto It = ObjectsInSight.find(Layer);
    return It == ObjectsInSight.end() ? 0 : It->second.size();
}

} // namespace Orb
