#pragma once
// The combat screen's level bar: the user's fighter's experience towards the next level, with the
// level number at its left.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "items/Item.h"

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace Orb {

class CombatPawn;

class UILvlProgress : public engine::Component {
public:
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Text> LevelLabel;
    engine::Ref<CombatPawn> MyHero;

    // The bar centred at the top of the screen, under the counters.
    static UILvlProgress* Create(engine::GameObject* Parent);

    // Follows the pawn's level road; draws at once with its level and amount 0.
    void Init(engine::Ref<CombatPawn> MyHeroToSet);
    // Range from the interval, value tweened to Amount, label "LVL  N". Nothing without an interval.
    void Draw(int Level, int Amount, const Lumo::Item* CurrentInterval);

protected:
    void OnDestroy() override;

private:
    engine::Connection ProgressConnection;
};

} // namespace Orb
