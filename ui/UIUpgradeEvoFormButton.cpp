/*
 * Shows what a form's next upgrade needs and carries it out on a press. RefreshForForm fetches the
 * cards, price and owned item from the rules; RefreshState turns them into one state, remembers
 * the form and redraws the parts. OnClick acts on that stored state: it opens the search, runs a
 * rewarded ad or goes to Upgrade, which applies the rules and refreshes again. Until a first
 * refresh there is no form and a press does nothing. While an ad runs, bAdRunning blocks further
 * presses.
 */
#include "ui/UIUpgradeEvoFormButton.h"

#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "items/ItemStore.h"
#include "items/ItemTypes.h"
#include "meta/Evolution.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/RewardedAd.h"
#include "ui/WidgetParts.h"

#include <algorithm>
#include <string>

namespace EVO {

using Lumo::Item;

namespace {

// The block: the cards bar on top, the button under it with the level, the label, the price and the
// ad mark.
constexpr struct {
    // The 52 high bar and the 140 high button take 192 of the 210, which leaves 18 between them.
    engine::Vec2 Size{540, 210};
    const char* PanelArt = "art/ui/panel.svg";
    Orb::WidgetBox Bar{{0.5f, 1}, {540, 52}, {0, 0}};
    engine::Color BarBack{0.05f, 0.06f, 0.12f, 0.8f};
    engine::Color BarFill{0.15f, 0.35f, 0.75f, 1};
    float BarFont = 34;
    Orb::WidgetBox Button{{0.5f, 0}, {540, 140}, {0, 0}};
    Orb::WidgetBox Level{{0, 0.5f}, {104, 104}, {18, 0}};
    float LevelFont = 48;
    Orb::WidgetBox Label{{0.5f, 0.5f}, {330, 70}, {24, 16}};
    float LabelFont = 42;
    Orb::WidgetBox Price{{0.5f, 0.5f}, {280, 52}, {20, -36}};
    Orb::WidgetBox PriceIcon{{0.5f, 0.5f}, {48, 48}, {-60, 0}};
    Orb::WidgetBox PriceAmount{{0.5f, 0.5f}, {160, 52}, {30, 0}};
    float PriceFont = 40;
    Orb::WidgetBox AdIcon{{1, 0.5f}, {84, 84}, {-24, 0}};
} kButton;
std::string ResourceSprite(const std::string& UID) {
    return "art/resources/" + UID + ".svg";
}
} // namespace

// Asked anew on each call, so a refresh after an upgrade reads the changed world and not an old
// copy.
EvoWorld UIUpgradeEvoFormButton::World() const {
    return WorldSource ? WorldSource() : EvoWorld::Current();
}

// The Connected test keeps a second Start from adding another handler, which would run OnClick
// twice per press.
void UIUpgradeEvoFormButton::Start() {
    if (MyButton && !click_.Connected()) {
        click_ = MyButton->onClick.Add([this] { OnClick(); });
    }
}

// Values the rules leave untouched keep these defaults: a null UserItem leads to FIND, and an
// empty Cost counts as nothing to pay.
void UIUpgradeEvoFormButton::RefreshForForm(const FEvoForm& Form) {
    int Required = 0;
    std::optional<Item> Cost;
    Item* UserItem = nullptr;
    Evolution::TryGetUpgradeDataForForm(World(), &Form, Required, Cost, UserItem);
    RefreshState(Form, UserItem, Required, Cost);
}

void UIUpgradeEvoFormButton::RefreshState(const FEvoForm& Form, const Item* UserItem, int RequiredAmount,
                                          const std::optional<Item>& Cost) {
    // Kept for OnClick and Upgrade, which get no form of their own. Later refreshes pass *form_
    // back in, so this may assign the form to itself.
    form_ = Form;
    const EvoWorld W = World();
    if (!UserItem) {
        // The order of the tests matters: a missing item must be caught before its Amount is read,
        // and missing cards come before the price, so an ad is never offered while cards are
        // lacking.
        state_ = EState::FIND;
    } else if (UserItem->Amount < RequiredAmount) {
        state_ = EState::NOT_ENOUGH_CARDS;
    } else if (!Cost || Cost->Amount <= 0 || Cost->UID == Lumo::ItemUID::HARD ||
               (W.UserItems && W.UserItems->Has(*Cost))) {
        state_ = EState::CAN_UPGRADE;
    } else {
        // The limit itself still allows an ad. With a limit of 500 and a price the user cannot
        // pay, 500 gives ADS and 501 gives CAN_UPGRADE.
        state_ = Cost->Amount > Orb::Configs::GetMaxUpgradeForADSoft() ? EState::CAN_UPGRADE : EState::ADS;
    }

    const bool bBar = state_ == EState::CAN_UPGRADE || state_ == EState::NOT_ENOUGH_CARDS;
    const int Held = UserItem ? UserItem->Amount : 0;
    // At least 1, so the fill below never divides by zero. Holding 7 of 10 fills 0.7; the text
    // still prints RequiredAmount unchanged.
    const int Needed = std::max(1, RequiredAmount);
    const bool bFull = Held >= Needed;
    if (Progress) {
        Progress->SetActive(bBar);
    }
    if (ProgressFill) {
        ProgressFill->SetFillAmount(static_cast<float>(Held) / static_cast<float>(Needed));
        ProgressFill->color = bFull ? ReadyToUpgradeColor : DefaultProgressColor;
    }
    if (ProgressText) {
        ProgressText->text = std::to_string(Held) + " / " + std::to_string(RequiredAmount);
    }
    if (LevelBG) {
        LevelBG->gameObject().SetActive(UserItem != nullptr);
        LevelBG->color = LvlBGColors[bFull ? 1 : 0];
    }
    if (LevelText) {
        LevelText->text = UserItem ? std::to_string(UserItem->MaxAmount) : std::string();
    }
    if (Price) {
        // Hidden for ADS as well, where the label says the upgrade is free.
        Price->SetActive(bBar && Cost && Cost->Amount > 0);
    }
    // Without a Cost the icon and amount keep their old content, which does not show because Price
    // is hidden in that case.
    if (Cost && PriceIcon) {
        PriceIcon->sprite = ResourceSprite(Cost->UID);
    }
    if (Cost && PriceText) {
        PriceText->text = std::to_string(Cost->Amount);
    }
    if (AdIcon) {
        AdIcon->SetActive(state_ == EState::ADS);
    }
    if (Label) {
        // NOT_ENOUGH_CARDS shares the upgrade label with CAN_UPGRADE; the bar and the button
        // colour tell them apart.
        const char* Sid = state_ == EState::FIND  ? "SID_FIND"
                          : state_ == EState::ADS ? "SID_FREE"
                                                  : "SID_UPGRADE";
        Label->text = Lumo::Locale::GetText(Sid);
    }
    if (MyButton) {
        if (auto* Back = MyButton->gameObject().GetComponent<engine::Image>()) {
            // The state's number is the index, so StateColors must keep the order of EState and
            // grow with it.
            Back->color = StateColors[static_cast<size_t>(state_)];
        }
    }
    SetInteractable();
}

// Only a running ad locks the button. With too few cards it stays pressable, so that a press can
// report what is missing.
void UIUpgradeEvoFormButton::SetInteractable() {
    if (MyButton) {
        MyButton->interactable = !bAdRunning;
    }
}

void UIUpgradeEvoFormButton::OnClick() {
    if (!form_ || bAdRunning) {
        return;
    }
    Lumo::Audio::PlaySound("Click");
    switch (state_) {
    case EState::FIND:
        if (OnFind) {
            OnFind();
        }
        return;
    case EState::ADS: {
        Orb::IRewardedAd& Ads = Orb::RewardedAds();
        if (!Ads.IsLoaded()) {
            if (OnNoAds) {
                OnNoAds();
            }
            return;
        }
        // Set before Show, so that a result delivered at once finds the flag already up and clears
        // it for good.
        bAdRunning = true;
        SetInteractable();
        // The button may be destroyed while the ad plays, so the result goes through a Ref.
        const auto Self = SelfRef<UIUpgradeEvoFormButton>();
        Ads.Show(AdPlacement, [Self](Orb::ERewardedAdResult Result) {
            UIUpgradeEvoFormButton* B = Self.Get();
            if (!B) {
                return;
            }
            B->bAdRunning = false;
            // Only a finished ad pays. A failed one gives the no-ads notice, and any other result
            // changes nothing.
            if (Result == Orb::ERewardedAdResult::FINISHED) {
                B->Upgrade(true);
            } else if (Result == Orb::ERewardedAdResult::FAILED && B->OnNoAds) {
                B->OnNoAds();
            }
            B->SetInteractable();
            // Redraws after an unsuccessful ad too, when Upgrade has not run.
            if (B->form_) {
                B->RefreshForForm(*B->form_);
            }
        });
        return;
    }
    case EState::CAN_UPGRADE:
    // Too few cards also goes to the rules; their refusal is what triggers OnNoResources.
    case EState::NOT_ENOUGH_CARDS:
        Upgrade(false);
        return;
    }
}

// Needs form_ to be set. OnClick checks it before either path here, and nothing in this class
// clears it again.
void UIUpgradeEvoFormButton::Upgrade(bool bAdsWatched) {
    bool bUpgraded = false;
    {
        // The price, the cards and the level reach the disk together or not at all.
        engine::PrefsStore::Batch Transaction(engine().prefs());
        // The batch ends with this block, so the notice, the sound and the redraw below run after
        // the transaction is closed.
        bUpgraded = Evolution::UpgradeEvoForm(World(), &*form_, bAdsWatched);
    }
    if (!bUpgraded) {
        if (OnNoResources) {
            OnNoResources();
        }
        return;
    }
    Lumo::Audio::PlaySound("Coins");
    RefreshForForm(*form_);
}

UIUpgradeEvoFormButton* UIUpgradeEvoFormButton::Build(engine::GameObject* Parent) {
    using namespace engine;
    GameObject* Root = CreateUiObject("UpgradeEvoFormButton", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kButton.Size);
    auto* Upgrade = Root->AddComponent<UIUpgradeEvoFormButton>();
    Image* BarBack = Orb::PlaceImage(Root, "Progress", kButton.PanelArt, kButton.BarBack, kButton.Bar, false);
    // Progress is the bar's background object, so switching it off hides the fill and text inside
    // it too.
    Upgrade->Progress = MakeRef(&BarBack->gameObject());
    Image* BarFill = CreateImage("Fill", &BarBack->gameObject(), kButton.BarFill);
    BarFill->raycastTarget = false;
    Upgrade->ProgressFill = MakeRef(BarFill);
    Upgrade->ProgressText = MakeRef(CreateText("Text", &BarBack->gameObject(), "", kButton.BarFont));
    Upgrade->ProgressText->bold = true;
    Button* UpButton = Orb::PlaceButton(Root, "Button", "", Color::White(), kButton.Button, 1);
    // The button's own label gives way to UpgradeLabel below, which is placed beside the level
    // plate.
    Orb::ButtonLabel(UpButton)->gameObject().SetActive(false);
    Upgrade->MyButton = MakeRef(UpButton);
    GameObject* Face = &UpButton->gameObject();
    Image* Level = Orb::PlaceImage(Face, "Level", kButton.PanelArt, Color::White(), kButton.Level, false);
    Upgrade->LevelBG = MakeRef(Level);
    Upgrade->LevelText = MakeRef(CreateText("Text", &Level->gameObject(), "", kButton.LevelFont));
    Upgrade->LevelText->bold = true;
    Upgrade->Label =
        MakeRef(Orb::PlaceText(Face, "UpgradeLabel", "", kButton.LabelFont, kButton.Label, true));
    // An empty parent for icon and amount, so one SetActive hides both.
    GameObject* Price = CreateUiObject("Price", Face);
    Price->GetComponent<RectTransform>()->Place(kButton.Price.anchor, kButton.Price.size,
                                                kButton.Price.offset);
    Upgrade->Price = MakeRef(Price);
    Upgrade->PriceIcon = MakeRef(Orb::PlaceImage(Price, "Icon", "", Color::White(), kButton.PriceIcon));
    Text* PriceText = Orb::PlaceText(Price, "Amount", "", kButton.PriceFont, kButton.PriceAmount, true);
    PriceText->alignment = TextAnchor::MiddleLeft;
    Upgrade->PriceText = MakeRef(PriceText);
    Image* Ad = Orb::PlaceImage(Face, "AdIcon", "art/ui/ad.svg", Color::White(), kButton.AdIcon);
    Upgrade->AdIcon = MakeRef(&Ad->gameObject());
    return Upgrade;
}

} // namespace EVO
