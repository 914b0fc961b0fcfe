/*
 * Builds and fills a card for one evolution form given as a reward: the amount won, and below it
 * how far the user's own copy is from its next upgrade. Build creates the widgets with the
 * ownership parts hidden, then Init binds an item and a click handler and calls Refresh. Refresh
 * reads the user's current state and picks between the progress bar and the upgrade mark. After
 * SubsribeToUpgrade a change to the same form in the inventory runs Refresh again, so the card
 * follows it while shown.
 */
#include "ui/UIEvoFormRewardView.h"

#include "core/Configs.h"
#include "core/OrbExtensionMethods.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "meta/EvoFormsSO.h"
#include "meta/Evolution.h"
#include "ui/LobbyCurrentEvoForms.h"
#include "ui/UIRarityPart.h"
#include "ui/UiText.h"
#include "ui/WidgetParts.h"

#include <optional>

namespace Orb {

namespace {
using engine::Color;
using engine::Vec2;

constexpr struct {
    Vec2 size{200, 270};
    float frameInset = 6;
    WidgetBox picture{{0.5f, 1}, {130, 130}, {0, -34}};
    WidgetBox evoLevel{{0, 1}, {56, 40}, {8, -8}};
    float evoLevelFont = 28;
    WidgetBox amount{{1, 1}, {76, 40}, {-8, -8}};
    float amountFont = 30;
    WidgetBox name{{0.5f, 0}, {188, 34}, {0, 60}};
    float nameFont = 24;
    WidgetBox level{{0, 0}, {46, 46}, {6, 8}};
    float levelFont = 26;
    WidgetBox bar{{1, 0}, {136, 36}, {-8, 13}};
    float cardsFont = 24;
    Color badge{0.08f, 0.1f, 0.2f, 0.9f};
    Color barBack{0.05f, 0.06f, 0.12f, 0.85f};
    Color barFill{0.15f, 0.35f, 0.75f, 1};
    Color canUpgrade{0.2f, 0.7f, 0.3f, 1};
    WidgetBox arrow{{0, 0.5f}, {30, 30}, {4, 0}};
} kLayout;

void SetActive(const engine::Ref<engine::GameObject>& Object, bool bOn) {
    if (Object) {
        Object->SetActive(bOn);
    }
}
} // namespace

// Returns false when the config has no form for the item, before any handler is attached or widget
// filled; UIDailyDeals then destroys the card's holder. On a repeated call the new handler
// replaces the old one.
bool UIEvoFormRewardView::Init(const Lumo::Item& Item, std::function<void(UIEvoFormRewardView&)> OnClick) {
    item_ = Item;
    const std::shared_ptr<EVO::EvoFormsSO> Forms = Configs::Exist() ? Configs::GetEvolutionConfig() : nullptr;
    const EVO::FEvoForm* Form = Forms ? Forms->Get(Item.UID) : nullptr;
    if (!Form) {
        engine::Log::Warning("No form for " + Item.UID);
        return false;
    }
    onClick_ = std::move(OnClick);
    // Connected once only: the handler looks up onClick_ at the time of the press, so a later Init
    // needs no new connection.
    if (MyButton && !click_.Connected()) {
        const auto Self = SelfRef<UIEvoFormRewardView>();
        click_ = MyButton->onClick.Add([Self] {
            if (UIEvoFormRewardView* V = Self.Get(); V && V->onClick_) {
                V->onClick_(*V);
            }
        });
    }
    if (Picture) {
        Picture->sprite = EVO::LobbyCurrentEvoForms::FormSprite(Item.UID);
    }
    if (AmountText) {
        AmountText->text = "x" + std::to_string(Item.Amount);
    }
    if (EvoLevelText) {
        // Lvl counts from 0 and the card from I, so a form with Lvl 2 shows III.
        EvoLevelText->text = ExtensionMethods::ToRomanNumber(Form->Lvl + 1);
    }
    if (Rarity) {
        Rarity->SetRarity(*Form);
    }
    // Needs item_, which was set at the top.
    Refresh();
    return true;
}

void UIEvoFormRewardView::Refresh() {
    const EVO::EvoWorld W = EVO::EvoWorld::Current();
    const EVO::FEvoForm* Form = W.Forms ? W.Forms->Get(item_.UID) : nullptr;
    int Required = 0;
    std::optional<Lumo::Item> Cost;
    Lumo::Item* Owned = nullptr;
    EVO::Evolution::TryGetUpgradeDataForForm(W, Form, Required, Cost, Owned);
    // As the upgrade query also writes to Owned, the user's copy is looked up separately, and
    // ownership does not depend on whether an upgrade was found.
    Owned = Form ? EVO::Evolution::GetUserForm(W, item_.UID) : nullptr;
    bOwned = Owned != nullptr;
    // NoUpgradeAmount marks a form with no further upgrade, so such a form never counts as
    // upgradable, however many cards are held. Otherwise 12 cards of 10 show the mark, and 3 of 10
    // show the bar.
    bCanUpgrade = bOwned && Required < EVO::Evolution::NoUpgradeAmount && Owned->Amount >= Required;
    SetActive(UpgradeLevel, bOwned);
    SetActive(CanUpgradeMark, bCanUpgrade);
    SetActive(Bar, bOwned && !bCanUpgrade);
    // The texts below read the user's copy, which is null here; their parts were just hidden.
    if (!bOwned) {
        return;
    }
    if (UpgradeLevelText) {
        UpgradeLevelText->text = std::to_string(Owned->MaxAmount);
    }
    const bool bMaxed = Required >= EVO::Evolution::NoUpgradeAmount;
    if (CardsText) {
        // Without a next upgrade there is no target to show, so the text is the bare card count.
        CardsText->text = bMaxed ? std::to_string(Owned->Amount)
                                 : std::to_string(Owned->Amount) + "/" + std::to_string(Required);
    }
    if (BarFill) {
        // 3 cards of 10 fill 0.3. A form without a next upgrade gets a full bar, and so does a
        // requirement of 0, which must not be divided by.
        BarFill->SetFillAmount(
            Required > 0 && !bMaxed ? static_cast<float>(Owned->Amount) / static_cast<float>(Required) : 1.f);
    }
}

void UIEvoFormRewardView::ToggleButton(bool bOn) {
    if (MyButton) {
        MyButton->interactable = bOn;
    }
}

void UIEvoFormRewardView::SubsribeToUpgrade(Inventory* Inv) {
    // The first inventory stays: later calls do nothing while connected. With a null inventory the
    // card keeps what Init showed, without live updates.
    if (change_.Connected() || !Inv) {
        return;
    }
    const auto Self = SelfRef<UIEvoFormRewardView>();
    change_ = Inv->EventOnEvoFormChange.Add([Self](const Lumo::Item& Current, int, bool) {
        // The event also reports other forms, so the UID is compared; the reference check covers a
        // card that is already gone.
        if (UIEvoFormRewardView* V = Self.Get(); V && Current.UID == V->item_.UID) {
            V->Refresh();
        }
    });
}

// The inventory is not owned by the card, so its connection is cut here and not left to call a
// destroyed view.
void UIEvoFormRewardView::OnDestroy() {
    click_.Disconnect();
    change_.Disconnect();
}

// Creates the widgets under Parent and returns the view without an item. Call Init next, as the
// picture and the texts about the form are empty until then.
UIEvoFormRewardView* UIEvoFormRewardView::Build(engine::GameObject* Parent) {
    using namespace engine;
    const auto& L = kLayout;
    GameObject* Root = CreateUiObject("UIEvoFormRewardView", Parent);
    Root->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, L.size);
    auto* View = Root->AddComponent<UIEvoFormRewardView>();
    // Frame, Background and NameText are handed to this part below; Init's SetRarity call works on
    // them, so they must be bound before it.
    auto* Rarity = Root->AddComponent<EVO::UIRarityPart>();
    View->Rarity = MakeRef(Rarity);
    // The frame takes the pointer: the whole card is the button.
    Image* Frame = Root->AddComponent<Image>();
    Frame->sprite = "art/ui/card.svg";
    Rarity->Frame = MakeRef(Frame);
    // Sits on the root with the frame, so a press anywhere on the card reaches MyButton, which
    // ToggleButton can switch off.
    auto* Press = Root->AddComponent<Button>();
    View->MyButton = MakeRef(Press);
    Image* Back = CreateImage("Background", Root, Color::White());
    Back->sprite = "art/ui/card.svg";
    // Lies over the frame and must let the pointer through to it.
    Back->raycastTarget = false;
    Back->gameObject().GetComponent<RectTransform>()->Stretch(L.frameInset, L.frameInset, L.frameInset,
                                                              L.frameInset);
    Rarity->Background = MakeRef(Back);

    View->Picture = MakeRef(PlaceImage(Root, "Picture", "", Color::White(), L.picture));
    Image* EvoBack = PlaceImage(Root, "EvoLevel", "", L.badge, L.evoLevel, false);
    View->EvoLevelText = MakeRef(
        PlaceText(&EvoBack->gameObject(), "Text", "", L.evoLevelFont, {{0.5f, 0.5f}, L.evoLevel.size}, true));
    // Texts sit on dark plates: the rarity colours run from pale grey to gold.
    Image* AmountBack = PlaceImage(Root, "Amount", "", L.badge, L.amount, false);
    View->AmountText = MakeRef(
        PlaceText(&AmountBack->gameObject(), "Text", "", L.amountFont, {{0.5f, 0.5f}, L.amount.size}, true));
    Image* NameBack = PlaceImage(Root, "NamePlate", "", L.badge, L.name, false);
    Text* Name =
        PlaceText(&NameBack->gameObject(), "Name", "", L.nameFont, {{0.5f, 0.5f}, L.name.size}, true);
    Name->wrap = false;
    Rarity->NameText = MakeRef(Name);
    Rarity->bNameInRarityColor = false;

    Image* Level = PlaceImage(Root, "UpgradeLevel", "", L.badge, L.level, false);
    View->UpgradeLevel = MakeRef(&Level->gameObject());
    View->UpgradeLevelText =
        MakeRef(PlaceText(&Level->gameObject(), "Text", "", L.levelFont, {{0.5f, 0.5f}, L.level.size}, true));
    Image* Bar = PlaceImage(Root, "Bar", "", L.barBack, L.bar, false);
    View->Bar = MakeRef(&Bar->gameObject());
    Image* Fill = CreateImage("Fill", &Bar->gameObject(), L.barFill);
    Fill->raycastTarget = false;
    View->BarFill = MakeRef(Fill);
    View->CardsText =
        MakeRef(PlaceText(&Bar->gameObject(), "Cards", "", L.cardsFont, {{0.5f, 0.5f}, L.bar.size}, true));
    // Uses the bar's own box: the two take the same place, and Refresh shows at most one of them.
    Image* Mark = PlaceImage(Root, "CanUpgrade", "", L.canUpgrade, L.bar, false);
    View->CanUpgradeMark = MakeRef(&Mark->gameObject());
    PlaceImage(&Mark->gameObject(), "Arrow", "art/ui/up_arrow.svg", Color::White(), L.arrow);
    // The text box is 136 - 36 = 100 wide and moved 16 to the right, which leaves room for the
    // arrow, 30 wide, at the left edge.
    PlaceText(&Mark->gameObject(), "Text", Lumo::LocalizedOr("SID_UPGRADE", "UPGRADE"), L.cardsFont - 4,
              {{0.5f, 0.5f}, {L.bar.size.x - 36, L.bar.size.y}, {16, 0}}, true);
    // Hidden until Refresh knows whether the user owns the form, so a card not yet initialised
    // shows no empty level or bar.
    View->UpgradeLevel->SetActive(false);
    View->Bar->SetActive(false);
    View->CanUpgradeMark->SetActive(false);
    return View;
}

} // namespace Orb
