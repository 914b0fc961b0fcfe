#pragma once
// The boss's own health bar across the top of the battle screen: its title and a fill that follows
// its health.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Orb {

class UIBossHealthBar : public engine::Component {
public:
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Amount;

    void Draw(int HP, int MaxHP);
    static UIBossHealthBar* Build(engine::GameObject* Parent);
};

} // namespace Orb
