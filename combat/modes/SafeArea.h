#pragma once
// The shrinking circle at the world origin. A pawn outside it carries the damage effect; the user
// outside it sees the danger warning.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

namespace Orb {

class SafeArea : public engine::Component {
public:
    std::string EffectUID;
    // Replaced at BeginPlay by the battle's match time.
    float CollapseTime = 10;
    float ElapsedTime = 0;
    engine::Vec3 MinScale{0.2f, 0.2f, 1};
    engine::Vec3 InitialScale{1, 1, 1};
    engine::Ref<engine::GameObject> DangerZoneAlert;
    engine::Ref<engine::CircleCollider2D> MyCollider;

    void BeginPlay();
    // The circle's radius times the node's horizontal scale.
    float CurrentRadius() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& Other) override;
    void OnTriggerExit2D(engine::Collider2D& Other) override;

private:
    void ShowAlert(bool bShow);
    bool bBegun = false;
};

} // namespace Orb
