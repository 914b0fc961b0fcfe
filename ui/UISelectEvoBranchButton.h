#pragma once
// Makes the selected form's branch the active one. Locked (a lock, no label) while the user does not
// own the branch's base form; "SELECTED" and not pressable for the active branch; "SELECT" otherwise.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace EVO {

class EvoGridController;
struct EvoWorld;
struct FEvoForm;

class UISelectEvoBranchButton : public engine::Component {
public:
    enum class EStates { CAN_SELECT = 0, SELECTED = 1, LOCKED = 2 };

    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::GameObject> LockIcon;
    engine::Ref<EvoGridController> Controller;
    std::array<engine::Color, 3> StateColors{engine::Color{0.1f, 0.5f, 0.22f, 1},
                                             engine::Color{0.3f, 0.34f, 0.46f, 1},
                                             engine::Color{0.24f, 0.26f, 0.34f, 1}};

    // The state for the branch of Form, drawn.
    void Refresh(const EvoWorld& W, const FEvoForm& Form);
    EStates State() const { return state_; }
    void OnClick();

protected:
    void Start() override;

private:
    void Draw();

    EStates state_ = EStates::LOCKED;
    int branch_ = 0;
    engine::Connection click_;
};

} // namespace EVO
