#pragma once
// What a box can hold, as the box screens describe it: the title "POSSIBLE REWARDS(N):" with the
// box's number of draws, the HARD and SOFT it may give with their amount ranges, and one rarity badge
// per rarity of the forms it may give, lowest first. UIShopLootboxDesc is the shop card's short form:
// the title in upper case and the HARD and SOFT icons when the box may give them.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "meta/FLootBox.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UIResView;

// What the box may give, from the registry's box gacha tables; none without them or for an unknown
// gacha box.
std::optional<std::vector<Lumo::Item>> PossibleRewardsOf(const Lumo::FLootBox& Box);
// The distinct rarities of the forms among Possible, ascending (forms the registry does not know are
// skipped).
std::vector<int> PossibleFormRarities(const std::vector<Lumo::Item>& Possible);
std::string PossibleRewardsTitle(const Lumo::FLootBox& Box, bool bUpperCase);

class UIChestDescription : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    bool bUpperCaseTitle = false;
    engine::Ref<UIResView> Hard;
    engine::Ref<UIResView> Soft;
    // Holds the rarity badges: its first child is the template, the following ones are reused and
    // cloned from it when more are needed.
    engine::Ref<engine::GameObject> Badges;

    void SetDescription(const Lumo::FLootBox& Box);
    // The rarities the badges show now, in order.
    const std::vector<int>& ShownRarities() const { return rarities_; }

    static UIChestDescription* Build(engine::GameObject* Parent, float Width);

private:
    void LayOut();
    std::vector<int> rarities_;
};

class UIShopLootboxDesc : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Image> HardIcon;
    engine::Ref<engine::Image> SoftIcon;

    void SetDescription(const Lumo::FLootBox& Box);

    static UIShopLootboxDesc* Build(engine::GameObject* Parent, float Width);
};

} // namespace Orb
