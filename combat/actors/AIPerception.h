#pragma once
// A bot's senses: a trigger around its agent that lists the fighters inside it, so the brain asks for
// the nearest pawn without looking at the world. Pickups are asked of the physics world within the same
// circle instead: an arena lies hundreds of still orbs, and keeping a contact with every one in sight
// cost more than all the rest of the battle's physics.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace Orb {

class CombatPawn;
class CombatPawnController;

class AIPerception : public engine::Component {
public:
    struct FSighted {
        engine::Ref<engine::GameObject> Object;
        // Looked up once on entering, for objects on the movable layer.
        engine::Ref<CombatPawn> Pawn;
    };

    std::map<int, std::vector<FSighted>> ObjectsInSight;
    int MovableLayerIndex = -1;
    int PickupLayerIndex = -1;
    // The trigger on this object.
    engine::Ref<engine::Collider2D> Sight;

    // Never sees the controller's own pawn.
    void BeginPlay(CombatPawnController& Controller);
    // The nearest pawn whose team differs from IgnoreTeam (any team when it is negative); with
    // bVisibleOnly, visible ones only. A closer movable object that is no pawn hides those behind it.
    engine::Ref<CombatPawn> GetNearestPawn(int IgnoreTeam, bool bVisibleOnly) const;
    engine::Ref<engine::GameObject> GetNearestPickup() const;
    engine::Ref<engine::GameObject> GetNearestOnLayer(int Layer) const;
    // Objects on the layer in sight: listed ones (gone ones included until they leave), or, for pickups,
    // the active ones inside the circle now.
    size_t CountOnLayer(int Layer) const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // Active pickups inside the sight's circle, in collider creation order.
    std::vector<engine::GameObject*> PickupsInSight() const;
    float SightRadius() const;

    engine::Ref<CombatPawn> OwnPawn;
};

} // namespace Orb
