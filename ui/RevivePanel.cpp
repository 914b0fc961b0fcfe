/*
 * Offers the player a revive for an ad or for a price, against a countdown. Init stores the
 * callbacks and opens the panel; a click on a button or the end of the countdown then leads to
 * Resolve, which lets a single outcome through per offer, runs its callback and closes the panel.
 * An ad or the small shop stops the countdown while it is open. The panel is kept after closing,
 * so the price carries over from one offer to the next. Build must have made the widgets before
 * Init is called.
 */
#include "ui/RevivePanel.h"

#include "combat/modes/CombatGameMode.h"
#include "core/AmountFormat.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"

#include <cmath>

namespace Orb {

namespace {

using engine::Color;
using ScreenLayout::FPlace;
using ScreenLayout::Place;

// Places, colours and font sizes of the screen. The first pair of an FPlace is its position as a
// share of the parent, the second its size.
struct Layout {
    Color Background{0.02f, 0.03f, 0.08f, 1};
    FPlace Window{{0.5f, 0.5f}, {900, 1200}};
    Color WindowColour{0.13f, 0.15f, 0.24f, 1};
    FPlace Title{{0.5f, 0.92f}, {820, 110}};
    float TitleFont = 70;
    FPlace Pawn{{0.5f, 0.66f}, {380, 380}};
    Color DeadPawn{0.55f, 0.55f, 0.6f, 0.9f}; // the dead pose: greyed out
    FPlace Timer{{0.5f, 0.43f}, {300, 170}};
    float TimerFont = 150;
    FPlace Ad{{0.1f, 0.25f}, {340, 140}};
    Color AdColour{0.3f, 0.75f, 1, 1};
    FPlace Pay{{0.9f, 0.25f}, {340, 140}};
    Color PayColour{0.75f, 0.4f, 0.95f, 1};
    FPlace PayLabel{{0.62f, 0.5f}, {200, 120}};
    Color Affordable = Color::White();
    Color TooDear{1, 0, 0, 1};
    // Under the price: red on the button's violet would be unreadable.
    Color PricePlate{0.02f, 0.02f, 0.05f, 1};
    FPlace Gem{{0.25f, 0.5f}, {96, 96}};
    FPlace Owned{{0.9f, 0.16f}, {340, 50}};
    float OwnedFont = 36;
    FPlace Close{{0.5f, 0.06f}, {420, 110}};
    Color CloseColour{0.22f, 0.25f, 0.37f, 1};
    Color CloseLabel = Color::White(); // the factory's black reads badly on slate
};
// Ties each Layout member to its name in the JSON record; a new member needs an entry here as
// well. The pointer parameter serves only to pick the overload by type.
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "Revive", Colour("Background", &L::Background), Field("Window", &L::Window),
        Colour("WindowColour", &L::WindowColour), Field("Title", &L::Title), Font("TitleFont", &L::TitleFont),
        Field("Pawn", &L::Pawn), Colour("DeadPawn", &L::DeadPawn), Field("Timer", &L::Timer),
        Font("TimerFont", &L::TimerFont), Field("Ad", &L::Ad), Colour("AdColour", &L::AdColour),
        Field("Pay", &L::Pay), Colour("PayColour", &L::PayColour), Field("PayLabel", &L::PayLabel),
        Colour("Affordable", &L::Affordable), Colour("TooDear", &L::TooDear),
        Colour("PricePlate", &L::PricePlate), Field("Gem", &L::Gem), Field("Owned", &L::Owned),
        Font("OwnedFont", &L::OwnedFont), Field("Close", &L::Close), Colour("CloseColour", &L::CloseColour),
        Colour("CloseLabel", &L::CloseLabel));
}
constexpr const char* kScreen = "Revive";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

// Null when the button is gone or has no child called "Label", so callers must check.
engine::Text* LabelOf(const engine::Ref<engine::Button>& B) {
    if (!B) {
        return nullptr;
    }
    engine::GameObject* Label = B->gameObject().transform().Find("Label");
    return Label ? Label->GetComponent<engine::Text>() : nullptr;
}

Inventory* PlayerInventory() {
    User* Player = OrbGameInstance::GetUser();
    return Player ? Player->Inv.get() : nullptr;
}

// Counts as 0 when there is no user, no inventory or no such item in it.
int OwnedHard() {
    Inventory* Inv = PlayerInventory();
    const Lumo::Item* Hard =
        Inv ? Inv->AllItems.Get(std::string(Lumo::ItemType::Resource), std::string(Lumo::ItemUID::HARD))
            : nullptr;
    return Hard ? Hard->Amount : 0;
}
} // namespace

void RevivePanel::Init(const Lumo::Item& Cost, std::function<void()> Revive, std::function<void()> Exit,
                       std::function<void()> Overlay) {
    ReviveCallback = std::move(Revive);
    ExitCallback = std::move(Exit);
    OverlayCallback = std::move(Overlay);
    // A new offer while the last one still shrinks away: finish that one first.
    if (IsClosingAnim) {
        // This also clears IsClosingAnim; with the flag still set, the Show below would be
        // refused.
        OnCloseFinish();
    }
    // The passed cost is taken for the first offer, or when the stored amount is 0. Otherwise the
    // price left by the last paid revive stays in force.
    if (!ReviveCost || ReviveCost->Amount == 0) {
        ReviveCost = Cost;
    }
    if (HardCostView) {
        HardCostView->text = std::to_string(ReviveCost->Amount);
    }
    if (Inventory* Inv = PlayerInventory()) {
        // Captures this without a guard, so Resolve and OnDestroy have to disconnect it.
        resChanged_ = Inv->EventOnResChange.Add([this](const Lumo::Item&, int, bool) { RefreshOwned(); });
    }
    // Init runs for each offer but the buttons stay the same, so they are bound once; a second
    // binding would run a handler twice per click.
    if (connections_.empty()) {
        const auto Self = SelfRef<RevivePanel>();
        auto Bind = [&](const engine::Ref<engine::Button>& B, void (RevivePanel::*Handler)()) {
            if (B) {
                connections_.push_back(B->onClick.Add([Self, Handler] {
                    if (RevivePanel* P = Self.Get()) {
                        (P->*Handler)();
                    }
                }));
            }
        };
        Bind(AdsButton, &RevivePanel::OnAdsClick);
        Bind(PayHardButton, &RevivePanel::OnPayClick);
        // CloseB is bound here and not given to PopupPanel as its CloseButton: a click has to go
        // through Resolve and run the exit callback, not merely close the window.
        Bind(CloseB, &RevivePanel::Decline);
    }
    if (CombatPawnVisual) {
        const std::string Form = OrbGameInstance::GetCurrentEvoForm().UID();
        CombatPawnVisual->sprite = Form.empty() ? "" : "art/forms/" + Form + ".svg";
        CombatPawnVisual->color = Lay().DeadPawn;
    }
    // From here on Resolve accepts an outcome, until the first one clears the flag.
    bOffering = true;
    bShopOpen = false;
    gameObject().SetActive(true);
    Show();
    // The countdown does not wait for the opening animation, so part of the first second passes
    // while the window pops in.
    StartCountdown();
}

void RevivePanel::StartCountdown() {
    ReviveSecondsLeft = ReviveSeconds;
    SetButtons(true);
    RefreshOwned();
    DrawTimer();
    // Used for a new offer and again after the shop. The old routine must go first, or two of them
    // would take seconds off the same counter.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

bool RevivePanel::CanPay() const {
    Inventory* Inv = PlayerInventory();
    return ReviveCost && Inv && Inv->AllItems.Has(*ReviveCost);
}

void RevivePanel::SetButtons(bool bEnabled) {
    // A set AdAvailable decides alone. Without it the combat mode is asked, and when there is no
    // combat mode the ad counts as available.
    const bool bAd =
        bEnabled &&
        (AdAvailable ? AdAvailable()
                     : (!CombatGameMode::Exist() || CombatGameMode::I()->IsReviveForAddAvailable()));
    if (AdsButton) {
        // Shown only while on offer; while an ad plays it stays in place, switched off.
        if (bEnabled) {
            AdsButton->gameObject().SetActive(bAd);
        }
        AdsButton->interactable = bAd;
    }
    if (PayHardButton) {
        // Even on an open offer, paying stays off while the price is out of reach.
        PayHardButton->interactable = bEnabled && CanPay();
    }
    if (CloseB) {
        CloseB->interactable = bEnabled;
    }
}

void RevivePanel::RefreshOwned() {
    if (OwnedHardLabel) {
        OwnedHardLabel->text = Lumo::Locale::GetText("SID_YOU_HAVE") + " " + Lumo::FormatAmount(OwnedHard());
    }
    const bool bAffordable = CanPay();
    if (HardCostView) {
        HardCostView->color = bAffordable ? Lay().Affordable : Lay().TooDear;
    }
    // Lets the player pay as soon as the balance is high enough. CloseB tells whether the buttons
    // are switched on as a whole: while an ad plays it is off, so a change in the balance does not
    // bring the pay button back.
    if (PayHardButton && bOffering && !PayHardButton->interactable && bAffordable && CloseB &&
        CloseB->interactable) {
        PayHardButton->interactable = true;
    }
}

void RevivePanel::DrawTimer() {
    if (!TimerLabel) {
        return;
    }
    TimerLabel->text = std::to_string(std::max(ReviveSecondsLeft, 0));
    const int Seconds = std::max(ReviveSeconds, 1);
    // Splits the time into thirds. With 8 seconds, 8 to 6 left give index 2 (8 * 3 / 8 = 3 is
    // clamped), 5 to 3 give 1, and 2 to 0 give 0.
    const int Index = std::clamp(ReviveSecondsLeft * 3 / Seconds, 0, 2);
    TimerLabel->color = TimerLabelColors[static_cast<size_t>(Index)];
}

// Waits before it subtracts, so the full number stays up for one second, and reaching 0 counts as
// declining.
engine::Routine RevivePanel::Countdown() {
    // Scene time: a wall clock set back or forward changes nothing here.
    while (ReviveSecondsLeft > 0) {
        co_await engine::WaitForSeconds(1.f);
        --ReviveSecondsLeft;
        DrawTimer();
    }
    Decline();
}

// The one gate for ending an offer; returns false when it has already been decided.
bool RevivePanel::Resolve(const std::function<void()>& Outcome) {
    if (!bOffering) {
        return false;
    }
    // Cleared before the callback runs, so a second outcome triggered from inside it is refused.
    bOffering = false;
    bShopOpen = false;
    StopRoutine(countdown_);
    resChanged_.Disconnect();
    SetButtons(false);
    if (Outcome) {
        Outcome();
    }
    Close();
    return true;
}

// Shared by the close button and the countdown, so both end the offer in the same way.
void RevivePanel::Decline() {
    Resolve(ExitCallback);
}

void RevivePanel::OnAdsClick() {
    if (!bOffering || (AdsButton && !AdsButton->interactable)) {
        return;
    }
    // The countdown waits while the ad plays; the ad's outcome decides.
    StopRoutine(countdown_);
    // Switches off paying and declining too, so that neither can decide the offer while the ad
    // plays.
    SetButtons(false);
    const auto Self = SelfRef<RevivePanel>();
    RewardedAds().Show(AdPlacement, [Self](ERewardedAdResult Result) {
        RevivePanel* P = Self.Get();
        // By the time the ad answers, the panel may be destroyed or the offer over; the result is
        // then dropped.
        if (!P || !P->bOffering) {
            return;
        }
        // Only a finished ad revives. Any other result ends the offer as a decline does, with no
        // second try.
        P->Resolve(Result == ERewardedAdResult::FINISHED ? P->ReviveCallback : P->ExitCallback);
    });
}

// Pays from the inventory and revives on success. If the payment is refused, the small shop opens
// when there is one; otherwise the offer simply goes on.
void RevivePanel::OnPayClick() {
    if (!bOffering || !ReviveCost) {
        return;
    }
    Inventory* Inv = PlayerInventory();
    if (!Inv || !CanPay()) {
        return; // the button is off while the price is out of reach
    }
    SetButtons(false);
    Lumo::Item Remained;
    bool bPaid = false;
    {
        // The payment is saved at once: a revive is never given for nothing, nor paid twice.
        engine::PrefsStore::Batch Batch(engine().prefs());
        // Payment and save share one batch, and the inner block closes it before any outcome is
        // handled.
        bPaid = Inv->PayItem(*ReviveCost, Remained);
        if (bPaid) {
            OrbGameInstance::Save();
        }
    }
    if (!bPaid) {
        // The inventory refused although the price looked affordable: nothing was taken.
        engine::Log::Warning("The revive could not be paid", ReviveCost->ToString());
        if (!OpenSmallShop) {
            // No shop to offer: the offer stays open with the countdown running, so it ends by itself.
            SetButtons(true);
            RefreshOwned();
            return;
        }
        // The countdown waits while the player shops; the shop may answer inside this call.
        StopRoutine(countdown_);
        // Set before the shop is opened, because OnSmallShopClosed does nothing without it and the
        // answer may come during the call.
        bShopOpen = true;
        const auto Self = SelfRef<RevivePanel>();
        OpenSmallShop([Self](bool) {
            if (RevivePanel* P = Self.Get()) {
                P->OnSmallShopClosed();
            }
        });
        return;
    }
    // A payment reported as done but without an item in Remained is treated as failed, and the
    // offer ends without a revive.
    if (Remained.UID.empty()) {
        engine::Log::Error("Error in paying!");
        Resolve(ExitCallback);
        return;
    }
    // Sets the price of the next revive, rounded down: with a coefficient of 1.5, a price of 5
    // becomes 7. Done before Resolve, so an Init that follows finds the new amount.
    ReviveCost->Amount = engine::math::FloorToInt(ReviveCoeff * static_cast<float>(ReviveCost->Amount));
    Resolve(ReviveCallback);
}

// Whether something was bought is not asked; the restarted countdown checks the balance again
// through CanPay. A repeated answer is ignored, as bShopOpen is already cleared.
void RevivePanel::OnSmallShopClosed() {
    if (!bShopOpen) {
        return;
    }
    bShopOpen = false;
    if (!bOffering) {
        return; // declined meanwhile
    }
    // A fresh countdown: the player may now afford the revive.
    StartCountdown();
}

void RevivePanel::OnCloseFinish() {
    // Runs while the panel is still active; the base call after it hides the object and reports
    // the close.
    if (OverlayCallback) {
        OverlayCallback();
    }
    PopupPanel::OnCloseFinish();
}

void RevivePanel::OnDestroy() {
    // Drops the unguarded inventory handler first, so that a later change in resources cannot
    // reach a destroyed panel.
    resChanged_.Disconnect();
    connections_.clear();
    PopupPanel::OnDestroy();
}

// Creates the whole widget tree, inactive, and returns the panel ready for Init. The Layout is
// read once here for the places, while RefreshOwned and Init read their colours from it later.
RevivePanel* RevivePanel::Build(engine::GameObject* Parent) {
    using namespace engine;
    const Layout& L = Lay();
    GameObject* Root = CreateUiObject("RevivePanel", Parent);
    Root->GetComponent<RectTransform>()->Stretch();
    Root->SetActive(false);
    auto* Panel = Root->AddComponent<RevivePanel>();
    // Closing just hides the panel, so Init can open it again with its price and button bindings
    // intact.
    Panel->DeleteOnClose = false;
    Image* Dim = CreateImage("Background", Root, L.Background);
    Panel->Background = MakeRef(Dim);
    Image* Window = CreateImage("Window", Root, L.WindowColour);
    Place(Window->gameObject(), L.Window);
    Panel->ScalableRect = MakeRef(Window->gameObject().GetComponent<RectTransform>());
    Panel->InnerCGroup = MakeRef(Window->gameObject().AddComponent<CanvasGroup>());
    GameObject* Box = &Window->gameObject();

    Text* Title = CreateText("Title", Box, Lumo::Locale::GetText("SID_REVIVE_TITLE"), L.TitleFont);
    Title->bold = true;
    Place(Title->gameObject(), L.Title);
    GameObject* Pawn = CreateUiObject("CombatPawnVisual", Box);
    Place(*Pawn, L.Pawn);
    Image* PawnImage = Pawn->AddComponent<Image>();
    PawnImage->preserveAspect = true;
    PawnImage->raycastTarget = false;
    Panel->CombatPawnVisual = MakeRef(PawnImage);
    Text* Timer = CreateText("TimerLabel", Box, "8", L.TimerFont);
    Timer->bold = true;
    Place(Timer->gameObject(), L.Timer);
    Panel->TimerLabel = MakeRef(Timer);

    Button* Ad = CreateButton("AdsButton", Box, Lumo::Locale::GetText("SID_REVIVE_AD"), L.Ad.At, L.Ad.Size);
    Ad->gameObject().GetComponent<Image>()->color = L.AdColour;
    Panel->AdsButton = MakeRef(Ad);
    // The label starts empty because Init writes the price into it.
    Button* Pay = CreateButton("PayHardButton", Box, "", L.Pay.At, L.Pay.Size);
    Pay->gameObject().GetComponent<Image>()->color = L.PayColour;
    Panel->PayHardButton = MakeRef(Pay);
    if (Text* PayLabel = LabelOf(Panel->PayHardButton)) {
        Place(PayLabel->gameObject(), L.PayLabel);
        Panel->HardCostView = MakeRef(PayLabel);
        Image* Plate = CreateImage("PricePlate", &Pay->gameObject(), L.PricePlate);
        Plate->raycastTarget = false;
        Place(Plate->gameObject(), L.PayLabel);
        // Moved behind its siblings, since the plate was created after the label and would
        // otherwise cover the price.
        Plate->transform().SetAsFirstSibling();
    }
    GameObject* Gem = CreateUiObject("HardIcon", &Pay->gameObject());
    Place(*Gem, L.Gem);
    Image* GemImage = Gem->AddComponent<Image>();
    // The icon belongs to the resource that OwnedHard counts.
    GemImage->sprite = "art/resources/HARD.svg";
    GemImage->preserveAspect = true;
    GemImage->raycastTarget = false;
    Text* Owned = CreateText("OwnedHardLabel", Box, "", L.OwnedFont);
    Owned->wrap = false;
    Place(Owned->gameObject(), L.Owned);
    Panel->OwnedHardLabel = MakeRef(Owned);

    Button* Close =
        CreateButton("CloseB", Box, Lumo::Locale::GetText("SID_NO_THANKS"), L.Close.At, L.Close.Size);
    Close->gameObject().GetComponent<Image>()->color = L.CloseColour;
    if (GameObject* Label = Close->gameObject().transform().Find("Label")) {
        Label->GetComponent<Text>()->color = L.CloseLabel;
    }
    Close->answersBack = true; // back declines, as NO THANKS does
    Panel->CloseB = MakeRef(Close);
    return Panel;
}

ScreenLayout::Entry RevivePanel::LayoutFile() {
    // Uses the same type and screen name as Lay, so the entry describes the layout this panel
    // reads.
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
