/*
 * Builds the arcade supply point and runs its heal, skill and exit spots. RegisterTemplate reads
 * the look and registers a builder; Setup must then run on the built object to connect the spots
 * and fill the counters. From there a pawn entering a spot raises an event, OnActionPoint opens a
 * panel or moves to the next stage, and the panel's answer comes back through OnPanelClosed. The
 * remaining heals and skills are shared by these steps and shown on the labels.
 */
#include "combat/modes/SupplyPoint.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Health.h"
#include "combat/actors/PlayerController.h"
#include "combat/actors/TemplateTunables.h"
#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/CombatGameMode.h"
#include "core/ConfigAssets.h"
#include "core/JsonFields.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "services/Locale.h"
#include "ui/SupplyPointInfoPanel.h"

#include <algorithm>

namespace Orb {

namespace {

constexpr const char* kFullHealEffect = "FullHeal";

// The supply point's look, from content/templates/BP_SupplyPoint.json.
struct FSupplyPointLook {
    std::string Floor = "art/supply/floor.svg";
    float FloorSize = 18;
    float CamFOV = 20;
    engine::Vec2 Spawn{0, -4.5f};
    float PointRadius = 1.2f;
    float PointArtSize = 3.2f;
    float LabelOffset = 2.4f;
    float LabelSize = 0.55f;
    // Key serves twice, as the name looked up under "Points" in the file and as the name of the
    // built object.
    struct FPoint {
        EPointType Type;
        const char* Key;
        engine::Vec2 At;
        std::string Art;
    };
    // The set of spots is fixed here; the file can move or repaint them but cannot add or remove
    // one.
    std::vector<FPoint> Points{{EPointType::HEAL, "Heal", {-4.5f, 2.f}, "art/supply/heal_point.svg"},
                               {EPointType::SKILL, "Skill", {4.5f, 2.f}, "art/supply/skill_point.svg"},
                               {EPointType::EXIT, "Exit", {0, 6.f}, "art/supply/exit_point.svg"}};
    // Each vector packs x and y of the position, with the side length of the picture in z.
    std::vector<std::pair<std::string, engine::Vec3>> Props{{"art/supply/tent.svg", {-6.5f, 6.5f, 3.6f}},
                                                            {"art/supply/crate.svg", {6.5f, 6.2f, 2.2f}},
                                                            {"art/supply/campfire.svg", {0, -0.8f, 2.4f}}};
};

// Takes the value only when it is an array of exactly two numbers; otherwise the whole default
// stands, never one component of each.
engine::Vec2 ReadVec2(const nlohmann::ordered_json& J, const char* Key, engine::Vec2 Default) {
    const auto It = J.find(Key);
    if (It != J.end() && It->is_array() && It->size() == 2 && (*It)[0].is_number() && (*It)[1].is_number()) {
        return {(*It)[0].get<float>(), (*It)[1].get<float>()};
    }
    return Default;
}

// Min limits only a number found in the file, not the default. For CamFOV, 2 becomes 5, while a
// missing or non-numeric entry keeps 20.
float ReadFloat(const nlohmann::ordered_json& J, const char* Key, float Default, float Min) {
    const auto It = J.find(Key);
    return It != J.end() && It->is_number() ? std::max(Min, It->get<float>()) : Default;
}

// Starts from the defaults and overrides field by field, so one bad entry does not cost the
// others. Content that is not an object leaves the whole default look.
FSupplyPointLook ReadLook(const std::filesystem::path& ContentDir) {
    FSupplyPointLook Look;
    const nlohmann::ordered_json J = TemplateTunables::Read(ContentDir, ArcadeGameMode::SupplyPointAddress);
    if (!J.is_object()) {
        return Look;
    }
    TemplateTunables::ReadString(J, "Floor", Look.Floor);
    Look.FloorSize = ReadFloat(J, "FloorSize", Look.FloorSize, 4);
    Look.CamFOV = ReadFloat(J, "CamFOV", Look.CamFOV, 5);
    Look.Spawn = ReadVec2(J, "SpawnPoint", Look.Spawn);
    Look.PointRadius = ReadFloat(J, "PointRadius", Look.PointRadius, 0.3f);
    Look.PointArtSize = ReadFloat(J, "PointArtSize", Look.PointArtSize, 0.5f);
    Look.LabelOffset = ReadFloat(J, "LabelOffset", Look.LabelOffset, 0);
    Look.LabelSize = ReadFloat(J, "LabelSize", Look.LabelSize, 0.1f);
    if (const auto It = J.find("Points"); It != J.end() && It->is_object()) {
        for (FSupplyPointLook::FPoint& P : Look.Points) {
            if (const auto One = It->find(P.Key); One != It->end() && One->is_object()) {
                P.At = ReadVec2(*One, "At", P.At);
                TemplateTunables::ReadString(*One, "Art", P.Art);
            }
        }
    }
    if (const auto It = J.find("Props"); It != J.end() && It->is_array()) {
        // An array replaces the default props altogether, so an empty one gives a bare floor,
        // while a missing key keeps the defaults.
        Look.Props.clear();
        for (const auto& Prop : *It) {
            std::string Art;
            if (!Prop.is_object()) {
                continue;
            }
            TemplateTunables::ReadString(Prop, "Art", Art);
            const engine::Vec2 At = ReadVec2(Prop, "At", {});
            Look.Props.push_back({Art, {At.x, At.y, ReadFloat(Prop, "Size", 2, 0.2f)}});
        }
    }
    return Look;
}

engine::SpriteRenderer* AddSprite(engine::GameObject* Go, const std::string& Sprite, float Side, int Layer) {
    auto* S = Go->AddComponent<engine::SpriteRenderer>();
    S->sprite = Sprite;
    S->size = {Side, Side};
    S->sortingLayer = Layer;
    return S;
}

engine::TextRenderer* AddLabel(engine::GameObject* Parent, const char* Name, engine::Vec2 At, float Size) {
    engine::GameObject* Go = engine::GameObject::Create(Name, Parent);
    Go->transform().SetLocalPosition({At.x, At.y, 0});
    auto* T = Go->AddComponent<engine::TextRenderer>();
    T->fontSize = Size;
    T->sortingLayer = engine::SortingLayer::Overhead;
    return T;
}

// Assembles the object tree and returns it inactive. Nothing here activates it, and the spots
// ignore contacts while it is inactive, so whoever uses the object has to switch it on.
engine::GameObject* Build(engine::Engine& Eng, engine::GameObject* Parent, const FSupplyPointLook& Look) {
    engine::GameObject* Root = engine::GameObject::Create(ArcadeGameMode::SupplyPointAddress, Parent);
    Root->SetActive(false);
    auto* SP = Root->AddComponent<SupplyPoint>();
    SP->CamFOV = Look.CamFOV;
    SP->SupplyPointConfig = ConfigAssets::Get<SupplyPointSO>(SupplyPointSO::AssetName);
    // A missing asset is replaced by default settings, so a built supply point has a config to
    // take its costs and skill total from.
    if (!SP->SupplyPointConfig) {
        SP->SupplyPointConfig = std::make_shared<SupplyPointSO>();
    }

    engine::GameObject* Floor = engine::GameObject::Create("Floor", Root);
    AddSprite(Floor, Look.Floor, Look.FloorSize, engine::SortingLayer::Floor);
    for (const auto& [Art, At] : Look.Props) {
        engine::GameObject* Prop = engine::GameObject::Create("Prop", Root);
        Prop->transform().SetLocalPosition({At.x, At.y, 0});
        // The z component is the picture's side length here, not a depth; the position above uses
        // 0 for that.
        AddSprite(Prop, Art, At.z, engine::SortingLayer::Default);
    }
    engine::GameObject* Spawn = engine::GameObject::Create("SpawnPoint", Root);
    Spawn->transform().SetLocalPosition({Look.Spawn.x, Look.Spawn.y, 0});
    SP->SpawnPoint = engine::MakeRef(Spawn);

    engine::GameObject* Points = engine::GameObject::Create("ActionPoints", Root);
    // Setup looks for spots only among the direct children of this node, so a new spot has to be
    // created under it.
    SP->ActionPointsParent = engine::MakeRef(Points);
    const int TriggerLayer = engine::Physics2D::Of(Eng).layers().NameToLayer("Trigger");
    for (const FSupplyPointLook::FPoint& P : Look.Points) {
        engine::GameObject* Go = engine::GameObject::Create(P.Key, Points);
        // A negative layer number, as for a name that is not found, falls back to layer 0.
        Go->layer = std::max(TriggerLayer, 0);
        Go->transform().SetLocalPosition({P.At.x, P.At.y, 0});
        auto* Circle = Go->AddComponent<engine::CircleCollider2D>();
        Circle->SetRadius(Look.PointRadius);
        Circle->SetIsTrigger(true);
        AddSprite(Go, P.Art, Look.PointArtSize, engine::SortingLayer::Ground);
        Go->AddComponent<SupplyPointTriggerEnter>()->MyType = P.Type;
        // Labels hang under Root while spots hang under Points. The same coordinates fit both
        // because Points is given no offset of its own. The default heal spot at (-4.5, 2) puts
        // its label at (-4.5, -0.4).
        const engine::Vec2 LabelAt{P.At.x, P.At.y - Look.LabelOffset};
        if (P.Type == EPointType::HEAL) {
            // The heal and skill labels are kept because RefreshLabels rewrites them as the counts
            // change. The exit label is written once, so it keeps the language in use at build
            // time.
            SP->HealsLabel = engine::MakeRef(AddLabel(Root, "HealsLabel", LabelAt, Look.LabelSize));
        } else if (P.Type == EPointType::SKILL) {
            SP->SkillsLabel = engine::MakeRef(AddLabel(Root, "SkillsLabel", LabelAt, Look.LabelSize));
        } else {
            AddLabel(Root, "ExitLabel", LabelAt, Look.LabelSize)->text =
                Lumo::Locale::GetText("SID_NEXT_STAGE");
        }
    }
    return Root;
}

} // namespace

// Looks for a Health with an owner on the collider's own object first, then for a pawn on the
// object or above it. Returns null when neither is found, and the contact is then dropped.
CombatPawn* SupplyPointTriggerEnter::PawnOf(engine::Collider2D& Other) {
    engine::GameObject& Go = Other.gameObject();
    if (Health* H = Go.GetComponent<Health>(); H && H->Owner) {
        return H->Owner.Get();
    }
    return Go.GetComponentInParent<CombatPawn>();
}

void SupplyPointTriggerEnter::OnTriggerEnter2D(engine::Collider2D& Other) {
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    if (CombatPawn* Pawn = PawnOf(Other)) {
        EventOnTriggerEnter.Invoke(MyType, engine::MakeRef(Pawn));
    }
}

// Makes the supply point ready for use and can be called again: the old spots and connections are
// cleared first so that a spot is not listed twice, and the counters return to full. Without a
// FollowCam only the camera step is skipped.
void SupplyPoint::Setup(engine::VirtualCamera* FollowCam) {
    ActionPoints.clear();
    pointConnections_.clear();
    if (engine::GameObject* Parent = ActionPointsParent.Get()) {
        for (engine::GameObject* Child : Parent->transform().Children()) {
            if (auto* Point = Child->GetComponent<SupplyPointTriggerEnter>()) {
                ActionPoints.push_back(engine::MakeRef(Point));
                pointConnections_.push_back(Point->EventOnTriggerEnter.Add(
                    [this](EPointType Type, engine::Ref<CombatPawn> Pawn) { OnActionPoint(Type, Pawn); }));
            }
        }
    }
    // The fallback of 2 has to match the one in RefreshLabels, or the label would show a wrong
    // number of claimed skills.
    SkillsLeft = SupplyPointConfig ? SupplyPointConfig->TotalSkills : 2;
    HealsLeft = 1;
    // OnActionPoint ignores contacts until this is set.
    bSetUp = true;
    RefreshLabels();
    if (FollowCam) {
        FollowCam->fieldOfView = CamFOV;
    }
}

engine::Vec3 SupplyPoint::SpawnPosition() const {
    return SpawnPoint ? SpawnPoint->transform().Position() : transform().Position();
}

// The list searched is filled by Setup, so before that, or for a type with no live spot, the
// result is the spawn position.
engine::Vec3 SupplyPoint::PointPosition(EPointType Type) const {
    for (const engine::Ref<SupplyPointTriggerEnter>& P : ActionPoints) {
        if (P && P->MyType == Type) {
            return P->transform().Position();
        }
    }
    return SpawnPosition();
}

// Shows what was used, not what is left: 1 heal left reads "0/1", and 0 left reads "1/1".
std::string SupplyPoint::HealsText(int HealsLeft) {
    return Lumo::Locale::GetText("SID_CLAIMED") + ": " + std::to_string(1 - HealsLeft) + "/1";
}

// With 2 skills in total and 1 left the count reads "1/2".
std::string SupplyPoint::SkillsText(int SkillsLeft, int TotalSkills) {
    return Lumo::Locale::GetText("SID_CLAIMED") + ": " + std::to_string(TotalSkills - SkillsLeft) + "/" +
           std::to_string(TotalSkills);
}

void SupplyPoint::RefreshLabels() {
    if (HealsLabel) {
        HealsLabel->text = HealsText(HealsLeft);
    }
    if (SkillsLabel) {
        SkillsLabel->text = SkillsText(SkillsLeft, SupplyPointConfig ? SupplyPointConfig->TotalSkills : 2);
    }
}

void SupplyPoint::OnActionPoint(EPointType Type, engine::Ref<CombatPawn> Pawn) {
    if (!bSetUp || !Pawn) {
        return;
    }
    // The panel answers later through a callback that carries no pawn, so the one that stepped on
    // the spot is remembered for OnPanelClosed.
    MyZovod = Pawn;
    // The callback holds a reference and not this, so an answer that arrives after the supply
    // point is gone does nothing.
    const auto Self = SelfRef<SupplyPoint>();
    auto Closed = [Self](bool bSuccess, bool bHeal) {
        if (SupplyPoint* S = Self.Get()) {
            S->OnPanelClosed(bSuccess, bHeal);
        }
    };
    const SupplyPointSO Config = SupplyPointConfig ? *SupplyPointConfig : SupplyPointSO{};
    switch (Type) {
    case EPointType::HEAL:
        // Once the heal is claimed, stepping on the spot no longer opens the panel. The counter is
        // lowered only on a successful answer, so a cancelled offer can be opened again.
        if (HealsLeft > 0 && InfoPanel) {
            InfoPanel->ShowHeals(Closed, Config.HealCost);
        }
        return;
    case EPointType::SKILL:
        if (SkillsLeft > 0 && InfoPanel) {
            InfoPanel->ShowSkills(SkillsLeft, Closed, Config.SkillCost, false);
        }
        return;
    case EPointType::EXIT:
        if (CombatGameMode::Exist()) {
            // Only the arcade mode has stages to move through; under another mode the exit does
            // nothing.
            if (auto* Arcade = dynamic_cast<ArcadeGameMode*>(CombatGameMode::I())) {
                Arcade->TransferToTheNextStage();
            }
        }
        return;
    }
}

// Applies the purchase the panel reported. A cancelled one changes neither the counters nor the
// pawn's position. The counter goes down even if the pawn or its controller has gone in the
// meantime, in which case only the reward and the move are skipped.
void SupplyPoint::OnPanelClosed(bool bSuccess, bool bHeal) {
    if (!bSuccess) {
        return;
    }
    CombatPawn* Pawn = MyZovod.Get();
    CombatPawnController* Controller = Pawn ? Pawn->Controller.Get() : nullptr;
    if (bHeal) {
        if (Controller) {
            Controller->ApplyEffect(kFullHealEffect);
        }
        HealsLeft = std::max(0, HealsLeft - 1);
    } else {
        SkillsLeft = std::max(0, SkillsLeft - 1);
        if (Controller) {
            Controller->AddNewSkill(1);
        }
    }
    RefreshLabels();
    if (Controller) {
        // The spots react to entering, so moving the pawn back to the spawn point means it has to
        // walk to a spot again for another offer.
        Controller->SetPawnPos(SpawnPosition());
    }
}

void SupplyPoint::OnDestroy() {
    // The connected callbacks capture this, so the connections must not outlive the component.
    pointConnections_.clear();
}

void SupplyPoint::RegisterTemplate(engine::AssetLoader& Loader, const std::filesystem::path& ContentDir) {
    // The file is read once, at registration, and the result is copied into the builder. Later
    // edits to it do not show until the template is registered again, whereas the config asset and
    // the exit text are fetched at each build.
    const FSupplyPointLook Look = ReadLook(ContentDir);
    Loader.RegisterTemplate(
        ArcadeGameMode::SupplyPointAddress,
        [Look](engine::Engine& Eng, engine::GameObject* Parent) { return Build(Eng, Parent, Look); });
}

} // namespace Orb
