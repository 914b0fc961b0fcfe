#pragma once
// A trigger laid in the arena (a mine) that spawns a pooled object (its explosion) when a fighter
// other than the one who laid it walks in with its hit circle.

#include "engine/object/Component.h"

#include <string>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace Orb {

class Health;

class SpawnObjectOnTrigger : public engine::Component {
public:
    // UID of the fighter that laid it; that fighter never sets it off.
    int InstigatorID = -1;
    // Handed to what it spawns.
    int Damage = 100;
    // Only colliders of this layer set it off.
    std::string CollisionLayer = "Health";
    // Pool tag of the object it spawns.
    std::string SpawnMe;

    // Overridable, in this order.
    virtual void SetInstigator(int InstigatorToSet);
    // Rounded to the nearest, ties to even.
    virtual void SetDamage(float DamageToSet);
    // Spawns SpawnMe here, facing as the trigger does; the spawned object or none.
    virtual engine::GameObject* OnObjectSpawned(Health* Victim);

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Orb
