/*
 * Builds one task row and keeps it in step with its task. Build creates the widgets once from the
 * kRow layout and stores references to them; Refresh later changes only their colours, texts, bar
 * fill and button visibility. Clicks go out through OnCollect and OnRefresh with the row's
 * TaskIndex, and the row changes no task itself. SlideIn moves only the inner body, so the outer
 * row can stay where the list put it.
 */
#include "ui/UITaskView.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "meta/FTask.h"
#include "services/Locale.h"
#include "ui/AttentionAnimator.h"
#include "ui/UiFade.h"
#include "ui/UiText.h"

#include <algorithm>
#include <array>
#include <string>

namespace Orb {

namespace {

using engine::Color;
using engine::Vec2;
using Lumo::FTask;

// A widget by its centre and size, in reference units from the row's lower-left corner.
struct Spot {
    Vec2 Centre;
    Vec2 Size;
};

// Positions are in a 960 by 185 row, and the pieces are fitted side by side. The title covers x 48
// to 688 (368 plus or minus 320) and the button 700 to 930, so widening one means moving the
// other.
struct RowLayout {
    Vec2 Row{960, 185};
    Spot Stripe{{7, 92.5f}, {14, 185}};
    Spot Title{{368, 130}, {640, 84}};
    float TitleFont = 30;
    Spot BarBack{{273, 50}, {470, 44}};
    float BarFont = 26;
    Spot RewardIcon{{545, 50}, {52, 52}};
    Spot RewardText{{633, 50}, {110, 52}};
    float RewardFont = 32;
    Spot Button{{815, 92.5f}, {230, 110}};
    float ButtonFont = 26;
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
constexpr RowLayout kRow{};

// Turns a Spot into a fraction of the row: the button's centre (815, 92.5) becomes about (0.85,
// 0.5). This only holds for a parent as large as the row, such as the stretched body. The pivot is
// centred because a Spot gives the middle of the widget.
engine::RectTransform* PlaceAt(engine::GameObject* G, const Spot& S) {
    auto* R = G->GetComponent<engine::RectTransform>();
    R->Place({S.Centre.x / kRow.Row.x, S.Centre.y / kRow.Row.y}, S.Size);
    R->pivot = {0.5f, 0.5f};
    return R;
}

// Both buttons of a row are made on the same spot, which works because Refresh shows at most one
// of them.
engine::Button* RowButton(engine::GameObject* Parent, const char* Name, Color Colour,
                          const std::string& Label) {
    engine::Button* B = engine::CreateButton(Name, Parent, "", {0.5f, 0.5f}, kRow.Button.Size);
    PlaceAt(&B->gameObject(), kRow.Button);
    B->gameObject().GetComponent<engine::Image>()->color = Colour;
    if (engine::GameObject* L = B->gameObject().transform().Find("Label")) {
        auto* T = L->GetComponent<engine::Text>();
        T->text = Label;
        T->fontSize = kRow.ButtonFont;
        T->bold = true;
    }
    return B;
}

} // namespace

engine::Vec2 UITaskView::RowSize() {
    return kRow.Row;
}

UITaskView* UITaskView::Build(engine::GameObject* Parent, int TaskIndex) {
    using namespace engine;
    GameObject* G = CreateUiObject("Task" + std::to_string(TaskIndex), Parent);
    // Every row starts at the same top-centre place whatever its TaskIndex, so the caller has to
    // space the rows.
    G->GetComponent<RectTransform>()->Place({0.5f, 1.f}, kRow.Row);
    auto* View = G->AddComponent<UITaskView>();
    View->TaskIndex = TaskIndex;

    // The body is what slides; the row keeps its place in the list meanwhile.
    GameObject* Body = CreateUiObject("Body", G);
    Body->GetComponent<RectTransform>()->Stretch();
    View->Body = MakeRef(Body->GetComponent<RectTransform>());
    View->Background = MakeRef(Body->AddComponent<Image>());
    Image* Stripe = CreateImage("Difficulty", Body);
    Stripe->raycastTarget = false;
    PlaceAt(&Stripe->gameObject(), kRow.Stripe);
    View->Stripe = MakeRef(Stripe);

    Text* Title = CreateText("Title", Body, "", kRow.TitleFont);
    Title->alignment = TextAnchor::MiddleLeft;
    Title->bold = true;
    PlaceAt(&Title->gameObject(), kRow.Title);
    View->Title = MakeRef(Title);

    Image* BarBack = CreateImage("BarBack", Body, kRow.BarBackColor);
    BarBack->raycastTarget = false;
    PlaceAt(&BarBack->gameObject(), kRow.BarBack);
    Image* Bar = CreateImage("Bar", &BarBack->gameObject());
    Bar->raycastTarget = false;
    // The bar covers its whole back; progress is shown through fillAmount and not by resizing it.
    Bar->gameObject().GetComponent<RectTransform>()->Stretch();
    View->Bar = MakeRef(Bar);
    Text* BarText = CreateText("Progress", &BarBack->gameObject(), "", kRow.BarFont);
    BarText->bold = true;
    BarText->gameObject().GetComponent<RectTransform>()->Stretch();
    View->BarText = MakeRef(BarText);

    Image* Icon = CreateImage("RewardIcon", Body);
    Icon->sprite = "art/resources/TASK_POINTS.svg";
    Icon->preserveAspect = true;
    Icon->raycastTarget = false;
    PlaceAt(&Icon->gameObject(), kRow.RewardIcon);
    View->RewardIcon = MakeRef(Icon);
    Text* Reward = CreateText("Reward", Body, "", kRow.RewardFont);
    Reward->alignment = TextAnchor::MiddleLeft;
    Reward->bold = true;
    PlaceAt(&Reward->gameObject(), kRow.RewardText);
    View->RewardText = MakeRef(Reward);

    // The click handlers hold this reference instead of a raw pointer and test it before use, so a
    // click after the view is gone does nothing.
    const auto Self = View->SelfRef<UITaskView>();
    Button* Collect =
        RowButton(Body, "CollectButton", kRow.CollectColor, Lumo::Locale::GetText("SID_COLLECT"));
    Collect->gameObject().AddComponent<Lumo::AttentionAnimator>();
    View->clicks_.push_back(Collect->onClick.Add([Self] {
        if (Self && Self->OnCollect) {
            // TaskIndex is read at click time, so a changed index takes effect without connecting
            // the handler again.
            Self->OnCollect(Self->TaskIndex);
        }
    }));
    View->CollectButton = MakeRef(Collect);
    Button* Swap = RowButton(Body, "RefreshButton", kRow.RefreshColor, Lumo::Locale::GetText("SID_REFRESH"));
    View->clicks_.push_back(Swap->onClick.Add([Self] {
        if (Self && Self->OnRefresh) {
            Self->OnRefresh(Self->TaskIndex);
        }
    }));
    View->RefreshButton = MakeRef(Swap);
    return View;
}

void UITaskView::Refresh(const FTask& T, bool bAdRunning) {
    const auto State = static_cast<size_t>(T.State);
    if (Background) {
        // A state past the end of the table takes the last colour, that of a claimed task.
        Background->color = kRow.BackColors[std::min(State, kRow.BackColors.size() - 1)];
    }
    if (Stripe) {
        // A difficulty past the table wraps round: 5 gives 5 % 4 = 1, the medium colour.
        Stripe->color = kRow.DiffColors[static_cast<size_t>(T.Difficulty) % kRow.DiffColors.size()];
    }
    if (Title) {
        Title->text = Lumo::UpperCase(Lumo::Locale::GetText("SID_TASK_" + T.UID));
    }
    const bool bClaimed = T.State == FTask::EState::REWARD_CLAIMED;
    // At least 1, so a task with a zero goal does not divide by zero below; it reads 0/1 when
    // nothing is done.
    const int Goal = std::max(1, T.Progress.MaxAmount);
    if (Bar) {
        Bar->color = kRow.SliderColors[bClaimed ? 3 : 0];
        // 3 of 10 fills 0.3 of the bar, and 12 of 10 is held at 1. A claimed task shows a full bar
        // whatever its stored progress.
        Bar->fillAmount =
            bClaimed ? 1.f
                     : std::clamp(static_cast<float>(T.Progress.Amount) / static_cast<float>(Goal), 0.f, 1.f);
    }
    if (BarText) {
        // Capped like the bar, so 12 of 10 reads 10/10.
        BarText->text = bClaimed
                            ? Lumo::Locale::GetText("SID_COMPLETED")
                            : std::to_string(std::min(T.Progress.Amount, Goal)) + "/" + std::to_string(Goal);
    }
    if (RewardText) {
        RewardText->text = "+" + std::to_string(T.Reward.Amount);
    }
    // A task in progress has no button: its bar says how far it is.
    if (CollectButton) {
        CollectButton->gameObject().SetActive(T.State == FTask::EState::COMPLETE);
    }
    if (RefreshButton) {
        RefreshButton->gameObject().SetActive(bClaimed);
        // While an ad runs, the button stays visible but cannot be pressed.
        RefreshButton->interactable = !bAdRunning;
    }
}

void UITaskView::SlideIn(float Delay) {
    if (!Body) {
        return;
    }
    // An earlier slide is stopped first, or two tweens would write the same x.
    slide_.Kill();
    // With nothing to run the tween, the body goes straight to its final place instead of being
    // left at SlideFromX.
    if (!Lumo::HasTweenRunner(engine())) {
        Body->anchoredPosition.x = 0;
        return;
    }
    // Set at once and not when the tween begins, so the row already waits at its starting x during
    // Delay.
    Body->anchoredPosition.x = SlideFromX;
    const auto B = Body;
    // The tween's functions hold their own reference to the body and check it on each use, so they
    // depend neither on this view nor on the body still being there.
    slide_ = engine::tween::To([B] { return B ? B->anchoredPosition.x : 0.f; },
                               [B](const float& X) {
                                   if (B) {
                                       B->anchoredPosition.x = X;
                                   }
                               },
                               0.f, SlideSeconds, engine::TweenTarget(B))
                 .SetDelay(Delay)
                 .SetEase(engine::Ease::OutSine)
                 .SetUnscaled();
}

float UITaskView::BodyX() const {
    return Body ? Body->anchoredPosition.x : 0.f;
}

// Stops the slide and drops the click connections, so neither goes on working for a destroyed row.
void UITaskView::OnDestroy() {
    slide_.Kill();
    clicks_.clear();
}

} // namespace Orb
