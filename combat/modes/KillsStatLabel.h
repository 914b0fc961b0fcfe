#pragma once
// A corner counter of the battle screen: the user's kills (skull) or the fighters left.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class KillsStatLabel : public engine::Component {
public:
    enum class EKind { Kills, Left };

    EKind Kind = EKind::Kills;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Icon;

    void SetValue(int Value);
    int Value() const { return Shown; }

    // Kills: the top row's left; Left: the second row's left.
    static KillsStatLabel* Create(engine::GameObject* Parent, EKind Kind = EKind::Kills);

private:
    int Shown = 0;
};

} // namespace Orb
