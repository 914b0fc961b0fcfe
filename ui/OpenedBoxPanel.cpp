/*
 * Shows what an opened box gave and can grant the same list a second time for a rewarded ad. Init
 * copies the box and the reward, then lets the chest animation call AddViews, or calls it directly
 * when there is no chest. AddViews appends to shown_ and views_ and lays out the whole grid again,
 * so doubling just runs it once more. Only the second list is added to the inventory here; Init
 * merely displays the first. Collecting fades the panel out, calls OnCollected and destroys the
 * panel.
 */
#include "ui/OpenedBoxPanel.h"

#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/ClickListener.h"
#include "ui/RewardItemView.h"
#include "ui/UIAnimatedItem.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UILootBox.h"
#include "ui/UIResView.h"
#include "ui/UiFade.h"

#include <algorithm>
#include <array>

namespace Orb {

namespace {
constexpr int kColumns = 3;
// Sets the grid spacing, the size of resource and generic views, and the items area of 690 by 500
// in Build.
constexpr engine::Vec2 kCell{230, 250};
constexpr float kCardScale = 0.85f;
constexpr float kResFont = 44;

// Used for a warning only: Init carries on with an unknown UID and still builds the title and
// sprite from it.
bool IsKnownBox(const std::string& UID) {
    static constexpr std::array<std::string_view, 6> Known = {
        Lumo::LootBoxUID::Supply1, Lumo::LootBoxUID::CommonBox, Lumo::LootBoxUID::UncommonBox,
        Lumo::LootBoxUID::RareBox, Lumo::LootBoxUID::EpicBox,   Lumo::LootBoxUID::LegendaryBox};
    return std::find(Known.begin(), Known.end(), UID) != Known.end();
}
} // namespace

// Compares GACHAuid, not UID; the match is exact and case-sensitive.
bool OpenedBoxPanel::CanBeDoubled(const Lumo::FLootBox& Box) {
    return Box.GACHAuid == "COMMON" || Box.GACHAuid == "UNCOMMON";
}

void OpenedBoxPanel::Init(const Lumo::FLootBox& Box, const std::vector<Lumo::Item>& Reward) {
    box_ = Box;
    reward_ = Reward;
    if (!IsKnownBox(Box.UID)) {
        engine::Log::Warning("Something went wrong! Opening box panel!", Box.UID);
    }
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_" + Box.UID);
    }
    if (BoxImage) {
        BoxImage->sprite = UILootBox::BoxSprite(Box.UID);
    }
    if (Lumo::UIAnimatedItem* Animation = Chest.Get()) {
        // Reads the reward_ copy, since the callback may run after Init has returned and the
        // caller's Reward is gone.
        Animation->SetCallback([this] { AddViews(reward_, ItemDelay); });
        Animation->Play();
    } else {
        AddViews(Reward, ItemDelay);
    }
    if (DoubleButton) {
        // Decided once, here: an ad that loads later does not bring the button up. Without the
        // offer, collect moves to the middle.
        const bool bOffer = CanBeDoubled(Box) && RewardedAds().IsLoaded();
        DoubleButton->gameObject().SetActive(bOffer);
        if (!bOffer && CollectButton) {
            CollectButton->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.08f},
                                                                                     {380, 130});
        }
        doubleClick_ = DoubleButton->onClick.Add([this] { OnDoubleClick(); });
    }
    if (CollectButton) {
        collectClick_ = CollectButton->onClick.Add([this] { OnCollectClick(); });
    }
    gameObject().SetActive(true);
    Show();
    if (Group) {
        Lumo::SetAlpha(*Group, 0);
        Lumo::FadeAlpha(*Group, 1, FadeInSeconds);
    }
    OnShowFinish();
}

// Needs ItemsParent, which AddViews checks first. A form whose card refuses it falls through to
// the generic view, after the failed card is destroyed so that it leaves no stray child behind. On
// a null result AddViews drops the item.
engine::GameObject* OpenedBoxPanel::BuildView(const Lumo::Item& Item) {
    // Currencies as resource views, forms as form cards showing where their upgrade stands.
    if (Item.Type == Lumo::ItemType::EvoForm) {
        UIEvoFormRewardView* Card = UIEvoFormRewardView::Build(ItemsParent.Get());
        if (Card->Init(Item)) {
            Card->ToggleButton(false);
            User* Player = OrbGameInstance::GetUser();
            Card->SubsribeToUpgrade(Player ? Player->Inv.get() : nullptr);
            Card->transform().SetLocalScale({kCardScale, kCardScale, 1});
            return &Card->gameObject();
        }
        engine::GameObject::Destroy(&Card->gameObject());
    }
    if (Item.Type == Lumo::ItemType::Resource) {
        UIResView* View = UIResView::Build(ItemsParent.Get(), kCell - engine::Vec2{40, 40}, kResFont);
        View->SetForReward(Item);
        View->SetAmount(Item.Amount, true);
        return &View->gameObject();
    }
    return BuildRewardItemView(ItemsParent.Get(), Item, false, {0.5f, 1.f}, kCell - engine::Vec2{16, 16});
}

void OpenedBoxPanel::AddViews(const std::vector<Lumo::Item>& Items, float StartDelay) {
    if (!ItemsParent) {
        return;
    }
    const bool bTween = Lumo::HasTweenRunner(engine());
    const size_t First = shown_.size();
    for (const Lumo::Item& Item : Items) {
        shown_.push_back(Item);
        engine::GameObject* View = BuildView(Item);
        if (!View) {
            // Undoes the push, so that shown_ stays in step with views_ and the delays have no
            // gap.
            shown_.pop_back();
            continue;
        }
        views_.push_back(engine::MakeRef(View));
        if (bTween) {
            // Each item pops up in turn.
            View->transform().SetLocalScale({0, 0, 1});
            // The delay counts from the start of this batch. The first list starts at 0.5 s, then
            // 1.0, 1.5 and so on; with 4 items already shown and StartDelay 0, the first doubled
            // item gets 0.5 * (5 - 1 - 4) = 0 s.
            engine::tween::Scale(View->transform(), {1, 1, 1}, 0.5f)
                .SetDelay(StartDelay + ItemDelay * static_cast<float>(shown_.size() - 1 - First));
        }
    }
    // Rows of up to three, each row centred.
    const int Count = static_cast<int>(views_.size());
    // Old views are placed again too, because a longer list changes the rows. Two items sit at x =
    // -115 and 115; doubled to four, the first three go to -230, 0 and 230 and the fourth stands
    // alone at x = 0, y = -250.
    for (int Index = 0; Index < Count; ++Index) {
        engine::GameObject* View = views_[static_cast<size_t>(Index)].Get();
        if (!View) {
            continue;
        }
        const int Row = Index / kColumns, Column = Index % kColumns;
        const int InRow = std::min(kColumns, Count - Row * kColumns);
        auto* Rect = View->GetComponent<engine::RectTransform>();
        // Anchor and pivot at the top make the rows grow downwards from y = 0.
        Rect->anchorMin = Rect->anchorMax = Rect->pivot = {0.5f, 1.f};
        Rect->anchoredPosition = {kCell.x *
                                      (static_cast<float>(Column) - 0.5f * static_cast<float>(InRow - 1)),
                                  -kCell.y * static_cast<float>(Row)};
    }
}

void OpenedBoxPanel::OnDoubleClick() {
    if (bDoubled || bAdRunning || !CanBeDoubled(box_)) {
        return;
    }
    // Set before Show, so that the result callback still clears it if it runs inside Show.
    bAdRunning = true;
    if (DoubleButton) {
        DoubleButton->interactable = false;
    }
    const auto Self = SelfRef<OpenedBoxPanel>();
    // Holds a Ref rather than this, as the panel may be destroyed while the ad is up.
    RewardedAds().Show(DoublePlacement, [Self](ERewardedAdResult Result) {
        OpenedBoxPanel* P = Self.Get();
        if (!P) {
            return;
        }
        P->bAdRunning = false;
        if (Result != ERewardedAdResult::FINISHED) {
            if (P->DoubleButton) {
                P->DoubleButton->interactable = true;
            }
            return;
        }
        P->bDoubled = true;
        if (User* Player = OrbGameInstance::GetUser(); Player && Player->Inv) {
            // The whole second list is one save.
            engine::PrefsStore::Batch Batch(P->engine().prefs());
            Player->Inv->Add(P->reward_, false);
        }
        // Appends the list again instead of raising amounts: 3 items become 6 entries in shown_,
        // and OnCollected gets all six.
        P->AddViews(P->reward_, 0);
        if (P->DoubleButton) {
            P->DoubleButton->gameObject().SetActive(false);
        }
    });
}

void OpenedBoxPanel::OnCollectClick() {
    // Collecting is refused while an ad runs: with the panel gone, the ad callback would return
    // before adding the second list.
    if (bCollected || bAdRunning) {
        return;
    }
    bCollected = true;
    Close();
    const auto Self = SelfRef<OpenedBoxPanel>();
    // Runs at once or after the fade, so it looks the panel up again. The callback gets a
    // reference to shown_ and has to copy what it wants to keep, since the panel is destroyed
    // next.
    auto Finish = [Self] {
        if (OpenedBoxPanel* P = Self.Get()) {
            if (auto Callback = P->OnCollected) {
                Callback(P->shown_);
            }
            P->OnCloseFinish();
            engine::GameObject::Destroy(&P->gameObject());
        }
    };
    if (Group && Lumo::HasTweenRunner(engine())) {
        Group->interactable = false;
        Lumo::FadeAlpha(*Group, 0, FadeOutSeconds);
        // Done is a parameter because the coroutine frame keeps parameters, while captures would
        // die with the temporary lambda.
        StartRoutine([](auto Done) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime(FadeOutSeconds);
            Done();
        }(Finish));
        return;
    }
    Finish();
}

// Both click handlers hold a bare this, so they must not outlive the panel.
void OpenedBoxPanel::OnDestroy() {
    doubleClick_.Disconnect();
    collectClick_.Disconnect();
}

OpenedBoxPanel* OpenedBoxPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("OpenedBoxPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<OpenedBoxPanel>();
    Panel->Group = MakeRef(Root->AddComponent<CanvasGroup>());
    CreateImage("Dim", Root, Color{0.02f, 0.03f, 0.08f, 0.85f});

    Image* Window = CreateImage("Window", Root, Color{0.13f, 0.15f, 0.24f, 1});
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {920, 1300});
    GameObject* Box = &Window->gameObject();

    Text* Title = CreateText("Title", Box, "", 64);
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.93f}, {860, 110});
    Panel->Title = MakeRef(Title);

    GameObject* Chest = CreateUiObject("Chest", Box);
    Chest->GetComponent<RectTransform>()->Place({0.5f, 0.72f}, {340, 340});
    Image* ChestImage = Chest->AddComponent<Image>();
    ChestImage->preserveAspect = true;
    ChestImage->raycastTarget = false;
    Panel->BoxImage = MakeRef(ChestImage);
    // The burst when it opens, and the area where a double tap skips the animation.
    Image* Burst = CreateImage("OpenVFX", Chest, Color::White());
    Burst->sprite = "art/fx/Explosion.svg";
    Burst->preserveAspect = true;
    // The burst is 420 wide over a 340 chest, so it reaches 40 past each side and must not catch
    // taps there.
    Burst->raycastTarget = false;
    Burst->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {420, 420});
    Burst->gameObject().SetActive(false);
    // Has the same place and size as the chest. Like the burst, it starts inactive and is handed
    // to the animation.
    GameObject* Skip = CreateUiObject("SkipArea", Box);
    Skip->GetComponent<RectTransform>()->Place({0.5f, 0.72f}, {340, 340});
    Skip->AddComponent<Lumo::DoubleClickListener>();
    Skip->SetActive(false);
    auto* Animation = Chest->AddComponent<Lumo::UIAnimatedItem>();
    Animation->VFXObject = MakeRef(&Burst->gameObject());
    Animation->DoubleClickPanel = MakeRef(Skip);
    Panel->Chest = MakeRef(Animation);

    GameObject* Items = CreateUiObject("Items", Box);
    // Two rows between the chest and the buttons.
    Items->GetComponent<RectTransform>()->Place({0.5f, 0.24f}, {kCell.x * kColumns, 2 * kCell.y}, {0, 40});
    Panel->ItemsParent = MakeRef(Items);

    // 0.27 and 0.73 mirror each other about the middle: in the 920 wide window that leaves 0.46 *
    // 920 - 380, about 43, between the two buttons.
    Button* Double =
        CreateButton("DoubleButton", Box, Lumo::Locale::GetText("SID_DOUBLE"), {0.27f, 0.08f}, {380, 130});
    Double->gameObject().GetComponent<Image>()->color = Color{0.3f, 0.75f, 1, 1};
    Panel->DoubleButton = MakeRef(Double);
    Button* Collect =
        CreateButton("CollectButton", Box, Lumo::Locale::GetText("SID_COLLECT"), {0.73f, 0.08f}, {380, 130});
    Collect->gameObject().GetComponent<Image>()->color = Color{1.f, 0.75f, 0.2f, 1};
    Panel->CollectButton = MakeRef(Collect);
    return Panel;
}

} // namespace Orb
