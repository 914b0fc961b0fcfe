/*
 * Describes three looping particle clouds by a few numbers each and registers them in the object
 * pool, along with a see-through material if the pool has no materials yet. EffectSpeedMF takes
 * two of the clouds by their tags through EffectVFX, and EffectInvisibility asks the pool for
 * material 0.
 */
#include "combat/actors/EffectTemplates.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

#include <memory>
#include <string>

namespace Orb {

namespace {

struct FLook {
    engine::Color Color;
    float Rate;   // particles per second
    float Radius; // of the emitting ring, before the object's scale
    float Speed;  // outward
    float Size;
    float Lifetime; // of one particle
};

// A looping cloud that rides on the pawn; the effect sets how long the pool lends it.
engine::ObjectTemplate Cloud(const std::string& Tag, FLook Look) {
    // Tag and Look are captured by value, because the template keeps the builder and can run it
    // after this call has returned.
    return engine::ObjectTemplate(Tag, [Tag, Look](engine::Engine&, engine::GameObject* Parent) {
        engine::GameObject* Root = engine::GameObject::Create(Tag, Parent);
        // EffectVFX writes the lifetime into this component; without it that step would be
        // skipped.
        Root->AddComponent<Lumo::PoolObject>();
        auto* PS = Root->AddComponent<engine::ParticleSystem>();
        PS->looping = true;
        PS->rateOverTime = Look.Rate;
        PS->radius = Look.Radius;
        // The given numbers are upper ends: the dash's speed of 1.5 gives start speeds from 0.75
        // to 1.5.
        PS->startSpeed = {Look.Speed * 0.5f, Look.Speed};
        PS->startSize = {Look.Size * 0.6f, Look.Size};
        PS->startLifetime = {Look.Lifetime * 0.7f, Look.Lifetime};
        PS->startColor = Look.Color;
        PS->startColorAlt = engine::Color::White();
        PS->colorOverLifeEnd = {Look.Color.r, Look.Color.g, Look.Color.b, 0};
        PS->sortingLayer = engine::SortingLayer::Effects;
        return Root;
    });
}

} // namespace

void EffectTemplates::AddPools(Lumo::TheObjectPool& Pool, int Amount) {
    Pool.Add(Cloud(InvulnerabilityVFX, {{0.45f, 0.8f, 1.f, 0.8f}, 40, 0.5f, 0.05f, 0.18f, 0.6f}), Amount,
             Lumo::ResizePolicy::REUSE);
    Pool.Add(Cloud(SlowingDownVFX, {{0.4f, 0.6f, 1.f, 0.9f}, 25, 0.4f, 0.3f, 0.15f, 0.8f}), Amount,
             Lumo::ResizePolicy::REUSE);
    Pool.Add(Cloud(DashVFX, {{1.f, 0.85f, 0.4f, 0.9f}, 60, 0.2f, 1.5f, 0.12f, 0.4f}), Amount,
             Lumo::ResizePolicy::REUSE);
    if (Pool.Materials.empty()) {
        // EffectInvisibility recognises the shared look by its name, so the name must not be
        // empty.
        auto Invisible = std::make_shared<engine::Material>("Invisibility");
        Invisible->SetColor("_Color", {1, 1, 1, 0.35f});
        Pool.Materials.push_back(std::move(Invisible));
    }
}

} // namespace Orb
