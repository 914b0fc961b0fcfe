/*
 * Builds fighters, their controllers, form models and burst effects in code, component by
 * component. Register reads the tunables once and gives the asset loader one builder per address,
 * each holding its own copy of the values it needs, so later edits to the content files do not
 * reach templates already registered. The readers start from the struct defaults and overwrite
 * what the content supplies, so missing content still gives a usable template. The two burst
 * effects come from shared template functions, which Register uses for loading by address and
 * AddPools for the object pool.
 */
#include "combat/actors/FighterTemplates.h"

#include "combat/actors/AIAgent.h"
#include "combat/actors/AIBehaviourTree.h"
#include "combat/actors/AIController.h"
#include "combat/actors/AIPerception.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "combat/actors/MoveAimArrows.h"
#include "combat/actors/PlayerController.h"
#include "combat/actors/TemplateTunables.h"
#include "combat/actors/VFXHeroSteps.h"
#include "combat/modes/UICombatPawn.h"
#include "core/ConfigJson.h"
#include "core/DisableAfterPlay.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/EvolutionForm.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Orb {

namespace {

using Json = nlohmann::ordered_json;

// All or nothing: a missing key, a length other than three or a non-numeric element leaves Out as
// it was, so the caller's default stands. The size is checked before the elements are indexed.
void ReadVec3(const Json& J, const char* Key, engine::Vec3& Out) {
    const auto It = J.find(Key);
    if (It != J.end() && It->is_array() && It->size() == 3 && (*It)[0].is_number() && (*It)[1].is_number() &&
        (*It)[2].is_number()) {
        Out = {(*It)[0].get<float>(), (*It)[1].get<float>(), (*It)[2].get<float>()};
    }
}

int Layer(engine::Engine& Eng, const char* Name) {
    return engine::Physics2D::Of(Eng).layers().NameToLayer(Name);
}

// Creates the root with its movement, fire power and effects, then a child object for each further
// part, and finally joins them through references. The root's trigger uses PickupRadius and the HP
// child's uses HitRadius, so reach for pickups and size as a target can be tuned apart.
engine::GameObject* BuildPawn(engine::Engine& Eng, engine::GameObject* Parent, const FPawnTemplate& T) {
    engine::GameObject* Root = engine::GameObject::Create("CombatPawn", Parent);
    Root->layer = Layer(Eng, "Movable");
    // Dynamic so its triggers meet static walls and pickups; the game moves it itself.
    Root->AddComponent<engine::Rigidbody2D>();
    auto* Trigger = Root->AddComponent<engine::CircleCollider2D>();
    Trigger->SetIsTrigger(true);
    Trigger->SetRadius(T.PickupRadius);

    auto* Move = Root->AddComponent<CombatMovement2D>();
    Move->Speed = T.Speed;
    Move->RotationSpeed = T.RotationSpeed;
    auto* FirePower = Root->AddComponent<CombatFirePower>();
    auto* Effects = Root->AddComponent<EffectsController>();

    // A game object has a single layer, so the hit circle needs its own object to be on "Health"
    // while the root stays on "Movable".
    engine::GameObject* HitObject = engine::GameObject::Create("HP", Root);
    HitObject->layer = Layer(Eng, "Health");
    auto* HitCollider = HitObject->AddComponent<engine::CircleCollider2D>();
    HitCollider->SetIsTrigger(true);
    HitCollider->SetRadius(T.HitRadius);
    auto* HP = HitObject->AddComponent<Health>();
    HP->HPCollider = engine::MakeRef(HitCollider);
    HP->HurtBlinkColor = T.HurtBlinkColor;
    HP->HurtBlinkTime = T.HurtBlinkTime;

    engine::GameObject* Ring = engine::GameObject::Create("Ring", Root);
    auto* RingShape = Ring->AddComponent<engine::ShapeRenderer>();
    RingShape->shape = engine::ShapeRenderer::Shape::Circle;
    // Drawn a little outside the hit circle: a HitRadius of 0.5 gives a ring of radius 0.65.
    RingShape->radius = T.HitRadius * 1.3f;
    RingShape->outlineWidth = 0.06f;
    RingShape->sortingLayer = engine::SortingLayer::Ground;

    engine::GameObject* ArrowsObject = engine::GameObject::Create("Arrows", Root);
    auto* Arrows = ArrowsObject->AddComponent<MoveAimArrows>();
    engine::GameObject* Arrow = engine::GameObject::Create("MoveArrow", ArrowsObject);
    // Placed along local +y, the pawn's walking axis, with its centre outside the ring: a
    // HitRadius of 0.5 puts it at 0.8 against the ring's 0.65. The offset from its parent means
    // that turning the "Arrows" object swings the arrow round the pawn.
    Arrow->transform().SetLocalPosition({0, T.HitRadius * 1.6f, 0});
    auto* ArrowShape = Arrow->AddComponent<engine::ShapeRenderer>();
    ArrowShape->shape = engine::ShapeRenderer::Shape::Rect;
    ArrowShape->size = {0.12f, 0.35f};
    ArrowShape->color = engine::Color{1, 1, 1, 0.8f};
    ArrowShape->sortingLayer = engine::SortingLayer::Ground;
    Arrows->MoveArrow = engine::MakeRef(Arrow);
    Arrows->Move2D = engine::MakeRef(Move);
    Arrows->ShadowColors = T.ShadowColors;
    // The ring gets no colour where it is built; its renderer goes to this component together with
    // ShadowColors.
    Arrows->MRenderer = engine::MakeRef(RingShape);

    engine::GameObject* VisualObject = engine::GameObject::Create("Visual", Root);
    auto* Visual = VisualObject->AddComponent<CombatPawnVisual>();
    Visual->XPBlinkColor = T.XPBlinkColor;
    Visual->XPPunchScale = T.XPPunchScale;
    Visual->XPAnimDuration = T.XPAnimDuration;
    Visual->XPAnimDelay = T.XPAnimDelay;
    Visual->AttackAnimLength = T.AttackAnimLength;
    engine::GameObject* Switch = engine::GameObject::Create("SwitchVisualVFX", VisualObject);
    auto* SwitchPuff = Switch->AddComponent<engine::ParticleSystem>();
    SwitchPuff->rateOverTime = 30;
    SwitchPuff->startLifetime = {0.3f, 0.5f};
    SwitchPuff->startSpeed = {1.f, 2.f};
    SwitchPuff->startSize = {0.15f, 0.3f};
    SwitchPuff->sortingLayer = engine::SortingLayer::Effects;
    // Left inactive so that the puff does not show on a new pawn; the visual holds the reference
    // needed to switch it on.
    Switch->SetActive(false);
    Visual->SwitchVisualVFX = engine::MakeRef(Switch);

    engine::GameObject* StepsObject = engine::GameObject::Create("Steps", Root);
    auto* Steps = StepsObject->AddComponent<VFXHeroSteps>();
    auto* Dust = StepsObject->AddComponent<engine::ParticleSystem>();
    Dust->rateOverTime = 6;
    Dust->startLifetime = {0.4f, 0.7f};
    Dust->startSpeed = {0.1f, 0.3f};
    Dust->startSize = {0.12f, 0.22f};
    Dust->startColor = {0.85f, 0.8f, 0.7f, 0.5f};
    Dust->arc = 90;
    Dust->sortingLayer = engine::SortingLayer::Ground;
    Steps->PS = engine::MakeRef(Dust);
    // The component sits on a child object, so it is given the pawn's root explicitly.
    Steps->ParentHero = engine::MakeRef(Root);

    // Added after the parts it refers to, so each reference below can be filled from a pointer
    // already at hand. Health, visual and arrows live on child objects, and these references link
    // the pawn to them. A new part has to be built above and linked here.
    auto* Pawn = Root->AddComponent<CombatPawn>();
    Pawn->ColliderTrigger = engine::MakeRef<engine::Collider2D>(Trigger);
    Pawn->MoveComp = engine::MakeRef(Move);
    Pawn->Arrows = engine::MakeRef(Arrows);
    Pawn->FirePower = engine::MakeRef(FirePower);
    Pawn->Health = engine::MakeRef(HP);
    Pawn->Effects = engine::MakeRef(Effects);
    Pawn->MyVisual = engine::MakeRef(Visual);
    Pawn->DisableAfterDeathDelay = T.DisableAfterDeathDelay;
    Pawn->ImpulseSpeedMF = T.ImpulseSpeedMF;
    Pawn->ImpulseTime = T.ImpulseTime;
    // Copies the pointer, not the levels: pawns built from one template share a single level
    // table, so changing it through one pawn would change it for the others.
    Pawn->LevelsProgressConfig = T.LevelsProgressConfig;
    Pawn->PawnUI = engine::MakeRef(UICombatPawn::Create(Root));
    return Root;
}

// The UID does triple duty as object name, sprite file name and FormUID, so renaming an art file
// also renames the form. The quarter turn about z carries the art's +x onto +y, the direction the
// pawn walks.
engine::GameObject* BuildFormModel(engine::Engine& /*Eng*/, engine::GameObject* Parent,
                                   const std::string& UID, float Size) {
    engine::GameObject* Model = engine::GameObject::Create(UID, Parent);
    // The creature art faces +x; the pawn walks along its up axis.
    Model->transform().SetLocalEulerAngles({0, 0, 90});
    auto* Sprite = Model->AddComponent<engine::SpriteRenderer>();
    Sprite->sprite = "art/forms/" + UID + ".svg";
    Sprite->size = {Size, Size};
    Sprite->sortingLayer = engine::SortingLayer::Pawns;
    auto* Anim = Model->AddComponent<engine::Animator>();
    auto* Form = Model->AddComponent<EVO::EvolutionForm>();
    Form->FormUID = UID;
    Form->Anim = engine::MakeRef(Anim);
    return Model;
}

// Makes a one-shot effect: the steady rate is 0 and all Count particles are released at time 0.
// Lifetime and Speed are upper bounds, with lower bounds at 60 and 50 percent. The level-up burst,
// with 40, 3 and 1, releases 40 particles at speeds of 1.5 to 3 that live 0.6 to 1 second.
engine::GameObject* BuildBurst(engine::GameObject* Parent, const std::string& Name, engine::Color Color,
                               int Count, float Speed, float Lifetime) {
    engine::GameObject* Root = engine::GameObject::Create(Name, Parent);
    Root->AddComponent<Lumo::PoolObject>();
    auto* Burst = Root->AddComponent<engine::ParticleSystem>();
    // Back to the pool once its last particles have faded.
    auto* Done = Root->AddComponent<Lumo::DisableAfterPlay>();
    Done->PS = engine::MakeRef(Burst);
    Done->bDestroy = true;
    Done->Delay = 0.2f;
    Burst->looping = false;
    // Matches the longest particle lifetime, so the system's play time covers the whole fade.
    Burst->duration = Lifetime;
    Burst->rateOverTime = 0;
    Burst->bursts = {{0.f, Count}};
    Burst->startLifetime = {Lifetime * 0.6f, Lifetime};
    Burst->startSpeed = {Speed * 0.5f, Speed};
    Burst->startSize = {0.15f, 0.35f};
    Burst->startColor = Color;
    Burst->startColorAlt = engine::Color::White();
    Burst->sortingLayer = engine::SortingLayer::Effects;
    return Root;
}

// Used for both the loader and the pool, so a burst looks the same whichever way it was obtained;
// change its look here, not at the callers.
engine::ObjectTemplate LevelUpTemplate() {
    return engine::ObjectTemplate(
        FighterTemplates::LevelUpVFX, [](engine::Engine&, engine::GameObject* Parent) {
            return BuildBurst(Parent, FighterTemplates::LevelUpVFX, {1, 0.9f, 0.3f, 1}, 40, 3.f, 1.f);
        });
}

engine::ObjectTemplate DeathTemplate() {
    return engine::ObjectTemplate(
        FighterTemplates::DeathVFX, [](engine::Engine&, engine::GameObject* Parent) {
            return BuildBurst(Parent, FighterTemplates::DeathVFX, {0.55f, 0.5f, 0.6f, 1}, 30, 2.f, 0.8f);
        });
}

} // namespace

// Each value read replaces a default in T. If a read throws, the values read before it stay, the
// rest keep their defaults and the error is logged. Whatever happens, the returned template has a
// level table with at least one level.
FPawnTemplate FighterTemplates::ReadPawnTemplate(const std::filesystem::path& ContentDir) {
    FPawnTemplate T;
    const Json J = TemplateTunables::Read(ContentDir, PawnAddress);
    if (!J.is_null()) {
        try {
            ConfigJson::ReadFloat(J, "Speed", T.Speed);
            ConfigJson::ReadFloat(J, "RotationSpeed", T.RotationSpeed);
            ConfigJson::ReadFloat(J, "PickupRadius", T.PickupRadius);
            ConfigJson::ReadFloat(J, "HitRadius", T.HitRadius);
            ConfigJson::ReadFloat(J, "ModelSize", T.ModelSize);
            ConfigJson::ReadFloat(J, "DisableAfterDeathDelay", T.DisableAfterDeathDelay);
            ConfigJson::ReadFloat(J, "ImpulseSpeedMF", T.ImpulseSpeedMF);
            ConfigJson::ReadFloat(J, "ImpulseTime", T.ImpulseTime);
            TemplateTunables::ReadColor(J, "HurtBlinkColor", T.HurtBlinkColor);
            ConfigJson::ReadFloat(J, "HurtBlinkTime", T.HurtBlinkTime);
            TemplateTunables::ReadColor(J, "XPBlinkColor", T.XPBlinkColor);
            ReadVec3(J, "XPPunchScale", T.XPPunchScale);
            ConfigJson::ReadFloat(J, "XPAnimDuration", T.XPAnimDuration);
            ConfigJson::ReadFloat(J, "XPAnimDelay", T.XPAnimDelay);
            ConfigJson::ReadFloat(J, "AttackAnimLength", T.AttackAnimLength);
            if (auto It = J.find("ShadowColors"); It != J.end() && It->is_array() && It->size() == 4) {
                // Parsed into a separate list first, so one bad entry rejects the whole set and
                // the default colours are not left half replaced.
                std::vector<engine::Color> Colors(4);
                bool bAll = true;
                for (size_t i = 0; i < 4; ++i) {
                    // The order matters: the string test guards the conversion, and once bAll is
                    // false the remaining entries are not converted.
                    bAll = bAll && (*It)[i].is_string() &&
                           engine::Color::FromHex((*It)[i].get<std::string>().c_str(), Colors[i]);
                }
                if (bAll) {
                    T.ShadowColors = Colors;
                }
            }
            // Read last, so if this nested conversion throws, the simpler values above are already
            // in place.
            if (auto It = J.find("LevelsProgressConfig"); It != J.end()) {
                T.LevelsProgressConfig = std::make_shared<ProgressConfigSO>(It->get<ProgressConfigSO>());
            }
        } catch (const std::exception& E) {
            engine::Log::Error(std::string("Malformed tunables for ") + PawnAddress + ": " + E.what());
        }
    }
    if (!T.LevelsProgressConfig || T.LevelsProgressConfig->Levels.empty()) {
        engine::Log::Error(std::string(PawnAddress) + " has no battle levels; the pawn stays at its first");
        auto Single = std::make_shared<ProgressConfigSO>();
        Single->Levels = {ProgressLevel{0, std::nullopt}};
        T.LevelsProgressConfig = Single;
    }
    return T;
}

// Follows the same scheme as the pawn's reader but needs no repair step, since each value simply
// falls back to its default.
FAgentTemplate FighterTemplates::ReadAgentTemplate(const std::filesystem::path& ContentDir) {
    FAgentTemplate T;
    const Json J = TemplateTunables::Read(ContentDir, AIAgentAddress);
    if (!J.is_null()) {
        try {
            ConfigJson::ReadFloat(J, "Radius", T.Radius);
            ConfigJson::ReadFloat(J, "Speed", T.Speed);
            ConfigJson::ReadFloat(J, "StoppingDistance", T.StoppingDistance);
            ConfigJson::ReadFloat(J, "PerceptionRadius", T.PerceptionRadius);
        } catch (const std::exception& E) {
            engine::Log::Error(std::string("Malformed tunables for ") + AIAgentAddress + ": " + E.what());
        }
    }
    return T;
}

// Takes the file stem as the UID, so "wolf.svg" gives "wolf"; files with another extension,
// including ".SVG", are passed over. Adding a drawing to the folder is therefore enough to get a
// form model registered at the next Register call.
std::vector<std::string> FighterTemplates::FormModelUIDs(const std::filesystem::path& ContentDir) {
    std::vector<std::string> UIDs;
    std::error_code Ec;
    // With the error code overload, a missing folder gives an empty loop instead of an exception.
    for (const auto& Entry : std::filesystem::directory_iterator(ContentDir / "art" / "forms", Ec)) {
        if (Entry.path().extension() == ".svg") {
            UIDs.push_back(Entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order; sorting makes the result, and so the
    // registration order, repeatable.
    std::sort(UIDs.begin(), UIDs.end());
    return UIDs;
}

void FighterTemplates::Register(engine::AssetLoader& Loader, const std::filesystem::path& ContentDir) {
    const FPawnTemplate Pawn = ReadPawnTemplate(ContentDir);
    const FAgentTemplate Agent = ReadAgentTemplate(ContentDir);

    Loader.RegisterTemplate(PlayerControllerAddress, [](engine::Engine&, engine::GameObject* Parent) {
        engine::GameObject* Go = engine::GameObject::Create(PlayerControllerAddress, Parent);
        Go->AddComponent<PlayerController>();
        return Go;
    });
    Loader.RegisterTemplate(AIControllerAddress, [](engine::Engine&, engine::GameObject* Parent) {
        engine::GameObject* Go = engine::GameObject::Create(AIControllerAddress, Parent);
        Go->AddComponent<AIController>();
        return Go;
    });
    // The template is captured by value because the builder runs after this function's locals are
    // gone.
    Loader.RegisterTemplate(PawnAddress, [Pawn](engine::Engine& Eng, engine::GameObject* Parent) {
        return BuildPawn(Eng, Parent, Pawn);
    });
    // The agent object carries navigation, AIAgent and the behaviour tree, while its sight is a
    // child with its own layer and radius. The navigation Radius and the PerceptionRadius are thus
    // independent.
    Loader.RegisterTemplate(AIAgentAddress, [Agent](engine::Engine& Eng, engine::GameObject* Parent) {
        engine::GameObject* Go = engine::GameObject::Create(AIAgentAddress, Parent);
        auto* Nav = Go->AddComponent<engine::NavMeshAgent>();
        Nav->SetRadius(Agent.Radius);
        Nav->SetSpeed(Agent.Speed);
        Nav->SetStoppingDistance(Agent.StoppingDistance);
        Go->AddComponent<AIAgent>();
        Go->AddComponent<AIBehaviourTree>();
        // The bot's sight: a trigger on a body of its own (contacts need a dynamic side).
        engine::GameObject* Sight = engine::GameObject::Create("Perception", Go);
        Sight->layer = Layer(Eng, "Sight");
        Sight->AddComponent<engine::Rigidbody2D>();
        auto* SightCollider = Sight->AddComponent<engine::CircleCollider2D>();
        SightCollider->SetIsTrigger(true);
        SightCollider->SetRadius(Agent.PerceptionRadius);
        Sight->AddComponent<AIPerception>();
        return Go;
    });
    // Copied out so that each form's builder captures one float instead of the whole pawn
    // template.
    const float ModelSize = Pawn.ModelSize;
    for (const std::string& UID : FormModelUIDs(ContentDir)) {
        // UID must be captured by value: the loop reference points into a temporary list that is
        // destroyed when the loop ends.
        Loader.RegisterTemplate(UID, [UID, ModelSize](engine::Engine& Eng, engine::GameObject* Parent) {
            return BuildFormModel(Eng, Parent, UID, ModelSize);
        });
    }
    // Builds the template and instantiates it on each call, going through the same function as the
    // pool.
    Loader.RegisterTemplate(LevelUpVFX, [](engine::Engine& Eng, engine::GameObject* Parent) {
        return LevelUpTemplate().Instantiate(Eng, Parent);
    });
    Loader.RegisterTemplate(DeathVFX, [](engine::Engine& Eng, engine::GameObject* Parent) {
        return DeathTemplate().Instantiate(Eng, Parent);
    });
}

// Amount applies to each effect separately: a value of 4 asks for 4 level-up bursts and 4 death
// bursts.
void FighterTemplates::AddPools(Lumo::TheObjectPool& Pool, int Amount) {
    Pool.Add(LevelUpTemplate(), Amount, Lumo::ResizePolicy::REUSE);
    Pool.Add(DeathTemplate(), Amount, Lumo::ResizePolicy::REUSE);
}

} // namespace Orb
