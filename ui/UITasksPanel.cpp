/*
 * Builds the tasks window and keeps it in step with the task master. Build makes the widgets, then
 * Init subscribes to the master's two events, shows the panel and starts a countdown that ticks
 * once a second. Both events and both ends of an ad lead to RefreshRows, which rebuilds the rows
 * if the set of tasks changed, redraws and orders them, slides in the new ones and lets the road
 * follow. OnCloseClick sets bClosed, after which the timer and the redraws do nothing. A separate
 * badge component listens to the same events from the lobby's object.
 */
#include "ui/UITasksPanel.h"

#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "meta/EvoTaskMaster.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/BottomButtons.h"
#include "ui/ResVFX.h"
#include "ui/ScreenLayout.h"
#include "ui/UILobby.h"
#include "ui/UITasksRoadmap.h"
#include "ui/UiFade.h"

#include <algorithm>

namespace Orb {

namespace {

using engine::Color;
using engine::Vec2;
using Lumo::FTask;

// A widget by its centre and size, in reference units from the parent's lower-left corner.
struct Spot {
    Vec2 Centre;
    Vec2 Size;
};

// The pointer is unnamed and never read; its type alone selects this overload.
constexpr auto JsonFieldsOf(const Spot*) {
    using namespace ScreenLayout;
    return Lumo::JsonFields::Record("Spot", Size("Centre", &Spot::Centre), Size("Size", &Spot::Size));
}

// Default places in the window's own units, y up. Road spans 1197 to 1527 and Rows 95 to 1175, so
// a change to one has to leave room for the other.
struct TasksLayout {
    Vec2 Window{1000, 1760};
    Spot Title{{490, 1690}, {780, 90}};
    float TitleFont = 52;
    Spot Close{{935, 1695}, {90, 90}};
    Spot Update{{500, 1585}, {900, 100}};
    float UpdateFont = 32;
    Spot Road{{500, 1362}, {960, 330}};
    // The scrolling list: five rows fit, more scroll.
    Spot Rows{{500, 635}, {960, 1080}};
    // The distance from one row's top to the next.
    float RowStep = 205;
    float ScrollTopSeconds = 0.1f;
    Color Dim{0.02f, 0.03f, 0.08f, 0.85f};
    Color WindowColor{0.13f, 0.15f, 0.24f, 1};
};
constexpr auto JsonFieldsOf(const TasksLayout*) {
    using namespace ScreenLayout;
    using L = TasksLayout;
    return Lumo::JsonFields::Record(
        "Tasks", Size("Window", &L::Window), Field("Title", &L::Title), Font("TitleFont", &L::TitleFont),
        Field("Close", &L::Close), Field("Update", &L::Update), Font("UpdateFont", &L::UpdateFont),
        Field("Road", &L::Road), Field("Rows", &L::Rows), Size("RowStep", &L::RowStep),
        Seconds("ScrollTopSeconds", &L::ScrollTopSeconds), Colour("Dim", &L::Dim),
        Colour("WindowColor", &L::WindowColor));
}
constexpr const char* kScreen = "Tasks";
const TasksLayout& Lay() {
    return ScreenLayout::Get<TasksLayout>(kScreen);
}

engine::RectTransform* PlaceAt(engine::GameObject* G, const Spot& S, Vec2 ParentSize) {
    auto* R = G->GetComponent<engine::RectTransform>();
    // Turns the centre into an anchor fraction: Close at (935, 1695) in a window of 1000 by 1760
    // becomes about (0.935, 0.963). ParentSize must not be zero in either axis.
    R->Place({S.Centre.x / ParentSize.x, S.Centre.y / ParentSize.y}, S.Size);
    R->pivot = {0.5f, 0.5f};
    return R;
}

// Lower ranks stand higher in the list. NEW and IDLE both fall to the default, so a task that
// SlideInNew marks as seen keeps its place.
int SortRank(FTask::EState S) {
    switch (S) {
    case FTask::EState::COMPLETE:
        return 0;
    case FTask::EState::REWARD_CLAIMED:
        return 2;
    default:
        return 1;
    }
}

EVO::EvoTaskMaster* Master() {
    return EVO::EvoTaskMaster::Current();
}

} // namespace

ScreenLayout::Entry UITasksPanel::LayoutFile() {
    return ScreenLayout::EntryOf<TasksLayout>(kScreen);
}

// Makes an empty shell: it adds no rows and subscribes to nothing, so Init has to follow.
UITasksPanel* UITasksPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const TasksLayout& L = Lay();
    GameObject* Root = CreateUiObject("UITasksPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<UITasksPanel>();
    CreateImage("Dim", Root, L.Dim);
    Image* Window = CreateImage("Window", Root, L.WindowColor);
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.Window);
    GameObject* W = &Window->gameObject();

    Text* Title = CreateText("Title", W, Lumo::Locale::GetText("SID_TASKS"), L.TitleFont);
    Title->bold = true;
    PlaceAt(&Title->gameObject(), L.Title, L.Window);
    Button* Close = CreateButton("CloseButton", W, "X", {0.5f, 0.5f}, L.Close.Size);
    PlaceAt(&Close->gameObject(), L.Close, L.Window);
    Close->answersBack = true;
    Panel->CloseButton = MakeRef(Close);
    Text* Update = CreateText("UpdateIn", W, "", L.UpdateFont);
    PlaceAt(&Update->gameObject(), L.Update, L.Window);
    Panel->UpdateLabel = MakeRef(Update);

    UITasksRoadmap* Road = UITasksRoadmap::Build(W);
    PlaceAt(&Road->gameObject(), L.Road, L.Window);
    Panel->Road = MakeRef(Road);

    GameObject* Rows = CreateUiObject("TaskRows", W);
    PlaceAt(Rows, L.Rows, L.Window);
    Rows->AddComponent<RectMask2D>();
    auto* Scroll = Rows->AddComponent<ScrollRect>();
    Scroll->vertical = true;
    GameObject* Content = CreateUiObject("Content", Rows);
    auto* ContentRect = Content->GetComponent<RectTransform>();
    // Pinned by its top left corner, the content grows downwards. OrderRows relies on this when it
    // gives rows negative offsets, and it also replaces the zero height set below.
    ContentRect->anchorMin = ContentRect->anchorMax = ContentRect->pivot = {0, 1};
    ContentRect->sizeDelta = {L.Rows.Size.x, 0};
    Scroll->content = MakeRef(ContentRect);
    Panel->Rows = MakeRef(Rows);
    Panel->Scroll = MakeRef(Scroll);
    Panel->Content = MakeRef(ContentRect);
    return Panel;
}

void UITasksPanel::Init() {
    const auto Self = SelfRef<UITasksPanel>();
    if (CloseButton) {
        clicks_.push_back(CloseButton->onClick.Add([Self] {
            if (Self) {
                Self->OnCloseClick();
            }
        }));
    }
    if (EVO::EvoTaskMaster* M = Master()) {
        // These two handlers hold a plain this, so OnCloseClick and OnDestroy both disconnect
        // them.
        progress_ = M->EventTaskProgress.Add([this](const FTask&) { RefreshRows(); });
        changed_ = M->EventTasksChanged.Add([this] { RefreshRows(); });
    }
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    BuildRows();
    RefreshRows();
    // Fills the label at once, because CountDown waits a full second before its first refresh.
    RefreshTimer();
    StartRoutine(CountDown());
    // Opened at the top of the list.
    if (Scroll) {
        const auto S = Scroll;
        if (Lumo::HasTweenRunner(engine())) {
            // Vertical position 1 is the top of the list. The lambdas check the scroll view on
            // each use, since it may be gone while the tween is still alive.
            scrollTop_ = engine::tween::To([S] { return S ? S->NormalizedPosition().y : 1.f; },
                                           [S](const float& Y) {
                                               if (S) {
                                                   S->SetNormalizedPosition({0, Y});
                                               }
                                           },
                                           1.f, Lay().ScrollTopSeconds, engine::TweenTarget(S))
                             .SetUnscaled();
        } else {
            S->SetNormalizedPosition({0, 1});
        }
    }
}

engine::Routine UITasksPanel::CountDown() {
    while (!bClosed) {
        // Waits in real time, so a changed or stopped game time scale does not hold the countdown
        // back.
        co_await engine::WaitForSecondsRealtime(1.0);
        RefreshTimer();
    }
}

void UITasksPanel::RefreshTimer() {
    EVO::EvoTaskMaster* M = Master();
    if (!M || bClosed) {
        return;
    }
    const int Left = M->SecondsToNextDay();
    if (UpdateLabel) {
        UpdateLabel->text =
            Lumo::Locale::GetText("SID_UPDATE_IN") + "\n" + Lumo::TimerFormat::ShortTime(Left);
    }
    // When the day runs out the panel closes by the same path as a click; bClosed then ends the
    // CountDown loop.
    if (Left <= 0) {
        OnCloseClick();
    }
}

// Searches by TaskIndex because OrderRows reorders Views, so a position in the vector says nothing
// about the task. Null means the task has no live row.
UITaskView* UITasksPanel::ViewOf(int TaskIndex) const {
    for (const auto& View : Views) {
        if (View && View->TaskIndex == TaskIndex) {
            return View.Get();
        }
    }
    return nullptr;
}

// Discards the old rows before it looks for the master, so without one the list ends up empty. The
// new rows come in save order and undrawn; RefreshRows draws and places them.
void UITasksPanel::BuildRows() {
    for (const auto& View : Views) {
        if (View) {
            engine::GameObject::Destroy(&View->gameObject());
        }
    }
    Views.clear();
    EVO::EvoTaskMaster* M = Master();
    if (!M || !Content) {
        return;
    }
    const auto Self = SelfRef<UITasksPanel>();
    for (const FTask& T : M->SaveData.Data) {
        UITaskView* View = UITaskView::Build(&Content->gameObject(), T.Index);
        // Rows call back through a reference that is checked first, so a late click on a panel
        // that is gone does nothing.
        View->OnCollect = [Self](int Index) {
            if (Self) {
                Self->OnCollect(Index);
            }
        };
        View->OnRefresh = [Self](int Index) {
            if (Self) {
                Self->OnRefresh(Index);
            }
        };
        Views.push_back(engine::MakeRef(View));
    }
}

// Sorts Views itself, then sets offsets from the new positions. States IDLE, REWARD_CLAIMED,
// COMPLETE, NEW come out as COMPLETE, IDLE, NEW, REWARD_CLAIMED, at 0, -205, -410 and -615. The
// stable sort keeps equal ranks in the order they already had, so rows don't swap without cause. A
// row without a task ranks last, at 3.
void UITasksPanel::OrderRows() {
    EVO::EvoTaskMaster* M = Master();
    auto Rank = [M](const engine::Ref<UITaskView>& V) {
        const FTask* T = M && V ? M->SaveData.Get(V->TaskIndex) : nullptr;
        return T ? SortRank(T->State) : 3;
    };
    std::stable_sort(Views.begin(), Views.end(),
                     [&Rank](const auto& A, const auto& B) { return Rank(A) < Rank(B); });
    for (size_t i = 0; i < Views.size(); ++i) {
        if (Views[i]) {
            Views[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {
                0, -Lay().RowStep * static_cast<float>(i)};
        }
    }
    if (Content) {
        // The last row adds its own height and not a whole step, so no gap is left below it: three
        // rows give 410 plus one row's height.
        const float Height =
            Views.empty() ? 0.f
                          : Lay().RowStep * static_cast<float>(Views.size() - 1) + UITaskView::RowSize().y;
        Content->sizeDelta = {Lay().Rows.Size.x, Height};
    }
}

void UITasksPanel::RefreshRows() {
    if (bClosed) {
        return;
    }
    EVO::EvoTaskMaster* M = Master();
    if (!M) {
        return;
    }
    // A task that has no row yet (or a row whose task is gone) means the set changed: new rows.
    bool bSameSet = Views.size() == M->SaveData.Data.size();
    for (const FTask& T : M->SaveData.Data) {
        // Equal counts are not enough: a swapped task leaves the count alone but brings an index
        // that no row has.
        bSameSet = bSameSet && ViewOf(T.Index) != nullptr;
    }
    if (!bSameSet) {
        BuildRows();
    }
    for (const auto& View : Views) {
        if (const FTask* T = View ? M->SaveData.Get(View->TaskIndex) : nullptr) {
            View->Refresh(*T, bAdRunning);
        }
    }
    // Ordering comes before the slides, because SlideInNew staggers its delays in the order of
    // Views, which is then the order on screen.
    OrderRows();
    SlideInNew();
    if (Road) {
        Road->Follow();
    }
}

void UITasksPanel::SlideInNew() {
    EVO::EvoTaskMaster* M = Master();
    int Sliding = 0;
    for (const auto& View : Views) {
        FTask* T = View && M ? M->SaveData.Get(View->TaskIndex) : nullptr;
        if (T && T->State == FTask::EState::NEW) {
            // Shown now: the task is seen.
            T->State = FTask::EState::IDLE;
            View->SlideIn(Delay * static_cast<float>(Sliding++));
        }
    }
}

void UITasksPanel::OnCollect(int TaskIndex) {
    EVO::EvoTaskMaster* M = Master();
    if (!M) {
        return;
    }
    // The points fly to the dot that was current before they count.
    UITaskRoadDot* Dot = Road ? Road->CurrentDot() : nullptr;
    const UITaskView* View = ViewOf(TaskIndex);
    const std::optional<Lumo::Item> Reward = M->ClaimReward(TaskIndex); // its event redraws rows and road
    // The claim has already gone through if Reward is set; leaving here skips just the flying
    // points.
    if (!Reward || !Dot || !View || !View->RewardIcon || !Lobby) {
        return;
    }
    engine::GameObject* Layer = Lobby->FlyLayer ? Lobby->FlyLayer.Get() : &Lobby->gameObject();
    if (const std::optional<Vec2> At = ResVFX::LayerPointOf(*Layer, &View->RewardIcon->gameObject())) {
        // A copy is relabelled as task points for the flight, so it keeps the reward's other
        // values, such as the amount.
        Lumo::Item Points = *Reward;
        Points.Type = std::string(Lumo::ItemType::Resource);
        Points.UID = std::string(Lumo::ItemUID::TASK_POINTS);
        Lobby->SetResVFXForItem(*At, Points, &Dot->gameObject());
    }
}

void UITasksPanel::OnRefresh(int TaskIndex) {
    EVO::EvoTaskMaster* M = Master();
    if (!M || bAdRunning) {
        return;
    }
    if (!RewardedAds().IsLoaded()) {
        if (OnNoAds) {
            OnNoAds();
        }
        return;
    }
    // Set before the redraw, so that the rows draw their refresh buttons locked. It also turns
    // away a second request until the callback clears it.
    bAdRunning = true;
    RefreshRows();
    const auto Self = SelfRef<UITasksPanel>();
    M->ReplaceTaskByAd(TaskIndex, [Self](ERewardedAdResult Result, bool) {
        UITasksPanel* P = Self.Get();
        if (!P) {
            return;
        }
        // Cleared for any result and before RefreshRows, or the buttons would stay locked. If the
        // panel was closed meanwhile but still exists, RefreshRows returns on bClosed.
        P->bAdRunning = false;
        if (Result == ERewardedAdResult::FAILED && P->OnNoAds) {
            P->OnNoAds();
        }
        P->RefreshRows();
    });
}

void UITasksPanel::OnCloseClick() {
    if (bClosed) {
        return;
    }
    // Set first, so that a call arriving during the steps below returns at once.
    bClosed = true;
    progress_.Disconnect();
    changed_.Disconnect();
    Close();
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

// Repeats the disconnects for a panel destroyed without passing through OnCloseClick, and stops
// the opening scroll.
void UITasksPanel::OnDestroy() {
    progress_.Disconnect();
    changed_.Disconnect();
    clicks_.clear();
    scrollTop_.Kill();
}

// A lobby without its bottom bar gets neither the entry nor the badge.
void UITasksPanel::AddLobbyEntry(UILobby& Lobby) {
    if (!Lobby.BottomButtons) {
        return;
    }
    const auto LobbyRef = Lobby.SelfRef<UILobby>();
    Lobby.BottomButtons->AddEntry(EntryName, "art/lobby/Tasks.svg", "SID_LOBBY_TASKS", [LobbyRef] {
        if (LobbyRef) {
            LobbyRef->ShowTasksPanel();
        }
    });
    // The badge sits on the lobby's object, so it goes on counting while no panel is open.
    auto* Badge = Lobby.gameObject().AddComponent<UITasksBadge>();
    Badge->Lobby = LobbyRef;
}

void UITasksBadge::Start() {
    if (EVO::EvoTaskMaster* M = Master()) {
        progress_ = M->EventTaskProgress.Add([this](const FTask&) { Refresh(); });
        changed_ = M->EventTasksChanged.Add([this] { Refresh(); });
    }
    // Shows the first count without waiting for an event.
    Refresh();
}

void UITasksBadge::Refresh() {
    EVO::EvoTaskMaster* M = Master();
    if (Lobby && Lobby->BottomButtons) {
        Lobby->BottomButtons->SetBadge(UITasksPanel::EntryName, M ? M->CompleteTasksCount() : 0);
    }
}

} // namespace Orb
