#pragma once
// A form's rarity as the inventory shows it: the card's background and frame in the rarity's
// colours, the form's name, the rarity's name and one star per rarity step.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace EVO {

struct FEvoForm;

class UIRarityPart : public engine::Component {
public:
    static constexpr int MaxStars = 5;

    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> RarityText;
    // Star children, activated from the first; the rest are hidden (the built screens keep them for a
    // later form instead of destroying them).
    std::vector<engine::Ref<engine::GameObject>> Stars;
    bool bNameInRarityColor = true;
    bool bRarityInRarityColor = true;

    // Skipped for a form without a UID.
    void SetRarity(const FEvoForm& Form);
};

} // namespace EVO
