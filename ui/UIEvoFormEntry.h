#pragma once
// One cell of the evolution grid. Without a form it is only a link of the branch's line. A form the
// user does not own shows as a locked silhouette; an owned one shows its picture, its upgrade level
// and its cards held against the cards the next upgrade needs, with a mark once it can be upgraded.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/FEvoForm.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace EVO {

struct EvoWorld;
class UIRarityPart;

class UIEvoFormEntry : public engine::Component {
public:
    std::optional<FEvoForm> Form;
    int Branch = 0;
    int Row = 0;

    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::GameObject> Content; // everything but the links
    engine::Ref<engine::Image> Link;
    engine::Ref<engine::Image> Connector;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::GameObject> LevelBadge;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CardsText;
    engine::Ref<engine::GameObject> CardsBack;
    engine::Ref<engine::GameObject> Bar;
    engine::Ref<engine::Image> BarFill;
    engine::Ref<engine::GameObject> CanUpgradeMark;
    engine::Ref<engine::GameObject> LockedContent;
    engine::Ref<engine::GameObject> EquippedIndicator;
    engine::Ref<UIRarityPart> Rarity;

    // Called with this entry when it is tapped.
    std::function<void(UIEvoFormEntry&)> OnClick;

    bool IsOwned() const { return bOwned; }
    bool CanUpgrade() const { return bCanUpgrade; }
    bool IsHighlighted() const { return bHighlighted; }
    bool IsEquipped() const { return bEquipped; }

    void Refresh(const EvoWorld& W);
    void SetHighlighted(bool bOn);
    void SetActiveBranch(bool bActive, engine::Color ActiveColor, engine::Color InactiveColor);

protected:
    void Start() override;

private:
    bool bOwned = false;
    bool bCanUpgrade = false;
    bool bHighlighted = false;
    bool bEquipped = false;
    engine::Connection click_;
};

} // namespace EVO
