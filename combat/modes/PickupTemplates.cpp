/*
 * Turns tunables into game objects for the experience orb, the heal and the mine. The Read
 * functions start from built-in defaults and lay the values from the content directory over them;
 * the Build functions assemble the objects from the resulting structs. Register offers the two
 * pickups to the asset loader by address, while AddPools puts the mine into the object pool. Both
 * read the tunables once and keep a copy in the build function, so later edits to the content need
 * another call.
 */
#include "combat/modes/PickupTemplates.h"

#include "combat/actors/AIRandomMove.h"
#include "combat/actors/TemplateTunables.h"
#include "combat/modes/EffectPickup.h"
#include "combat/modes/SpawnMine.h"
#include "combat/modes/XPPickup.h"
#include "core/ConfigJson.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

#include <nlohmann/json.hpp>

namespace Orb {

namespace {

using Json = nlohmann::ordered_json;

// An unknown layer name comes back negative and falls to layer 0, so the object is still built,
// but on a layer that may not meet the fighters as intended.
int Layer(engine::Engine& Eng, const char* Name) {
    const int L = engine::Physics2D::Of(Eng).layers().NameToLayer(Name);
    return L >= 0 ? L : 0;
}

// A static trigger circle: pickups and mines never move on their own, the fighters' bodies find them.
engine::CircleCollider2D* AddSensor(engine::GameObject& GO, float Radius) {
    auto* Circle = GO.AddComponent<engine::CircleCollider2D>();
    Circle->SetRadius(Radius);
    Circle->SetIsTrigger(true);
    return Circle;
}

// The picture gets a child object of its own, so its size is set apart from the radius of the
// trigger on the root.
engine::SpriteRenderer* AddPicture(engine::GameObject& Parent, const char* Name, const std::string& Sprite,
                                   float Size, int Sorting) {
    engine::GameObject* Picture = engine::GameObject::Create(Name, &Parent);
    auto* Renderer = Picture->AddComponent<engine::SpriteRenderer>();
    Renderer->sprite = Sprite;
    Renderer->size = {Size, Size};
    Renderer->sortingLayer = Sorting;
    return Renderer;
}

// Any address other than the heal's gets the orb's values. Radius and Size are set here for the
// heal alone; the orb keeps those of FPickupTemplate.
FPickupTemplate Defaults(const std::string& Address) {
    FPickupTemplate T;
    if (Address == PickupTemplates::HealPickupAddress) {
        T.EffectToAdd = "Heal";
        T.Sprite = "art/pickups/Heal.svg";
        T.Radius = 0.45f;
        T.Size = 0.9f;
    } else {
        T.EffectToAdd = "Experience";
        T.Sprite = "art/pickups/orb_small.svg";
    }
    return T;
}

} // namespace

FPickupTemplate PickupTemplates::ReadPickupTemplate(const std::filesystem::path& ContentDir,
                                                    const std::string& Address) {
    // T holds usable values before any reading starts, so absent tunables simply return the
    // defaults.
    FPickupTemplate T = Defaults(Address);
    const Json J = TemplateTunables::Read(ContentDir, Address);
    if (J.is_null()) {
        return T;
    }
    // Fields go into T one after another. If reading Size throws, Sprite and Radius keep what was
    // read, AnimationTime and the fields after it keep their defaults, and the mixed result is
    // returned after the log line.
    try {
        TemplateTunables::ReadString(J, "EffectToAdd", T.EffectToAdd);
        TemplateTunables::ReadString(J, "Sprite", T.Sprite);
        ConfigJson::ReadFloat(J, "Radius", T.Radius);
        ConfigJson::ReadFloat(J, "Size", T.Size);
        ConfigJson::ReadFloat(J, "AnimationTime", T.AnimationTime);
        ConfigJson::ReadFloat(J, "MoveToSpeed", T.MoveToSpeed);
        ConfigJson::ReadFloat(J, "WanderRadius", T.WanderRadius);
    } catch (const std::exception& E) {
        engine::Log::Error("Malformed tunables for " + Address + ": " + E.what());
    }
    return T;
}

// Works like ReadPickupTemplate, but the defaults come from FMineTemplate itself and the tunables
// are found by the mine's tag. The order of the reads again decides which fields survive an error.
FMineTemplate PickupTemplates::ReadMineTemplate(const std::filesystem::path& ContentDir) {
    FMineTemplate T;
    const Json J = TemplateTunables::Read(ContentDir, MineTag);
    if (J.is_null()) {
        return T;
    }
    try {
        TemplateTunables::ReadString(J, "Sprite", T.Sprite);
        TemplateTunables::ReadString(J, "CircleSprite", T.CircleSprite);
        TemplateTunables::ReadString(J, "SpawnMe", T.SpawnMe);
        ConfigJson::ReadFloat(J, "Radius", T.Radius);
        ConfigJson::ReadFloat(J, "Size", T.Size);
        ConfigJson::ReadFloat(J, "CircleSize", T.CircleSize);
        TemplateTunables::ReadColor(J, "FriendColor", T.FriendColor);
        TemplateTunables::ReadColor(J, "EnemyColor", T.EnemyColor);
        Lumo::JsonFields::Read(J, "PoolSize", T.PoolSize);
    } catch (const std::exception& E) {
        engine::Log::Error(std::string("Malformed tunables for ") + MineTag + ": " + E.what());
    }
    return T;
}

// Nests three levels: the root carries the trigger and the components, Visual groups what is seen,
// and the Orb picture below it is the part handed over as AnimateMe. Animating the picture
// therefore leaves the trigger's own object alone.
engine::GameObject* PickupTemplates::BuildXPPickup(engine::Engine& Eng, engine::GameObject* Parent,
                                                   const FPickupTemplate& T) {
    engine::GameObject* Root = engine::GameObject::Create(XPPickupAddress, Parent);
    Root->layer = Layer(Eng, "Pickup");
    engine::CircleCollider2D* Circle = AddSensor(*Root, T.Radius);
    // The wander drives a navigation agent; an orb has none, so it stays off (see XPPickup).
    auto* Wander = Root->AddComponent<AIRandomMove>();
    Wander->Radius = T.WanderRadius;
    Wander->SetEnabled(false);
    engine::GameObject* Visual = engine::GameObject::Create("Visual", Root);
    engine::SpriteRenderer* Picture =
        AddPicture(*Visual, "Orb", T.Sprite, T.Size, engine::SortingLayer::Default);
    auto* Orb = Root->AddComponent<XPPickup>();
    Orb->EffectToAdd = T.EffectToAdd;
    Orb->MyCollider = engine::MakeRef(Circle);
    Orb->VisualParent = engine::MakeRef(Visual);
    Orb->AnimateMe = engine::MakeRef(&Picture->gameObject());
    Orb->AIMove = engine::MakeRef(Wander);
    Orb->AnimationTime = T.AnimationTime;
    Orb->MoveToSpeed = T.MoveToSpeed;
    return Root;
}

// A heal takes its effect, sprite, radius and size from T; the animation, speed and wander values
// serve the orb only.
engine::GameObject* PickupTemplates::BuildHealPickup(engine::Engine& Eng, engine::GameObject* Parent,
                                                     const FPickupTemplate& T) {
    engine::GameObject* Root = engine::GameObject::Create(HealPickupAddress, Parent);
    Root->layer = Layer(Eng, "Pickup");
    engine::CircleCollider2D* Circle = AddSensor(*Root, T.Radius);
    engine::GameObject* Visual = engine::GameObject::Create("Visual", Root);
    AddPicture(*Visual, "Picture", T.Sprite, T.Size, engine::SortingLayer::Default);
    auto* Pickup = Root->AddComponent<EffectPickup>();
    Pickup->EffectToAdd = T.EffectToAdd;
    Pickup->MyCollider = engine::MakeRef(Circle);
    Pickup->VisualParent = engine::MakeRef(Visual);
    return Root;
}

engine::GameObject* PickupTemplates::BuildMine(engine::Engine& Eng, engine::GameObject* Parent,
                                               const FMineTemplate& T) {
    engine::GameObject* Root = engine::GameObject::Create(MineTag, Parent);
    Root->layer = Layer(Eng, "Trigger");
    // Mines come from the object pool, see AddPools, and carry this component for it; the two
    // pickups are built through the asset loader and do not.
    Root->AddComponent<Lumo::PoolObject>();
    AddSensor(*Root, T.Radius);
    // The circle lies on the ground layer and the mine's picture on the default one, so each has
    // its own sorting. Only the circle is linked to SpawnMine, along with the two colours.
    engine::SpriteRenderer* Circle =
        AddPicture(*Root, "CircleUnderTheMine", T.CircleSprite, T.CircleSize, engine::SortingLayer::Ground);
    AddPicture(*Root, "Picture", T.Sprite, T.Size, engine::SortingLayer::Default);
    auto* Mine = Root->AddComponent<SpawnMine>();
    Mine->SpawnMe = T.SpawnMe;
    Mine->CircleUnderTheMine = engine::MakeRef(Circle);
    Mine->FriendColor = T.FriendColor;
    Mine->EnemyColor = T.EnemyColor;
    // Until something sets another colour, a new mine shows the enemy's.
    Circle->color = T.EnemyColor;
    return Root;
}

void PickupTemplates::Register(engine::AssetLoader& Loader, const std::filesystem::path& ContentDir) {
    const FPickupTemplate Orb = ReadPickupTemplate(ContentDir, XPPickupAddress);
    const FPickupTemplate Heal = ReadPickupTemplate(ContentDir, HealPickupAddress);
    // The template is captured by value: the loader may call the function long after Orb has gone
    // out of scope.
    Loader.RegisterTemplate(XPPickupAddress, [Orb](engine::Engine& Eng, engine::GameObject* Parent) {
        return BuildXPPickup(Eng, Parent, Orb);
    });
    Loader.RegisterTemplate(HealPickupAddress, [Heal](engine::Engine& Eng, engine::GameObject* Parent) {
        return BuildHealPickup(Eng, Parent, Heal);
    });
}

// The pool gets at least one mine whatever the tunables say: a PoolSize of 0 or -3 becomes 1,
// while 8 stays 8. The build function holds its own copy of the template, as in Register.
void PickupTemplates::AddPools(Lumo::TheObjectPool& Pool, const std::filesystem::path& ContentDir) {
    const FMineTemplate Mine = ReadMineTemplate(ContentDir);
    Pool.Add(engine::ObjectTemplate(MineTag,
                                    [Mine](engine::Engine& Eng, engine::GameObject* Parent) {
                                        return BuildMine(Eng, Parent, Mine);
                                    }),
             std::max(1, Mine.PoolSize), Lumo::ResizePolicy::GROW);
}

} // namespace Orb
