#pragma once
// The daily tasks screen, opened from the lobby's entry bar: the time left until tomorrow's tasks,
// the reward road, and one row per task (complete tasks first, claimed ones last). A complete task is
// collected for road points; a claimed one can be swapped for a new task after a rewarded ad
// ("refresh_task"). The panel follows every change of the task master while it is open and closes at
// midnight UTC, when the next start brings a new set.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/Panel.h"
#include "ui/ScreenLayout.h"
#include "ui/UITaskView.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace Orb {

class UILobby;
class UITasksRoadmap;

class UITasksPanel : public Lumo::Panel {
public:
    static constexpr const char* EntryName = "Tasks";

    engine::Ref<engine::Text> UpdateLabel;
    // The rows scroll inside Rows; Content holds them.
    engine::Ref<engine::GameObject> Rows;
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<UITasksRoadmap> Road;
    engine::Ref<engine::Button> CloseButton;
    // In the order shown: complete tasks first, claimed ones last.
    std::vector<engine::Ref<UITaskView>> Views;
    // Seconds between the starts of two new rows' slides.
    float Delay = 0.08f;
    // Where the points of a collected task fly (the lobby's flying layer).
    engine::Ref<UILobby> Lobby;
    // No ad could be shown (the lobby says so).
    std::function<void()> OnNoAds;

    void Init();
    // Redraws every row in place and puts them in order; rebuilds them when the set changed.
    void RefreshRows();
    void RefreshTimer();
    void OnCollect(int TaskIndex);
    void OnRefresh(int TaskIndex);
    void OnCloseClick();
    bool IsAdRunning() const { return bAdRunning; }

    static UITasksPanel* Build(engine::GameObject* Parent);
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
    // The lobby's entry button, with the count of tasks ready to collect as its badge.
    static void AddLobbyEntry(UILobby& Lobby);

protected:
    void OnDestroy() override;

private:
    engine::Routine CountDown();
    void BuildRows();
    void OrderRows();
    // Slides in the rows of tasks not seen yet, and marks them seen.
    void SlideInNew();
    UITaskView* ViewOf(int TaskIndex) const;

    bool bClosed = false;
    bool bAdRunning = false;
    engine::Connection progress_;
    engine::Connection changed_;
    std::vector<engine::Connection> clicks_;
    engine::Tween scrollTop_;
};

// Keeps the lobby entry's badge at the number of tasks ready to collect.
class UITasksBadge : public engine::Component {
public:
    engine::Ref<UILobby> Lobby;
    void Refresh();

protected:
    void Start() override;

private:
    engine::Connection progress_;
    engine::Connection changed_;
};

} // namespace Orb
