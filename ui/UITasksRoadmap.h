#pragma once
// The task reward road inside the tasks panel: one dot per level with its threshold, its prize and a
// bar, a pointer under the current dot, and a claim button on reached levels whose prize is not yet
// claimed. A claim grants the prize (a resource flies into the lobby's resource bar, a box is opened)
// and, after the last level, starts the road again. The road is wider than the panel and scrolls
// sideways; the last level's dot stands apart at the far end. After a task is claimed the road follows
// its new points: passed dots fill one after another, the pointer moves on, and the dot that stays
// current fills to its new share with a punch.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/ScreenLayout.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
} // namespace engine

namespace Orb {

class UITaskRoadDot : public engine::Component {
public:
    int LevelIndex = 0;
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> Required;
    engine::Ref<engine::Image> PrizeIcon;
    engine::Ref<engine::Text> PrizeAmount;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::GameObject> ClaimedMark;
};

class UITasksRoadmap : public engine::Component {
public:
    // Where the last level's dot stands in the scrolling content (its bottom centre, from the
    // content's lower-left corner).
    static constexpr engine::Vec2 LastDotAt{1574, 50};
    // Under the current dot's centre.
    static constexpr engine::Vec2 PointerOffset{0, -128};
    static constexpr float PassSeconds = 0.3f;
    static constexpr float FillDelay = 0.5f;
    static constexpr float FillSeconds = 1.f;
    static constexpr float PunchStrength = 0.05f;
    static constexpr float PunchSeconds = 0.3f;

    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Image> Pointer;
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<engine::GameObject> Content;
    std::vector<engine::Ref<UITaskRoadDot>> Dots;

    // Re-reads the road at once: bars, pointer, claim buttons, the points text.
    void Refresh();
    // The same, animated from what is shown now (after points were added); a road that went back
    // (it started again) is redrawn at once.
    void Follow();
    // The dot the pointer stands under (-1 without a road).
    int ShownCurrent() const { return shownCurrent_; }
    // The dot of the road's current level now.
    UITaskRoadDot* CurrentDot() const;
    // Claims the level's prize through the task master; false when it could not be claimed.
    bool OnClaim(int LevelIndex);

    static UITasksRoadmap* Build(engine::GameObject* Parent);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();

    // The road's own size in reference units.
    static engine::Vec2 Size();

private:
    struct DotState {
        float Fill = 0;
        bool bCurrent = false;
    };
    void BuildDots();
    DotState StateOf(int LevelIndex) const;
    int CurrentIndex() const;
    void PlacePointer(int LevelIndex);
    void RefreshButtons();
    // Scrolls so the first dot with a prize to claim (else the current one) is in view.
    void ScrollToFocus(float Seconds);
    void KillTweens();

    std::vector<engine::Connection> clicks_;
    std::vector<engine::Tween> tweens_;
    int shownCurrent_ = -1;
    int shownAmount_ = 0;
};

} // namespace Orb
