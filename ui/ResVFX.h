#pragma once
// A reward flying into the lobby's resource bar: up to twelve icons burst out from where the reward
// was shown, then curve into their counter; each landing adds its share to the shown amount, and the
// last one shows the real amount (so the remainder of the split appears at the end).

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Orb {

class UILobbyRess;

class ResVFX : public engine::Component {
public:
    static constexpr int MaxIcons = 12;
    static constexpr float IconDelay = 0.08f;    // between two icons' starts
    static constexpr float BurstSeconds = 0.35f; // first leg: out to a random offset, growing
    static constexpr float FlySeconds = 0.6f;    // second leg: the curve into the counter
    static constexpr float BurstScale = 1.5f;
    static constexpr float LandScale = 0.5f;
    static constexpr float IconSize = 96.f;
    static constexpr engine::Vec2 BurstMin{-250, -200};
    static constexpr engine::Vec2 BurstMax{250, -50};
    static constexpr engine::Vec2 CurveShift{-150, 200};
    static constexpr float TargetLift = 8.f;

    struct Plan {
        int Icons = 0;
        int Delta = 0;
    };
    // How an amount is split: min(amount, 12) icons of amount / icons each; nothing for 0 or less.
    static Plan PlanFor(int Amount);

    engine::Ref<engine::GameObject> Destination;
    engine::Ref<UILobbyRess> Ress;
    Lumo::Item Item;
    int Delta = 0;
    int VFXAmount = 0;
    engine::Ref<engine::Text> DestText;
    bool bDoPunchScale = false;

    // Starts the flight from Start (a point of this object's parent layer, y up) to Destination. An
    // amount below 0 logs "Not correct"; 0 or less flies nothing and the object removes itself.
    void Init(engine::Vec2 Start, const Lumo::Item& InItem, engine::GameObject* InDestination,
              UILobbyRess* InRess);
    int Landed() const { return landed_; }
    int InAir() const { return VFXAmount - landed_; }

    // A point of Layer (y up, reference units) for a point on screen, and for a widget's centre.
    static std::optional<engine::Vec2> LayerPoint(const engine::GameObject& Layer, engine::Vec2 Screen);
    static std::optional<engine::Vec2> LayerPointOf(const engine::GameObject& Layer,
                                                    const engine::GameObject* Widget);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Icon {
        engine::Ref<engine::GameObject> Object;
        engine::Vec2 Burst;
        bool bLanded = false;
    };
    void Land(Icon& I);
    engine::Vec2 Target() const;

    std::vector<Icon> icons_;
    engine::Vec2 start_;
    float t_ = 0;
    int landed_ = 0;
    bool bFlying = false;
};

} // namespace Orb
