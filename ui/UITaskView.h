#pragma once
// One row of the tasks panel: the difficulty stripe, the task's text, its bar "a/b" (or "COMPLETED"),
// the task points it pays and its button (COLLECT on a complete task, with a pulsing hint; NEW TASK on a
// claimed one). The row is built once and redrawn in place from its task; its body slides in from the
// left when the task is new.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Lumo {
struct FTask;
}

namespace Orb {

class UITaskView : public engine::Component {
public:
    // Where a new task's body starts its slide, and how long the slide takes.
    static constexpr float SlideFromX = -1966.f;
    static constexpr float SlideSeconds = 0.3f;

    int TaskIndex = 0;
    engine::Ref<engine::RectTransform> Body;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Stripe;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> BarText;
    // Shown only in the states that use them.
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Button> RefreshButton;

    std::function<void(int TaskIndex)> OnCollect;
    std::function<void(int TaskIndex)> OnRefresh;

    // A row under Parent, anchored at the parent's top centre; the panel sets its height offset.
    static UITaskView* Build(engine::GameObject* Parent, int TaskIndex);
    // The row's size in reference units.
    static engine::Vec2 RowSize();

    // Redraws the row from its task; bAdRunning keeps the refresh button locked while an ad plays.
    void Refresh(const Lumo::FTask& Task, bool bAdRunning);
    // Slides the body in from the left after Delay seconds.
    void SlideIn(float Delay);
    bool IsSliding() const { return slide_.IsActive(); }
    // The body's horizontal offset (0 once it has slid in).
    float BodyX() const;

protected:
    void OnDestroy() override;

private:
    engine::Tween slide_;
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
