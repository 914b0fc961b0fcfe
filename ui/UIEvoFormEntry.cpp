/*
 * Shows one grid cell in one of three states: no form, a form not owned, or an owned form. Refresh
 * works out the state from the form and the user's items and stores the flags that the getters
 * return. Highlight and branch state are set separately and also need a form to be present.
 */
#include "ui/UIEvoFormEntry.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Evolution.h"
#include "ui/LobbyCurrentEvoForms.h"
#include "ui/UIRarityPart.h"

#include <string>

namespace EVO {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& Object, bool bOn) {
    if (Object) {
        Object->SetActive(bOn);
    }
}
} // namespace

void UIEvoFormEntry::Start() {
    // The connection check keeps a repeated Start from adding a second handler, which would report
    // one tap twice.
    if (MyButton && !click_.Connected()) {
        click_ = MyButton->onClick.Add([this] {
            if (OnClick && Form) {
                OnClick(*this);
            }
        });
    }
}

void UIEvoFormEntry::Refresh(const EvoWorld& W) {
    SetActive(Content, Form.has_value());
    if (MyButton) {
        MyButton->SetEnabled(Form.has_value());
    }
    if (!Form) {
        // A cell that lost its form must not go on reporting the old form's flags.
        bOwned = bCanUpgrade = false;
        return;
    }
    if (Rarity) {
        Rarity->SetRarity(*Form);
    }
    int Required = 0;
    std::optional<Lumo::Item> Cost;
    Lumo::Item* UserItem = nullptr;
    Evolution::TryGetUpgradeDataForForm(W, &*Form, Required, Cost, UserItem);
    // Ownership is looked up on its own and replaces what the upgrade query put in UserItem, so it
    // does not hang on that query's result.
    UserItem = Evolution::GetUserForm(W, Form->UID());
    bOwned = UserItem != nullptr;
    SetActive(LockedContent, !bOwned);
    SetActive(LevelBadge, bOwned);
    if (Picture) {
        Picture->sprite = LobbyCurrentEvoForms::FormSprite(Form->UID());
        Picture->color = bOwned ? engine::Color::White() : engine::Color{0, 0, 0, 0.85f};
    }
    if (!UserItem) {
        bCanUpgrade = false;
        SetActive(Bar, false);
        SetActive(CanUpgradeMark, false);
        if (CardsText) {
            CardsText->gameObject().SetActive(false);
            SetActive(CardsBack, false);
        }
        return;
    }
    if (LevelText) {
        LevelText->text = std::to_string(UserItem->MaxAmount);
    }
    bCanUpgrade = UserItem->Amount >= Required;
    if (CardsText) {
        CardsText->gameObject().SetActive(true);
        SetActive(CardsBack, true);
        CardsText->text = std::to_string(UserItem->Amount) + "/" + std::to_string(Required);
    }
    SetActive(Bar, !bCanUpgrade);
    SetActive(CanUpgradeMark, bCanUpgrade);
    if (BarFill) {
        // With 3 of 10 cards the bar is filled to 0.3; a requirement of 0 gives a full bar instead
        // of a division by zero.
        BarFill->SetFillAmount(
            Required > 0 ? static_cast<float>(UserItem->Amount) / static_cast<float>(Required) : 1.f);
    }
}

void UIEvoFormEntry::SetHighlighted(bool bOn) {
    bHighlighted = bOn && Form.has_value();
    SetActive(Highlight, bHighlighted);
}

void UIEvoFormEntry::SetActiveBranch(bool bActive, engine::Color ActiveColor, engine::Color InactiveColor) {
    bEquipped = bActive && Form.has_value();
    // The line pieces take the colour even in a cell without a form, so the branch's line stays
    // unbroken; only the equipped mark needs a form.
    const engine::Color Colour = bActive ? ActiveColor : InactiveColor;
    if (Link) {
        Link->color = Colour;
    }
    if (Connector) {
        Connector->color = Colour;
    }
    SetActive(EquippedIndicator, bEquipped);
}

} // namespace EVO
