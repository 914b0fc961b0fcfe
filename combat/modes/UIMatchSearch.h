#pragma once
// The search panel in the lobby: how many players are needed, how many are "found" so far, a progress
// bar and a cancel button. A change of the count punches the current-count label, green when players
// came, red when some left.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
} // namespace engine

namespace Orb {

class UIMatchSearch : public engine::Component {
public:
    // The lobby camera; the panel asks it for its search view (none in a lobby without a camera rig).
    engine::Ref<engine::GameObject> LCam;
    engine::Ref<engine::Text> BattlersMaxLabel;
    engine::Ref<engine::Text> BattlersCurrentLabel;
    engine::Vec3 AddScale{1.1f, 1.1f, 1.1f};
    engine::Vec3 RemoveScale{0.75f, 0.75f, 0.75f};
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Button> CancelButton;
    // The animated children; collected from the direct children when the panel starts.
    std::vector<engine::Ref<engine::GameObject>> ShowHideElems;

    void Show();
    void Hide();
    void UpdateBattlersCount(int Current, int Max, int Delta);

    // Builds the panel's widgets under Parent (inactive until shown).
    static UIMatchSearch* Create(engine::GameObject* Parent);

protected:
    void Awake() override;

private:
    void CollectElems();
};

} // namespace Orb
