#pragma once
// One row of the evolution grid: its Roman level label and one entry per branch.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Text;
}

namespace EVO {

class UIEvoFormEntry;

class UIEvolutionGridLevel : public engine::Component {
public:
    int Level = 0;
    engine::Ref<engine::Text> Label;
    std::vector<engine::Ref<UIEvoFormEntry>> Entries;

    // The last row leads nowhere.
    void HideConnectors();
};

} // namespace EVO
