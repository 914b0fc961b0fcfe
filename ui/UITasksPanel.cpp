#include "ui/UITasksPanel.h"

#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "meta/EvoTaskMaster.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/BottomButtons.h"
#include "ui/UILobby.h"
#include "ui/UITasksRoadmap.h"

#include <algorithm>
#include <array>
#include <cctype>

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

struct TasksLayout {
    Vec2 Window{1000, 1760};
    Spot Title{{490, 1690}, {780, 90}};
    float TitleFont = 52;
    Spot Close{{935, 1695}, {90, 90}};
    Spot Update{{500, 1585}, {900, 100}};
    float UpdateFont = 32;
    Spot Road{{500, 1365}, {960, 300}};
    Spot Rows{{500, 640}, {960, 1100}};
    // One row, and the distance from one row's top to the next.
    Vec2 Row{960, 185};
    float RowStep = 205;
    Spot Stripe{{7, 92.5f}, {14, 185}};
    Spot RowTitle{{368, 130}, {640, 84}};
    float RowTitleFont = 30;
    Spot BarBack{{273, 50}, {470, 44}};
    float BarFont = 26;
    Spot RewardIcon{{545, 50}, {52, 52}};
    Spot RewardText{{633, 50}, {110, 52}};
    float RewardFont = 32;
    Spot Button{{815, 92.5f}, {230, 110}};
    float ButtonFont = 26;
    Color Dim{0.02f, 0.03f, 0.08f, 0.85f};
    Color WindowColor{0.13f, 0.15f, 0.24f, 1};
    Color BarBackColor{0.08f, 0.09f, 0.15f, 1};
    Color CollectColor{0.3f, 0.8f, 0.4f, 1};
    Color RefreshColor{0.3f, 0.62f, 1.f, 1};
    // By difficulty: easy, medium, hard, very hard.
    std::array<Color, 4> DiffColors{
        {{0.35f, 0.82f, 0.42f, 1}, {0.3f, 0.62f, 1.f, 1}, {1.f, 0.62f, 0.2f, 1}, {0.95f, 0.3f, 0.32f, 1}}};
    // By state: disabled, new, idle, complete, claimed.
    std::array<Color, 5> BackColors{{{0.16f, 0.18f, 0.28f, 1},
                                     {0.16f, 0.18f, 0.28f, 1},
                                     {0.16f, 0.18f, 0.28f, 1},
                                     {0.17f, 0.3f, 0.21f, 1},
                                     {0.11f, 0.12f, 0.18f, 1}}};
    // The bar: in progress, -, -, claimed.
    std::array<Color, 4> SliderColors{
        {{0.16f, 0.45f, 0.8f, 1}, {0.16f, 0.45f, 0.8f, 1}, {0.2f, 0.6f, 0.3f, 1}, {0.3f, 0.33f, 0.42f, 1}}};
};
constexpr TasksLayout kTasks{};

engine::RectTransform* PlaceAt(engine::GameObject* G, const Spot& S, Vec2 ParentSize) {
    auto* R = G->GetComponent<engine::RectTransform>();
    R->Place({S.Centre.x / ParentSize.x, S.Centre.y / ParentSize.y}, S.Size);
    R->pivot = {0.5f, 0.5f};
    return R;
}

void SetLabel(engine::Button* B, const std::string& Text, float Font) {
    if (engine::GameObject* Label = B->gameObject().transform().Find("Label")) {
        auto* T = Label->GetComponent<engine::Text>();
        T->text = Text;
        T->fontSize = Font;
        T->bold = true;
    }
}

// Upper case for the Latin and Cyrillic letters of the tables (UTF-8).
std::string Upper(const std::string& Text) {
    std::string Out;
    for (size_t i = 0; i < Text.size(); ++i) {
        const unsigned char C = static_cast<unsigned char>(Text[i]);
        if (C < 0x80) {
            Out += static_cast<char>(std::toupper(C));
            continue;
        }
        if (i + 1 < Text.size()) {
            const unsigned char N = static_cast<unsigned char>(Text[i + 1]);
            if (C == 0xD0 && N >= 0xB0 && N <= 0xBF) { // а..п
                Out += static_cast<char>(0xD0);
                Out += static_cast<char>(N - 0x20);
                ++i;
                continue;
            }
            if (C == 0xD1 && N >= 0x80 && N <= 0x8F) { // р..я
                Out += static_cast<char>(0xD0);
                Out += static_cast<char>(N + 0x20);
                ++i;
                continue;
            }
            if (C == 0xD1 && N == 0x91) { // ё
                Out += static_cast<char>(0xD0);
                Out += static_cast<char>(0x81);
                ++i;
                continue;
            }
        }
        Out += static_cast<char>(C);
    }
    return Out;
}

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

UITasksPanel* UITasksPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UITasksPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<UITasksPanel>();
    CreateImage("Dim", Root, kTasks.Dim);
    Image* Window = CreateImage("Window", Root, kTasks.WindowColor);
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kTasks.Window);
    GameObject* W = &Window->gameObject();

    Text* Title = CreateText("Title", W, Lumo::Locale::GetText("SID_TASKS"), kTasks.TitleFont);
    Title->bold = true;
    PlaceAt(&Title->gameObject(), kTasks.Title, kTasks.Window);
    Button* Close = CreateButton("CloseButton", W, "X", {0.5f, 0.5f}, kTasks.Close.Size);
    PlaceAt(&Close->gameObject(), kTasks.Close, kTasks.Window);
    Close->answersBack = true;
    Panel->CloseButton = MakeRef(Close);
    Text* Update = CreateText("UpdateIn", W, "", kTasks.UpdateFont);
    PlaceAt(&Update->gameObject(), kTasks.Update, kTasks.Window);
    Panel->UpdateLabel = MakeRef(Update);

    UITasksRoadmap* Road = UITasksRoadmap::Build(W);
    PlaceAt(&Road->gameObject(), kTasks.Road, kTasks.Window);
    Panel->Road = MakeRef(Road);

    GameObject* Rows = CreateUiObject("TaskRows", W);
    PlaceAt(Rows, kTasks.Rows, kTasks.Window);
    Panel->Rows = MakeRef(Rows);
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
        progress_ = M->EventTaskProgress.Add([this](const FTask&) { RefreshRows(); });
        changed_ = M->EventTasksChanged.Add([this] { RefreshRows(); });
        // Shown now: the new tasks are seen.
        for (FTask& T : M->SaveData.Data) {
            if (T.State == FTask::EState::NEW) {
                T.State = FTask::EState::IDLE;
            }
        }
    }
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    RefreshRows();
    RefreshTimer();
    StartRoutine(CountDown());
}

engine::Routine UITasksPanel::CountDown() {
    while (!bClosed) {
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
    if (Left <= 0) {
        OnCloseClick();
    }
}

void UITasksPanel::RefreshRows() {
    if (bClosed) {
        return;
    }
    for (const auto& View : Views) {
        if (View) {
            engine::GameObject::Destroy(&View->gameObject());
        }
    }
    Views.clear();
    rowClicks_.clear();
    EVO::EvoTaskMaster* M = Master();
    if (!M) {
        return;
    }
    std::vector<const FTask*> Ordered;
    for (const FTask& T : M->SaveData.Data) {
        Ordered.push_back(&T);
    }
    std::stable_sort(Ordered.begin(), Ordered.end(),
                     [](const FTask* A, const FTask* B) { return SortRank(A->State) < SortRank(B->State); });
    for (size_t i = 0; i < Ordered.size(); ++i) {
        if (UITaskView* View = BuildRow(static_cast<int>(i), Ordered[i]->Index)) {
            Views.push_back(engine::MakeRef(View));
        }
    }
    if (Road) {
        Road->Refresh();
    }
}

UITaskView* UITasksPanel::BuildRow(int Position, int TaskIndex) {
    using namespace engine;
    EVO::EvoTaskMaster* M = Master();
    const FTask* T = M ? M->SaveData.Get(TaskIndex) : nullptr;
    if (!T || !Rows) {
        return nullptr;
    }
    GameObject* G = CreateUiObject("Task" + std::to_string(TaskIndex), Rows.Get());
    auto* R = G->GetComponent<RectTransform>();
    R->Place({0.5f, 1.f}, kTasks.Row, {0, -kTasks.RowStep * static_cast<float>(Position)});
    auto* View = G->AddComponent<UITaskView>();
    View->TaskIndex = TaskIndex;
    Image* Back = G->AddComponent<Image>();
    Back->color = kTasks.BackColors[static_cast<size_t>(T->State)];
    View->Background = MakeRef(Back);
    Image* Stripe = CreateImage("Difficulty", G, kTasks.DiffColors[static_cast<size_t>(T->Difficulty) % 4]);
    Stripe->raycastTarget = false;
    PlaceAt(&Stripe->gameObject(), kTasks.Stripe, kTasks.Row);

    Text* Title =
        CreateText("Title", G, Upper(Lumo::Locale::GetText("SID_TASK_" + T->UID)), kTasks.RowTitleFont);
    Title->alignment = TextAnchor::MiddleLeft;
    Title->bold = true;
    PlaceAt(&Title->gameObject(), kTasks.RowTitle, kTasks.Row);
    View->Title = MakeRef(Title);

    const bool bClaimed = T->State == FTask::EState::REWARD_CLAIMED;
    Image* BarBack = CreateImage("BarBack", G, kTasks.BarBackColor);
    BarBack->raycastTarget = false;
    PlaceAt(&BarBack->gameObject(), kTasks.BarBack, kTasks.Row);
    Image* Bar = CreateImage("Bar", &BarBack->gameObject(), kTasks.SliderColors[bClaimed ? 3 : 0]);
    Bar->raycastTarget = false;
    Bar->gameObject().GetComponent<RectTransform>()->Stretch();
    const int Goal = std::max(1, T->Progress.MaxAmount);
    Bar->fillAmount =
        bClaimed ? 1.f
                 : std::clamp(static_cast<float>(T->Progress.Amount) / static_cast<float>(Goal), 0.f, 1.f);
    View->Bar = MakeRef(Bar);
    const std::string Count = std::to_string(std::min(T->Progress.Amount, Goal)) + "/" + std::to_string(Goal);
    Text* BarText = CreateText("Progress", &BarBack->gameObject(),
                               bClaimed ? Lumo::Locale::GetText("SID_COMPLETED") : Count, kTasks.BarFont);
    BarText->bold = true;
    BarText->gameObject().GetComponent<RectTransform>()->Stretch();
    View->BarText = MakeRef(BarText);

    Image* Icon = CreateImage("RewardIcon", G);
    Icon->sprite = "art/resources/TASK_POINTS.svg";
    Icon->preserveAspect = true;
    Icon->raycastTarget = false;
    PlaceAt(&Icon->gameObject(), kTasks.RewardIcon, kTasks.Row);
    Text* Reward = CreateText("Reward", G, "+" + std::to_string(T->Reward.Amount), kTasks.RewardFont);
    Reward->alignment = TextAnchor::MiddleLeft;
    Reward->bold = true;
    PlaceAt(&Reward->gameObject(), kTasks.RewardText, kTasks.Row);
    View->RewardText = MakeRef(Reward);

    const auto Self = SelfRef<UITasksPanel>();
    if (bClaimed) {
        Button* Refresh = CreateButton("RefreshButton", G, "", {0.5f, 0.5f}, kTasks.Button.Size);
        PlaceAt(&Refresh->gameObject(), kTasks.Button, kTasks.Row);
        Refresh->gameObject().GetComponent<Image>()->color = kTasks.RefreshColor;
        SetLabel(Refresh, Lumo::Locale::GetText("SID_REFRESH"), kTasks.ButtonFont);
        Refresh->interactable = !bAdRunning;
        rowClicks_.push_back(Refresh->onClick.Add([Self, TaskIndex] {
            if (Self) {
                Self->OnRefresh(TaskIndex);
            }
        }));
        View->RefreshButton = MakeRef(Refresh);
    } else if (T->State == FTask::EState::COMPLETE) {
        // A task in progress has no button: its bar says how far it is.
        Button* Collect = CreateButton("CollectButton", G, "", {0.5f, 0.5f}, kTasks.Button.Size);
        PlaceAt(&Collect->gameObject(), kTasks.Button, kTasks.Row);
        Collect->gameObject().GetComponent<Image>()->color = kTasks.CollectColor;
        SetLabel(Collect, Lumo::Locale::GetText("SID_COLLECT"), kTasks.ButtonFont);
        rowClicks_.push_back(Collect->onClick.Add([Self, TaskIndex] {
            if (Self) {
                Self->OnCollect(TaskIndex);
            }
        }));
        View->CollectButton = MakeRef(Collect);
    }
    return View;
}

void UITasksPanel::OnCollect(int TaskIndex) {
    if (EVO::EvoTaskMaster* M = Master()) {
        M->ClaimReward(TaskIndex); // its progress event redraws the rows and the road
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
    bAdRunning = true;
    RefreshRows();
    const auto Self = SelfRef<UITasksPanel>();
    M->ReplaceTaskByAd(TaskIndex, [Self](ERewardedAdResult Result, bool) {
        UITasksPanel* P = Self.Get();
        if (!P) {
            return;
        }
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
    bClosed = true;
    progress_.Disconnect();
    changed_.Disconnect();
    Close();
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void UITasksPanel::OnDestroy() {
    progress_.Disconnect();
    changed_.Disconnect();
    clicks_.clear();
    rowClicks_.clear();
}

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
    auto* Badge = Lobby.gameObject().AddComponent<UITasksBadge>();
    Badge->Lobby = LobbyRef;
}

void UITasksBadge::Start() {
    if (EVO::EvoTaskMaster* M = Master()) {
        progress_ = M->EventTaskProgress.Add([this](const FTask&) { Refresh(); });
        changed_ = M->EventTasksChanged.Add([this] { Refresh(); });
    }
    Refresh();
}

void UITasksBadge::Refresh() {
    EVO::EvoTaskMaster* M = Master();
    if (Lobby && Lobby->BottomButtons) {
        Lobby->BottomButtons->SetBadge(UITasksPanel::EntryName, M ? M->CompleteTasksCount() : 0);
    }
}

} // namespace Orb
