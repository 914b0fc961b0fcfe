#pragma once
// The daily tasks screen, opened from the lobby's entry bar: the time left until tomorrow's tasks,
// the reward road, and one row per task (complete tasks first, claimed ones last). A complete task is
// collected for road points; a claimed one can be swapped for a new task after a rewarded ad
// ("refresh_task"). The panel follows every change of the task master while it is open and closes at
// midnight UTC, when the next start brings a new set.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UILobby;
class UITasksRoadmap;

class UITaskView : public engine::Component {
public:
    int TaskIndex = 0;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> BarText;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Button> RefreshButton;
};

class UITasksPanel : public Lumo::Panel {
public:
    static constexpr const char* EntryName = "Tasks";

    engine::Ref<engine::Text> UpdateLabel;
    engine::Ref<engine::GameObject> Rows;
    engine::Ref<UITasksRoadmap> Road;
    engine::Ref<engine::Button> CloseButton;
    std::vector<engine::Ref<UITaskView>> Views;
    // No ad could be shown (the lobby says so).
    std::function<void()> OnNoAds;

    void Init();
    void RefreshRows();
    void RefreshTimer();
    void OnCollect(int TaskIndex);
    void OnRefresh(int TaskIndex);
    void OnCloseClick();
    bool IsAdRunning() const { return bAdRunning; }

    static UITasksPanel* Build(engine::GameObject* Parent);
    // The lobby's entry button, with the count of tasks ready to collect as its badge.
    static void AddLobbyEntry(UILobby& Lobby);

protected:
    void OnDestroy() override;

private:
    engine::Routine CountDown();
    UITaskView* BuildRow(int Position, int TaskIndex);

    bool bClosed = false;
    bool bAdRunning = false;
    engine::Connection progress_;
    engine::Connection changed_;
    std::vector<engine::Connection> clicks_;
    // The rows' buttons, dropped with the rows at each redraw.
    std::vector<engine::Connection> rowClicks_;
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
