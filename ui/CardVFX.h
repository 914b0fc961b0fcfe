#pragma once
// A won form card flying into the form inventory's button: it spins, grows and rises a little, then
// curves into the button while shrinking away.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Orb {

class CardVFX : public engine::Component {
public:
    static constexpr float CardSize = 200.f;
    static constexpr float GrowScale = 1.5f;
    static constexpr float EndScale = 0.05f;
    static constexpr float RiseDelay = 0.08f;
    static constexpr engine::Vec2 RiseRange{-50, 150};
    static constexpr float CurveLift = 150.f;

    float Duration = 0.5f;
    float DurationStart = 0.3f;
    engine::Ref<engine::GameObject> Destination;

    // From Start (a point of the parent layer, y up) with the card's picture; removes itself on landing.
    void Init(engine::Vec2 Start, const std::string& Sprite, engine::GameObject* InDestination);
    bool IsFlying() const { return bFlying; }

protected:
    void Update() override;

private:
    engine::Vec2 start_;
    float rise_ = 0;
    float spinPerDuration_ = 0;
    float t_ = 0;
    bool bFlying = false;
};

} // namespace Orb
