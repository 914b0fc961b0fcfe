#pragma once
// A form's upgrade as a dialog, opened from a reward's form card: a copy of the card, the form's
// name, its damage and health (with the next level's gain unless cards are missing) and the upgrade
// button. It follows the form's changes in the inventory while open: the button and the numbers
// refresh and the numbers punch.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "items/Item.h"
#include "meta/FEvoForm.h"
#include "ui/PopupPanel.h"

#include <optional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace EVO {
class UILobbyStats;
class UIUpgradeEvoFormButton;
} // namespace EVO

namespace Orb {

class Inventory;
class UIEvoFormRewardView;

class UIUpgradePopup : public Lumo::PopupPanel {
public:
    engine::Ref<engine::GameObject> InvItemParent;
    engine::Ref<engine::Text> EvoFormName;
    engine::Ref<EVO::UIUpgradeEvoFormButton> UpgradeEvoFormButton;
    engine::Ref<EVO::UILobbyStats> UIStats;
    // The copy of the card shown.
    engine::Ref<UIEvoFormRewardView> View;

    using Lumo::PopupPanel::Show;
    // Shows InvItem's form; Inv is the inventory whose changes it follows (none: it does not follow).
    void Show(const UIEvoFormRewardView& InvItem, Inventory* Inv);
    void Close() override;
    const std::optional<EVO::FEvoForm>& Form() const { return form_; }

    static UIUpgradePopup* Build(engine::GameObject* Parent);

protected:
    void OnDestroy() override;

private:
    void Refresh();
    void OnFormChange(const Lumo::Item& Current);

    std::optional<EVO::FEvoForm> form_;
    engine::Connection formChange_;
};

} // namespace Orb
