#pragma once
// An element that slides and/or scales between a hidden and a shown pose (banners, side menus), on
// game time. Hiding deactivates it at the end unless told not to.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace Lumo {

class ShowHideElement : public engine::Component {
public:
    bool bMove = true;
    engine::Vec2 HiddenPosition;
    engine::Vec2 ShownPosition;
    bool bScale = false;
    engine::Vec2 HiddenScale{0, 0};
    engine::Vec2 ShownScale{1, 1};
    float Duration = 0.3f;
    float Delay = 0;
    engine::Ease Ease = engine::Ease::OutQuad;
    bool DisableAfterHide = true;

    void Show(bool bFromHidden);
    void Hide(bool bFromShown);

private:
    void Stop();
    void SetPosition(engine::Vec2 position);
    // Tweened when there is a runner and a rect, else placed at once (no tween then).
    std::optional<engine::Tween> MoveTo(engine::Vec2 position, bool animated);
};

} // namespace Lumo
