/*
 * Opens a window for one form with an enlarged card, its stats and the upgrade button, and keeps
 * them current while it is open. Show copies the form, rebuilds the card and listens to the
 * inventory; a matching change leads through OnFormChange to Refresh and a short punch of the
 * numbers. The window is reused after closing, so Show replaces what the last form left behind,
 * and Close ends the listening.
 */
#include "ui/UIUpgradePopup.h"

#include "core/Configs.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "meta/EvoFormsSO.h"
#include "services/Locale.h"
#include "ui/PopupFrame.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UILobbyStats.h"
#include "ui/UIUpgradeEvoFormButton.h"
#include "ui/UiFade.h"
#include "ui/WidgetParts.h"

namespace Orb {

namespace {
constexpr struct {
    engine::Vec2 Window{860, 1080};
    WidgetBox Card{{0.5f, 1}, {200, 270}, {0, -190}};
    float CardScale = 1.3f;
    // The numbers' row under the card: icon, value, gain for damage, then for health.
    WidgetBox Stats{{0.5f, 1}, {760, 80}, {0, -580}};
    // Offsets run left to right: the damage value starts at 84 and is 150 wide, so its gain starts
    // at 234. The health group repeats this 374 further on and ends at 748 of the row's 760.
    WidgetBox DamageIcon{{0, 0.5f}, {64, 64}, {10, 0}};
    WidgetBox DamageValue{{0, 0.5f}, {150, 64}, {84, 0}};
    WidgetBox DamageAdded{{0, 0.5f}, {140, 64}, {234, 0}};
    WidgetBox HealthIcon{{0, 0.5f}, {64, 64}, {384, 0}};
    WidgetBox HealthValue{{0, 0.5f}, {150, 64}, {458, 0}};
    WidgetBox HealthAdded{{0, 0.5f}, {140, 64}, {608, 0}};
    float StatFont = 46;
    engine::Color Gain{0.5f, 0.95f, 0.4f, 1};
    WidgetBox Upgrade{{0.5f, 0}, {540, 210}, {0, 60}};
    // The numbers' punch on a change of the form.
    engine::Vec3 Punch{0.1f, 0.1f, 0};
    float PunchSeconds = 0.3f;
    int PunchVibrato = 10;
    float PunchElasticity = 1;
} kPopup;
} // namespace

// The former card is destroyed first, as each Show builds a new one. A form missing from the
// config leaves form_ empty: the window still opens with card and name, but Refresh then leaves
// the stats and button untouched.
void UIUpgradePopup::Show(const UIEvoFormRewardView& InvItem, Inventory* Inv) {
    if (View) {
        engine::GameObject::Destroy(&View->gameObject());
    }
    View = {};
    const Lumo::Item& Item = InvItem.GetItem();
    form_.reset();
    const std::shared_ptr<EVO::EvoFormsSO> Forms = Configs::Exist() ? Configs::GetEvolutionConfig() : nullptr;
    if (const EVO::FEvoForm* F = Forms ? Forms->Get(Item.UID) : nullptr) {
        form_ = *F;
    }
    if (InvItemParent) {
        // The popup builds its own card, so the caller's stays where it is. Its button is switched
        // off, and the scale of 1.3 turns 200 by 270 into 260 by 351.
        UIEvoFormRewardView* Copy = UIEvoFormRewardView::Build(InvItemParent.Get());
        Copy->Init(Item);
        Copy->ToggleButton(false);
        Copy->SubsribeToUpgrade(Inv);
        Copy->transform().SetLocalScale({kPopup.CardScale, kPopup.CardScale, 1});
        View = Copy->SelfRef<UIEvoFormRewardView>();
    }
    if (EvoFormName) {
        EvoFormName->text = Lumo::Locale::GetText("SID_" + Item.UID);
    }
    // Disconnected even when Inv is null, since Show can be called again without a Close and the
    // old inventory must not go on driving the popup.
    formChange_.Disconnect();
    if (Inv) {
        formChange_ = Inv->EventOnEvoFormChange.Add(
            [this](const Lumo::Item& Current, int, bool) { OnFormChange(Current); });
    }
    // Runs before the base Show, so the window appears with the new form's numbers.
    Refresh();
    transform().SetAsLastSibling();
    Lumo::PopupPanel::Show();
}

void UIUpgradePopup::Refresh() {
    if (!form_) {
        return;
    }
    EVO::UIUpgradeEvoFormButton* Button = UpgradeEvoFormButton.Get();
    // The button goes first, because its refreshed state decides the preview below.
    if (Button) {
        Button->RefreshForForm(*form_);
    }
    if (UIStats) {
        // Only too few cards turns the preview off; a popup without a button keeps it on.
        const bool bPreview =
            !Button || Button->State() != EVO::UIUpgradeEvoFormButton::EState::NOT_ENOUGH_CARDS;
        UIStats->RefreshStats(&*form_, bPreview);
    }
}

// The inventory reports changes of other forms too, and those must not redraw or punch this one.
void UIUpgradePopup::OnFormChange(const Lumo::Item& Current) {
    if (!form_ || Current.UID != form_->UID()) {
        return;
    }
    Refresh();
    if (UIStats && Lumo::HasTweenRunner(engine())) {
        engine::Transform& T = UIStats->transform();
        // A second change may arrive within the 0.3 seconds of the last punch; the reset makes the
        // new one start from normal size.
        T.SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(T, kPopup.Punch, kPopup.PunchSeconds, kPopup.PunchVibrato,
                                  kPopup.PunchElasticity);
    }
}

// The popup outlives its closing, so it must stop listening here; the next Show connects again.
void UIUpgradePopup::Close() {
    formChange_.Disconnect();
    Lumo::PopupPanel::Close();
}

void UIUpgradePopup::OnDestroy() {
    // The handler holds a bare this, so it has to be cut before the popup goes away.
    formChange_.Disconnect();
    Lumo::PopupPanel::OnDestroy();
}

UIUpgradePopup* UIUpgradePopup::Build(engine::GameObject* Parent) {
    using namespace engine;
    Lumo::PopupFrame Frame = Lumo::BuildPopupFrame(Parent, "UIUpgradePopup", kPopup.Window, "");
    auto* Popup = Frame.Root->AddComponent<UIUpgradePopup>();
    Lumo::WirePopup(*Popup, Frame);
    // Keeps the popup for the next Show instead of deleting it on close.
    Popup->DeleteOnClose = false;
    Popup->EvoFormName = MakeRef(Frame.Title);

    GameObject* Card = CreateUiObject("InvItemParent", Frame.Window);
    Card->GetComponent<RectTransform>()->Place(kPopup.Card.anchor, kPopup.Card.size, kPopup.Card.offset);
    Popup->InvItemParent = MakeRef(Card);

    GameObject* Row = CreateUiObject("UIStats", Frame.Window);
    Row->GetComponent<RectTransform>()->Place(kPopup.Stats.anchor, kPopup.Stats.size, kPopup.Stats.offset);
    auto* Stats = Row->AddComponent<EVO::UILobbyStats>();
    PlaceImage(Row, "DamageIcon", "art/skills/DAMAGE_UP.svg", Color::White(), kPopup.DamageIcon);
    PlaceImage(Row, "HealthIcon", "art/skills/MAX_HP_UP.svg", Color::White(), kPopup.HealthIcon);
    // Builds the four numbers alike, left-aligned so a longer value grows away from its icon.
    const auto Number = [Row](const char* Name, const WidgetBox& Box, Color C) {
        Text* T = PlaceText(Row, Name, "", kPopup.StatFont, Box, true);
        T->alignment = TextAnchor::MiddleLeft;
        T->color = C;
        return MakeRef(T);
    };
    Stats->DamageText = Number("Damage", kPopup.DamageValue, Color::White());
    Stats->HealthText = Number("Health", kPopup.HealthValue, Color::White());
    Stats->DamageAddedText = Number("DamageAdded", kPopup.DamageAdded, kPopup.Gain);
    Stats->HealthAddedText = Number("HealthAdded", kPopup.HealthAdded, kPopup.Gain);
    Popup->UIStats = MakeRef(Stats);

    // The button brings its own layout and is only positioned here. Its OnNoAds, OnNoResources and
    // OnFind stay unset in this method, and a press skips a callback that is unset.
    EVO::UIUpgradeEvoFormButton* Upgrade = EVO::UIUpgradeEvoFormButton::Build(Frame.Window);
    Upgrade->gameObject().GetComponent<RectTransform>()->Place(kPopup.Upgrade.anchor, kPopup.Upgrade.size,
                                                               kPopup.Upgrade.offset);
    Popup->UpgradeEvoFormButton = MakeRef(Upgrade);
    return Popup;
}

} // namespace Orb
