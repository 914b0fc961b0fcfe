/*
 * Shows one box in either of two modes. Init follows a box in a slot: the controller's update
 * event and a one-second routine both lead to Refresh, which picks the buttons from the box's
 * state and closes the panel once the slot is empty. InitForShop shows a box for sale, where
 * Refresh hands over to RefreshShop and a purchase goes out through the stored callback. One of
 * the two must follow Build, and OnCloseClick is the common way out for both.
 */
#include "ui/LootboxPanel.h"

#include "core/TimerFormat.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "meta/LootBoxController.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/ButtonAnimation.h"
#include "ui/RewardItemView.h"
#include "ui/UIChestDescription.h"
#include "ui/UILootBox.h"
#include "ui/UIShopItem.h"
#include "ui/UiFade.h"
#include "ui/WidgetParts.h"

namespace Orb {

using EState = Lumo::FLootBox::EState;

namespace {
constexpr struct {
    engine::Vec2 description{0.5f, 0.44f};
    float descriptionWidth = 860;
    // Shop mode: buy one on the right, as many as the player can pay for on the left.
    // (Offsets from the centre: an anchor off the centre is also the pivot, and pulled them together.)
    WidgetBox buyBox{{0.5f, 0.12f}, {380, 130}, {210, 0}};
    // Offsets of 210 with widths of 380 put the buttons 20 to 400 units either side of the centre,
    // a gap of 40 between them.
    WidgetBox buyManyBox{{0.5f, 0.12f}, {380, 130}, {-210, 0}};
    WidgetBox buyIcon{{0, 0.5f}, {80, 80}, {20, 0}};
    float buyFont = 48;
    engine::Color buy{0.35f, 0.85f, 0.45f, 1};
    engine::Color buyMany{0.3f, 0.75f, 1, 1};
} kLayout;
} // namespace

// Fills what stays the same while the panel is open; anything that changes with time or state
// belongs to Refresh.
void LootboxPanel::ShowBox(const Lumo::FLootBox& Box) {
    if (Title) {
        Title->text = Lumo::Locale::GetText("SID_" + Box.UID);
    }
    if (BoxImage) {
        BoxImage->sprite = UILootBox::BoxSprite(Box.UID);
    }
    if (OpenTime) {
        OpenTime->text = Lumo::TimerFormat::ShortTime(Box.OpenConditions.MaxAmount);
    }
    if (Description) {
        Description->SetDescription(Box);
    }
}

void LootboxPanel::BindButtons() {
    const auto Self = SelfRef<LootboxPanel>();
    auto Bind = [&](const engine::Ref<engine::Button>& B, auto Handler) {
        if (B) {
            // The handler receives the panel through a tested reference, so a click after the
            // panel is gone is dropped.
            clicks_.push_back(B->onClick.Add([Self, Handler] {
                if (LootboxPanel* P = Self.Get()) {
                    Handler(*P);
                }
            }));
        }
    };
    Bind(OpenButton, [](LootboxPanel& P) { P.OnOpenClick(); });
    Bind(HardButton, [](LootboxPanel& P) { P.OnHardClick(); });
    Bind(StartButton, [](LootboxPanel& P) { P.OnStartClick(); });
    Bind(AdButton, [](LootboxPanel& P) { P.OnAdClick(); });
    Bind(CloseButton, [](LootboxPanel& P) { P.OnCloseClick(); });
    Bind(BuyButton, [](LootboxPanel& P) { P.OnBuyClick(1); });
    // Counted again at the click, not read from the label: if the balance has fallen meanwhile,
    // the count is the current one, and 0 is refused by OnBuyClick.
    Bind(BuyManyButton, [](LootboxPanel& P) { P.OnBuyClick(P.BuyManyCount()); });
}

void LootboxPanel::Init(Lumo::LootBoxController& Boxes, int SlotNum) {
    boxes_ = engine::MakeRef(&Boxes);
    slot_ = SlotNum;
    const Lumo::FLootBox* Box = Boxes.GetMyBox(SlotNum);
    if (!Box) {
        // An empty slot closes the panel before any button or listener is attached.
        OnCloseClick();
        return;
    }
    ShowBox(*Box);
    BindButtons();
    update_ = Boxes.EventOnUpdate.Add([this](const Lumo::FLootBoxStore&) { Refresh(); });
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    // Sets the state-dependent widgets at once instead of leaving them as built until the first
    // tick.
    Refresh();
    StartRoutine(RefreshEverySecond());
}

void LootboxPanel::InitForShop(const Lumo::FLootBox& Box, const Lumo::Item& Cost,
                               std::function<void(int)> BuyLootboxAction) {
    // Must be set before Refresh, which chooses the mode by it. boxes_ stays empty in this mode,
    // so the slot handlers return early.
    bShop = true;
    cost_ = Cost;
    buy_ = std::move(BuyLootboxAction);
    ShowBox(Box);
    BindButtons();
    gameObject().SetActive(true);
    Show();
    OnShowFinish();
    Refresh();
}

int LootboxPanel::BuyManyCount() const {
    const int Count = bShop ? UIShopItem::AffordableCount(cost_) : 0;
    // One affordable box counts as 0, since the single buy button already covers it; 2 or more is
    // returned as it is.
    return Count >= 2 ? Count : 0;
}

void LootboxPanel::OnBuyClick(int Count) {
    if (!bShop || bClosed || Count < 1) {
        return;
    }
    // Closed first: the opened box's panel follows a purchase, the shop's notice a failed one.
    auto Buy = buy_;
    // Buy is a local copy because closing destroys the panel that owns buy_.
    OnCloseClick();
    if (Buy) {
        Buy(Count);
    }
}

void LootboxPanel::RefreshShop() {
    auto Active = [](const auto& Ref, bool bOn) {
        if (Ref) {
            Ref->gameObject().SetActive(bOn);
        }
    };
    // The slot buttons share the lower part of the window with the buy buttons, so they are all
    // switched off here.
    for (engine::Button* B : {OpenButton.Get(), HardButton.Get(), StartButton.Get(), AdButton.Get()}) {
        if (B) {
            B->gameObject().SetActive(false);
        }
    }
    Active(TimeLeft, false);
    Active(Locked, false);
    Active(BuyButton, true);
    if (BuyPrice) {
        BuyPrice->text = std::to_string(cost_.Amount);
    }
    if (BuyIcon) {
        BuyIcon->sprite = ItemSprite(cost_);
    }
    const int Many = BuyManyCount();
    Active(BuyManyButton, Many > 1);
    if (BuyManyText && Many > 1) {
        // The price shown is the total: four boxes at 50 each read "x4  200".
        BuyManyText->text = "x" + std::to_string(Many) + "  " + std::to_string(Many * cost_.Amount);
    }
}

engine::Routine LootboxPanel::RefreshEverySecond() {
    // Ends when the controller is gone. The shop mode does not start this routine, as it has no
    // countdown.
    while (boxes_) {
        co_await engine::WaitForSecondsRealtime(1.0);
        Refresh();
    }
}

void LootboxPanel::Refresh() {
    if (bShop) {
        RefreshShop();
        return;
    }
    // A box that is found also proves boxes_ is set, which the calls below rely on.
    const Lumo::FLootBox* Box = boxes_ ? boxes_->GetMyBox(slot_) : nullptr;
    if (!Box) {
        // Opened (or gone) meanwhile.
        OnCloseClick();
        return;
    }
    const EState State = Box->State;
    const bool bLimit = boxes_->OpeningLimitReached();
    const int Left = boxes_->SecondsLeft(slot_);
    auto Active = [](const auto& Ref, bool bOn) {
        if (Ref) {
            Ref->gameObject().SetActive(bOn);
        }
    };
    Active(BuyButton, false);
    Active(BuyManyButton, false);
    // An idle box offers start and HARD, or the locked notice and HARD when the opening limit is
    // reached. An opening box offers the ad and HARD beside the time left, and a ready box offers
    // only open.
    Active(OpenButton, State == EState::READY_TO_OPEN);
    Active(HardButton, State == EState::IDLE || State == EState::OPENING);
    Active(StartButton, State == EState::IDLE && !bLimit);
    Active(Locked, State == EState::IDLE && bLimit);
    Active(AdButton, State == EState::OPENING);
    Active(TimeLeft, State == EState::OPENING);
    if (TimeLeft) {
        TimeLeft->text = Lumo::TimerFormat::ShortTime(Left);
    }
    if (HardButton) {
        if (engine::GameObject* Label = HardButton->gameObject().transform().Find("Label")) {
            // Asked anew on each refresh, so the label follows the controller's current price.
            Label->GetComponent<engine::Text>()->text =
                Lumo::Locale::GetText("SID_OPEN_NOW") + "  " + std::to_string(boxes_->OpenNowPrice(slot_));
        }
    }
    if (AdButton) {
        // Keeps the button off across the one-second refreshes while an ad is running.
        AdButton->interactable = !bAdRunning;
    }
}

void LootboxPanel::OnOpenClick() {
    if (!boxes_) {
        return;
    }
    // Start when idle, open when ready.
    boxes_->BoxAction(slot_, Lumo::LootBoxController::AdsSpeedUpSeconds);
}

void LootboxPanel::OnStartClick() {
    // The same call serves both buttons because the controller decides by the box's state.
    OnOpenClick();
}

void LootboxPanel::OnHardClick() {
    if (!boxes_) {
        return;
    }
    // On success nothing is closed here: Refresh does that once the slot no longer holds the box.
    if (!boxes_->OpenSlotForHard(slot_)) {
        // Copied before the close for the same reason as in OnBuyClick.
        auto NotEnough = OnNotEnoughHard;
        OnCloseClick();
        if (NotEnough) {
            NotEnough();
        }
    }
}

void LootboxPanel::OnAdClick() {
    if (!boxes_ || bAdRunning) {
        return;
    }
    if (!RewardedAds().IsLoaded()) {
        if (OnNoAds) {
            OnNoAds();
        }
        return;
    }
    // Set before Refresh, which reads it to disable the button, and before the ad, whose callback
    // clears it.
    bAdRunning = true;
    Refresh();
    const auto Self = SelfRef<LootboxPanel>();
    boxes_->SpeedUpByAd(slot_, Lumo::LootBoxController::SpeedUpPlacement, [Self](ERewardedAdResult Result) {
        // The ad can outlast the panel, so the callback looks it up again.
        LootboxPanel* P = Self.Get();
        if (!P) {
            return;
        }
        P->bAdRunning = false;
        // The punch marks a finished ad only, and needs both the label and a tween runner.
        if (Result == ERewardedAdResult::FINISHED && P->TimeLeft && Lumo::HasTweenRunner(P->engine())) {
            engine::tween::PunchScale(P->TimeLeft->transform(), {0.3f, 0.3f, 0}, 0.5f);
        }
        // A closed panel may still be reachable here, and it should not be refreshed.
        if (!P->bClosed) {
            P->Refresh();
        }
    });
}

void LootboxPanel::OnCloseClick() {
    if (bClosed) {
        return;
    }
    // Set first, so calls from Refresh or from a second click return at once instead of destroying
    // the panel twice.
    bClosed = true;
    // The listener captures the bare panel, so it goes before the teardown starts.
    update_.Disconnect();
    Close();
    OnCloseFinish();
    engine::GameObject::Destroy(&gameObject());
}

void LootboxPanel::OnDestroy() {
    update_.Disconnect();
    clicks_.clear();
}

// Lays out the widgets of both modes in one window. Several share a place, and Refresh keeps those
// of different states from showing together.
LootboxPanel* LootboxPanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const auto& L = kLayout;
    GameObject* Root = CreateUiObject("LootboxPanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    auto* Panel = Root->AddComponent<LootboxPanel>();
    CreateImage("Dim", Root, Color{0.02f, 0.03f, 0.08f, 0.8f});
    Image* Window = CreateImage("Window", Root, Color{0.13f, 0.15f, 0.24f, 1});
    Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {920, 1180});
    GameObject* Box = &Window->gameObject();

    Text* Title = CreateText("Title", Box, "", 62);
    Title->bold = true;
    Title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.92f}, {800, 110});
    Panel->Title = MakeRef(Title);
    Panel->CloseButton = MakeRef(CreateButton("CloseButton", Box, "X", {0.93f, 0.95f}, {90, 90}));
    Panel->CloseButton->answersBack = true;

    GameObject* Chest = CreateUiObject("Chest", Box);
    Chest->GetComponent<RectTransform>()->Place({0.5f, 0.73f}, {280, 280});
    Image* ChestImage = Chest->AddComponent<Image>();
    ChestImage->preserveAspect = true;
    ChestImage->raycastTarget = false;
    Panel->BoxImage = MakeRef(ChestImage);

    Text* OpenTime = CreateText("OpenTime", Box, "", 40);
    OpenTime->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.585f}, {800, 60});
    Panel->OpenTime = MakeRef(OpenTime);
    UIChestDescription* Description = UIChestDescription::Build(Box, L.descriptionWidth);
    Description->gameObject().GetComponent<RectTransform>()->Place(L.description, {L.descriptionWidth, 250});
    Panel->Description = MakeRef(Description);

    Text* Left = CreateText("TimeLeft", Box, "", 56);
    Left->bold = true;
    Left->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.29f}, {800, 80});
    Panel->TimeLeft = MakeRef(Left);
    // In the same place as TimeLeft: one belongs to an idle box, the other to an opening one.
    Text* Locked = CreateText("Locked", Box, Lumo::Locale::GetText("SID_OPENING_LIMIT"), 36);
    Locked->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.29f}, {800, 80});
    Panel->Locked = MakeRef(Locked);

    // Centred, as a ready box shows no other action beside it.
    Button* Open =
        CreateButton("OpenButton", Box, Lumo::Locale::GetText("SID_OPEN"), {0.5f, 0.12f}, {420, 130});
    Open->gameObject().GetComponent<Image>()->color = Color{1.f, 0.75f, 0.2f, 1};
    Panel->OpenButton = MakeRef(Open);
    Button* Start =
        CreateButton("StartButton", Box, Lumo::Locale::GetText("SID_START"), {0.27f, 0.12f}, {380, 130});
    Start->gameObject().GetComponent<Image>()->color = Color{0.25f, 0.62f, 0.38f, 1};
    Panel->StartButton = MakeRef(Start);
    // Takes StartButton's place once the box is opening.
    Button* Ad =
        CreateButton("AdButton", Box, Lumo::Locale::GetText("SID_SPEED_UP"), {0.27f, 0.12f}, {380, 130});
    Ad->gameObject().GetComponent<Image>()->color = Color{0.3f, 0.75f, 1, 1};
    Panel->AdButton = MakeRef(Ad);
    Button* Hard = CreateButton("HardButton", Box, "", {0.73f, 0.12f}, {380, 130});
    Hard->gameObject().GetComponent<Image>()->color = Color{0.75f, 0.4f, 0.95f, 1};
    Panel->HardButton = MakeRef(Hard);

    Button* Buy = PlaceButton(Box, "BuyButton", "", L.buy, L.buyBox, L.buyFont);
    Buy->gameObject().AddComponent<Lumo::ButtonAnimation>();
    Panel->BuyButton = MakeRef(Buy);
    Panel->BuyPrice = MakeRef(ButtonLabel(Buy));
    // The icon covers 20 to 100 units from the left edge, so the inset of 80 + 30 = 110 starts the
    // price 10 units after it.
    Panel->BuyPrice->gameObject().GetComponent<RectTransform>()->Stretch(L.buyIcon.size.x + 30, 0, 20, 0);
    Panel->BuyIcon = MakeRef(PlaceImage(&Buy->gameObject(), "CostIcon", "", Color::White(), L.buyIcon));
    Button* Many = PlaceButton(Box, "BuyManyButton", "", L.buyMany, L.buyManyBox, L.buyFont);
    Many->gameObject().AddComponent<Lumo::ButtonAnimation>();
    Panel->BuyManyButton = MakeRef(Many);
    Panel->BuyManyText = MakeRef(ButtonLabel(Many));
    // Both buy buttons start hidden; RefreshShop turns them on.
    Buy->gameObject().SetActive(false);
    Many->gameObject().SetActive(false);
    return Panel;
}

} // namespace Orb
