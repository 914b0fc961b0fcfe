#pragma once
// The task reward road inside the tasks panel: one dot per level with its threshold, its prize and a
// bar, a pointer under the current dot, and a claim button on reached levels whose prize is not yet
// claimed. A claim grants the prize (a resource flies into the lobby's resource bar, a box is opened)
// and, after the last level, starts the road again.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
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
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Image> Pointer;
    std::vector<engine::Ref<UITaskRoadDot>> Dots;

    // Re-reads the road: bars, pointer, claim buttons, the points text.
    void Refresh();
    // Claims the level's prize through the task master; false when it could not be claimed.
    bool OnClaim(int LevelIndex);

    static UITasksRoadmap* Build(engine::GameObject* Parent);

    // The road's own size in reference units.
    static engine::Vec2 Size();

private:
    void BuildDots();
    std::vector<engine::Connection> clicks_;
};

} // namespace Orb
