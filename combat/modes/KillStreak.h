#pragma once
// The kill-streak banner: after a credited kill, a streak of two or more puts a line in the kill feed,
// and the user's own streak also pops a banner in the middle of the screen with its voice.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace Orb {

struct CombatState;
class UICombatEvents;

class KillStreak : public engine::Component {
public:
    // Scale from 0.2 to 1 along the first; alpha along the second (in, hold, out) over Duration.
    engine::AnimationCurve ScaleAnimation;
    engine::AnimationCurve MoveAnimation;
    float Duration = 2;
    engine::Ref<engine::Text> ExclamationText;
    engine::Ref<engine::CanvasGroup> Group;
    // Index = streak - 2, clamped.
    std::vector<engine::Color> StreakColors;
    std::vector<std::string> ExclamationsSounds;
    // Where the streak lines go.
    engine::Ref<UICombatEvents> Feed;

    KillStreak();

    void TrySetNewStreak(const CombatState& State, int KillerID);

    // The banner in the centre at 0.70 of the screen, hidden.
    static KillStreak* Create(engine::GameObject* Parent);

private:
    void ShowBanner(const std::string& Text, engine::Color Color);
};

} // namespace Orb
