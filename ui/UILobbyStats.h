#pragma once
// The damage and health of a form, with the gain of the next upgrade beside them when it can be
// upgraded ("+12").

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace EVO {

struct FEvoForm;
struct EvoWorld;

class UILobbyStats : public engine::Component {
public:
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> HealthText;
    engine::Ref<engine::Text> DamageAddedText;
    engine::Ref<engine::Text> HealthAddedText;

    void RefreshStats(const FEvoForm* Form, bool bCanUpgrade);
    void RefreshStats(const EvoWorld& W, const FEvoForm* Form, bool bCanUpgrade);
};

} // namespace EVO
