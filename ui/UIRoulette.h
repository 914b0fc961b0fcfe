#pragma once
// A skill card's slot-machine strip: icons scroll past a window a few times fast, then the strip
// lands on the cell that holds the offered skill, with one of a few easings (or a small bounce).

#include "engine/core/Random.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Orb {

class UIRoulette : public engine::Component {
public:
    // Height of one strip cell, reference pixels.
    static constexpr float ONE_SIZE = 200;

    // The strip; its anchored y is the scroll.
    engine::Ref<engine::RectTransform> RT;
    std::vector<engine::Ease> RotationEases{engine::Ease::OutBack, engine::Ease::OutQuad,
                                            engine::Ease::OutCubic};
    float FastSpinTime = 0.5f;
    float SpinTimeSec = 0.5f;
    int FastSpinSets = 1;
    std::function<void()> OnSpinCompleteCallback;
    float StartPos = 1000;
    // The cell the strip lands on.
    int FinishIndex = 1;
    // Fast sets done in the current spin.
    int FastSpinSet = 0;

    // Starts a spin from the top; OnComplete runs when the strip has landed.
    void Spin(std::function<void()> OnComplete);
    // Stops a running spin where it is; its callback does not run.
    void Stop();
    bool IsSpinning() const { return bSpinning; }
    float LandingY() const { return ONE_SIZE * static_cast<float>(FinishIndex); }

protected:
    void OnDestroy() override;

private:
    void FastSpin();
    void FinalSpin();
    void Land();
    void SetY(float Y);
    float GetY() const;

    bool bSpinning = false;
    // Looks only: its own generator, so a card's spin never moves the battle's draws.
    engine::Random LookRandom{0x5317};
};

} // namespace Orb
