#pragma once
// The rest area between two arcade stages: the user's fighter walks onto a heal point, a skill point
// or the exit. Heals and skill picks are paid (HARD or a rewarded ad) through the info panel; the exit
// leads into the next stage. Built by the template BP_SupplyPoint from content/scenes/SupplyPoint.json
// (layout and art) and configs/SupplyPoint.json (prices).

#include "combat/modes/SupplyPointSO.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class Collider2D;
class GameObject;
class TextRenderer;
class VirtualCamera;
} // namespace engine

namespace Orb {

class CombatPawn;
class SupplyPointInfoPanel;
class StageUnlockedPanel;

enum class EPointType : int { HEAL = 0, SKILL = 1, EXIT = 2 };

// One action point: a trigger that reports the fighter stepping on it.
class SupplyPointTriggerEnter : public engine::Component {
public:
    EPointType MyType = EPointType::EXIT;
    engine::Event<EPointType, engine::Ref<CombatPawn>> EventOnTriggerEnter;

    // The fighter a collider belongs to (its body or its health circle), or null.
    static CombatPawn* PawnOf(engine::Collider2D& Other);

protected:
    void OnTriggerEnter2D(engine::Collider2D& Other) override;
};

class SupplyPoint : public engine::Component {
public:
    engine::Ref<engine::GameObject> ActionPointsParent;
    std::shared_ptr<const SupplyPointSO> SupplyPointConfig;
    engine::Ref<SupplyPointInfoPanel> InfoPanel;
    engine::Ref<Orb::StageUnlockedPanel> StageUnlockedPanel;
    engine::Ref<engine::TextRenderer> SkillsLabel;
    engine::Ref<engine::TextRenderer> HealsLabel;
    engine::Ref<engine::GameObject> SpawnPoint;
    float CamFOV = 20;
    std::vector<engine::Ref<SupplyPointTriggerEnter>> ActionPoints;
    // The fighter last seen on a point.
    engine::Ref<CombatPawn> MyZovod;
    int SkillsLeft = 2;
    int HealsLeft = 1;

    // Sets the points up, the counters from the config, both labels and the camera's field of view.
    void Setup(engine::VirtualCamera* FollowCam);
    void OnActionPoint(EPointType Type, engine::Ref<CombatPawn> Pawn);
    void OnPanelClosed(bool bSuccess, bool bHeal);
    void RefreshLabels();
    engine::Vec3 SpawnPosition() const;
    // Where a point of that kind stands (the spawn point when there is none).
    engine::Vec3 PointPosition(EPointType Type) const;

    static std::string HealsText(int HealsLeft);
    static std::string SkillsText(int SkillsLeft, int TotalSkills);

    static void RegisterTemplate(engine::AssetLoader& Loader, const std::filesystem::path& ContentDir);

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Connection> pointConnections_;
    bool bSetUp = false;
};

} // namespace Orb
