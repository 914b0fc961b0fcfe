#pragma once
// The hint beside the lobby's form that tapping it opens the form inventory: a pointing hand that
// bobs over a short line of text. The lobby shows it with its menu and hides it with it.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Orb {

class TapToModifyElement : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Hand;
    engine::Ref<engine::Text> Label;
    float BobHeight = 12; // reference pixels
    float BobsPerSecond = 1.2f;

    void Show();
    void Hide();
    bool IsShown() const;

    // Placed by the caller; the hint never takes a touch, so a tap on it reaches the form below.
    static TapToModifyElement* Build(engine::GameObject* Parent);

protected:
    void Update() override;

private:
    float handRestY_ = 0;
    float clock_ = 0;
};

} // namespace Orb
