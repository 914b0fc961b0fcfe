/*
 * Turns a reward into a centred grid of views and, once closed, hands those views to a callback.
 * Build makes the empty widgets; OnCardClick has to be set before Init, which fills the grid,
 * connects the collect button and starts the grow-in. Closing fades the group when there is a
 * tween runner, then Finish sorts the views into currencies and cards, calls OnCollected and
 * destroys the panel. shown_ and views_ are filled in step, so one index means the same reward in
 * both.
 */
#include "ui/NewRewardPanel.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "items/ItemTypes.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UIResView.h"
#include "ui/UiFade.h"
#include "ui/UiText.h"
#include "ui/WidgetParts.h"

#include <algorithm>

namespace Orb {

namespace {
using engine::Color;
using engine::Vec2;

constexpr struct {
    Vec2 window{920, 1000};
    Color dim{0.02f, 0.03f, 0.08f, 0.85f};
    Color windowColor{0.13f, 0.15f, 0.24f, 1};
    WidgetBox title{{0.5f, 1}, {860, 110}, {0, -30}};
    float titleFont = 64;
    WidgetBox items{{0.5f, 0.55f}, {690, 560}};
    int columns = 3;
    // Three cells of 230 fill the 690 width of the items area, so columns, cell and items change
    // together.
    Vec2 cell{230, 290};
    Vec2 resView{200, 200};
    float resFont = 48;
    WidgetBox collect{{0.5f, 0}, {420, 130}, {0, 50}};
    float collectFont = 48;
    Color collectColor{1.f, 0.75f, 0.2f, 1};
} kLayout;

bool IsCurrency(const Lumo::Item& I) {
    return I.Type == Lumo::ItemType::Resource;
}
bool IsCard(const Lumo::Item& I) {
    return I.Type != Lumo::ItemType::Resource && I.Type != Lumo::ItemType::LootBox &&
           I.Type != Lumo::ItemType::AdsFree;
}
} // namespace

// A resource needs an amount above zero, while a card counts whatever its amount: a zero resource
// beside a loot box gives false, a single form gives true.
bool NewRewardPanel::HasShownItems(const std::vector<Lumo::Item>& Reward) {
    return std::any_of(Reward.begin(), Reward.end(),
                       [](const Lumo::Item& I) { return (IsCurrency(I) && I.Amount > 0) || IsCard(I); });
}

void NewRewardPanel::Init(const std::vector<Lumo::Item>& Reward, Inventory* Inv) {
    const auto& L = kLayout;
    for (const Lumo::Item& Item : Reward) {
        if (IsCurrency(Item) && Item.Amount > 0) {
            UIResView* View = UIResView::Build(ItemsParent.Get(), L.resView, L.resFont);
            View->SetForReward(Item);
            views_.push_back(engine::MakeRef(&View->gameObject()));
            shown_.push_back(Item);
        } else if (IsCard(Item)) {
            UIEvoFormRewardView* Card = UIEvoFormRewardView::Build(ItemsParent.Get());
            if (!Card->Init(Item, OnCardClick ? [this](UIEvoFormRewardView& V) { OnCardClick(V); }
                                              : std::function<void(UIEvoFormRewardView&)>{})) {
                // The refused card is already parented to ItemsParent, so it has to be destroyed;
                // skipping both push_backs keeps shown_ and views_ aligned.
                engine::GameObject::Destroy(&Card->gameObject());
                continue;
            }
            Card->ToggleButton(static_cast<bool>(OnCardClick));
            Card->SubsribeToUpgrade(Inv);
            views_.push_back(engine::MakeRef(&Card->gameObject()));
            shown_.push_back(Item);
        }
    }
    LayOut();
    if (CollectButton) {
        collectClick_ = CollectButton->onClick.Add([this] { OnCollectClick(); });
    }
    gameObject().SetActive(true);
    Show();
    const bool bTween = Lumo::HasTweenRunner(engine());
    if (Group) {
        Lumo::SetAlpha(*Group, 0);
        Lumo::FadeAlpha(*Group, 1, FadeInSeconds);
    }
    // Scales drop to zero only when a runner exists to bring them back; otherwise the views stay
    // at full size.
    if (bTween) {
        // One after another, then the collect button.
        float Delay = ItemsDelay;
        for (const auto& View : views_) {
            View->transform().SetLocalScale({0, 0, 1});
            engine::tween::Scale(View->transform(), {1, 1, 1}, ItemSeconds).SetDelay(Delay);
            Delay += ItemsApart;
        }
        if (CollectButton) {
            engine::Transform& T = CollectButton->transform();
            T.SetLocalScale({0, 0, 1});
            // Delay has run one step past the last view, so ItemsApart comes off again. Three
            // views start at 0.5, 1.0 and 1.5 s and leave Delay at 2.0; the button starts at 2.0 -
            // 0.5 + 0.5 = 2.0 s, as the last view reaches full size.
            engine::tween::Scale(T, {1, 1, 1}, CollectSeconds)
                .SetDelay(Delay - ItemsApart + ItemSeconds)
                .SetEase(engine::Ease::OutBack);
        }
    }
    OnShowFinish();
}

void NewRewardPanel::LayOut() {
    const auto& L = kLayout;
    // Rows of up to three, each row centred, the rows centred in the area.
    const int Count = static_cast<int>(views_.size());
    // Rounds up: 5 views give (5 + 2) / 3 = 2 rows.
    const int Rows = (Count + L.columns - 1) / L.columns;
    for (int Index = 0; Index < Count; ++Index) {
        const int Row = Index / L.columns, Column = Index % L.columns;
        // A short last row is centred on its own count. Of 5 views, index 3 has row 1, column 0
        // and InRow 2, so x = 230 * (0 - 0.5) = -115 and y = 290 * (0.5 - 1) = -145.
        const int InRow = std::min(L.columns, Count - Row * L.columns);
        auto* Rect = views_[static_cast<size_t>(Index)]->GetComponent<engine::RectTransform>();
        Rect->anchorMin = Rect->anchorMax = Rect->pivot = {0.5f, 0.5f};
        Rect->anchoredPosition = {L.cell.x *
                                      (static_cast<float>(Column) - 0.5f * static_cast<float>(InRow - 1)),
                                  L.cell.y * (0.5f * static_cast<float>(Rows - 1) - static_cast<float>(Row))};
    }
}

void NewRewardPanel::OnCloseStart() {
    Lumo::Panel::OnCloseStart();
    if (bCollected) {
        return;
    }
    // Set before the fade, so that a second close during it cannot lead to a second Finish and
    // OnCollected call.
    bCollected = true;
    if (Group && Lumo::HasTweenRunner(engine())) {
        Group->interactable = false;
        Lumo::FadeAlpha(*Group, 0, FadeOutSeconds);
        // The panel is passed as a parameter because a coroutine keeps its parameters, but not the
        // captures of a temporary lambda. The Ref is tested after the wait in case the panel was
        // destroyed meanwhile.
        StartRoutine([](engine::Ref<NewRewardPanel> Self) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime(FadeOutSeconds);
            if (Self) {
                Self->Finish();
            }
        }(SelfRef<NewRewardPanel>()));
        return;
    }
    Finish();
}

// The pointers given to OnCollected belong to children of this panel, so the callback has to copy
// or reparent what it needs before it returns.
void NewRewardPanel::Finish() {
    std::vector<std::pair<const engine::GameObject*, Lumo::Item>> Currencies;
    std::vector<const engine::GameObject*> Cards;
    for (size_t I = 0; I < views_.size() && I < shown_.size(); ++I) {
        if (!views_[I]) {
            continue;
        }
        if (IsCurrency(shown_[I])) {
            Currencies.emplace_back(views_[I].Get(), shown_[I]);
        } else {
            Cards.push_back(views_[I].Get());
        }
    }
    // Called through a copy, so the callback may replace or clear OnCollected while it runs.
    if (auto Callback = OnCollected) {
        Callback(Currencies, Cards);
    }
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void NewRewardPanel::OnDestroy() {
    // The click handler holds a bare this, so it is cut before the panel goes.
    collectClick_.Disconnect();
}

NewRewardPanel* NewRewardPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const auto& L = kLayout;
    GameObject* Root = CreateUiObject("NewRewardPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<NewRewardPanel>();
    Panel->Group = MakeRef(Root->AddComponent<CanvasGroup>());
    CreateImage("Dim", Root, L.dim);
    Image* Window = CreateImage("Window", Root, L.windowColor);
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.window);
    GameObject* Box = &Window->gameObject();
    Panel->Title = MakeRef(PlaceText(Box, "Title", Lumo::LocalizedOr("SID_NEW_REWARD", "NEW REWARD"),
                                     L.titleFont, L.title, true));
    GameObject* Items = CreateUiObject("Items", Box);
    Items->GetComponent<RectTransform>()->Place(L.items.anchor, L.items.size, L.items.offset);
    Panel->ItemsParent = MakeRef(Items);
    Button* Collect = PlaceButton(Box, "CollectButton", Lumo::LocalizedOr("SID_COLLECT", "COLLECT"),
                                  L.collectColor, L.collect, L.collectFont);
    Panel->CollectButton = MakeRef(Collect);
    return Panel;
}

} // namespace Orb
