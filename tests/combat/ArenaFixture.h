#pragma once
// Arenas for tests: stand-in orb and heal templates (registered under the addresses the arena asks
// for), a level built from a layout, and the environment's begin play run to its end.

#include "combat/arena/ArenaBuilder.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/EffectPickup.h"
#include "combat/modes/XPPickup.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace Orb::test {

inline engine::GameObject* MakeTestPickup(engine::Engine& Eng, engine::GameObject* Parent, bool bOrb) {
    engine::GameObject* Go = engine::GameObject::Create(bOrb ? "XPPickup" : "HealPickup", Parent);
    Go->layer = engine::Physics2D::Of(Eng).layers().NameToLayer("Pickup");
    auto* Circle = Go->AddComponent<engine::CircleCollider2D>();
    Circle->SetIsTrigger(true);
    Circle->SetRadius(0.4f);
    auto* Look = Go->AddComponent<engine::SpriteRenderer>();
    Look->sprite = bOrb ? "art/pickups/orb_small.svg" : "art/pickups/Heal.svg";
    Look->size = bOrb ? engine::Vec2{0.7f, 0.7f} : engine::Vec2{1.1f, 1.1f};
    Look->sortingLayer = engine::SortingLayer::Ground + 2;
    EffectPickup* Pickup = bOrb ? Go->AddComponent<XPPickup>() : Go->AddComponent<EffectPickup>();
    Pickup->EffectToAdd = bOrb ? "Experience" : "Heal";
    Pickup->MyCollider = engine::MakeRef(Circle);
    return Go;
}

inline void RegisterTestPickups(engine::Engine& Eng) {
    auto* Loader = engine::AddFrameSystems(Eng).GetSystem<engine::AssetLoader>();
    Loader->RegisterTemplate(ArenaBuilder::OrbTemplate, [](engine::Engine& E, engine::GameObject* Parent) {
        return MakeTestPickup(E, Parent, true);
    });
    Loader->RegisterTemplate(
        ArenaBuilder::HealPickupTemplate,
        [](engine::Engine& E, engine::GameObject* Parent) { return MakeTestPickup(E, Parent, false); });
}

// Runs the environment's begin play, stepping frames with Step until it ends.
inline void RunBeginPlay(CombatEnvironment& Env, const std::function<void()>& Step) {
    const engine::RoutineId Id = Env.StartRoutine(Env.BeginPlayCoroutine());
    for (int Frame = 0; Frame < 600 && Env.IsRoutineRunning(Id); ++Frame) {
        Step();
    }
}

} // namespace Orb::test
