/*
 * Moves a UI element between two poses by sliding, scaling or both, with tweens when a tween
 * runner exists and by writing the end pose at once when it does not. Show and Hide first stop the
 * tweens still running on the element, so the latest call wins, then start what bMove and bScale
 * ask for. The two kinds of tween have separate keys, so Stop has to kill both. Hide ends by
 * deactivating the object, from a tween's completion or directly.
 */
#include "ui/ShowHideElement.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFade.h"

#include <optional>

namespace Lumo {

namespace {
// The key the position tweens are found by (the transform keys the scale tweens).
const void* PositionKey(const ShowHideElement* e) {
    // An address one byte into the component gives a key that differs from the component and from
    // its transform. Nothing here reads through it.
    return reinterpret_cast<const char*>(e) + 1;
}
} // namespace

void ShowHideElement::Stop() {
    if (HasTweenRunner(engine())) {
        engine::tween::Kill(transform());
        engine::tween::Kill(PositionKey(this));
    }
}

void ShowHideElement::SetPosition(engine::Vec2 position) {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = position;
    }
}

std::optional<engine::Tween> ShowHideElement::MoveTo(engine::Vec2 position, bool animated) {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!animated || !rect) {
        SetPosition(position);
        return std::nullopt;
    }
    // The closures hold a Ref because the rect can be destroyed while the tween runs; the getter
    // then yields zero and the setter does nothing.
    auto ref = engine::MakeRef(rect);
    return engine::tween::To([ref] { return ref ? ref->anchoredPosition : engine::Vec2{}; },
                             [ref](const engine::Vec2& p) {
                                 if (ref) {
                                     ref->anchoredPosition = p;
                                 }
                             },
                             position, Duration, engine::TweenTarget(PositionKey(this), this))
        .SetEase(Ease)
        .SetDelay(Delay);
}

void ShowHideElement::Show(bool bFromHidden) {
    Stop();
    // An earlier Hide may have left the object inactive.
    gameObject().SetActive(true);
    const bool animated = HasTweenRunner(engine());
    if (bMove) {
        if (bFromHidden) {
            SetPosition(HiddenPosition);
        }
        MoveTo(ShownPosition, animated);
    }
    if (bScale) {
        const engine::Vec3 to{ShownScale.x, ShownScale.y, 1};
        if (animated) {
            engine::tween::Scale(transform(), to, Duration).SetEase(Ease).SetDelay(Delay);
        } else {
            transform().SetLocalScale(to);
        }
    }
}

void ShowHideElement::Hide(bool bFromShown) {
    Stop();
    const bool animated = HasTweenRunner(engine());
    auto self = SelfRef<ShowHideElement>();
    auto done = [self] {
        if (self && self->DisableAfterHide) {
            self->gameObject().SetActive(false);
        }
    };
    // Records whether some tween will call done. With both flags set it hangs on both tweens, and
    // a second SetActive(false) changes nothing.
    bool pending = false;
    if (bMove) {
        if (bFromShown) {
            SetPosition(ShownPosition);
        }
        if (std::optional<engine::Tween> move = MoveTo(HiddenPosition, animated)) {
            move->OnComplete(done);
            pending = true;
        }
    }
    if (bScale) {
        const engine::Vec3 to{HiddenScale.x, HiddenScale.y, 1};
        if (animated) {
            engine::tween::Scale(transform(), to, Duration).SetEase(Ease).SetDelay(Delay).OnComplete(done);
            pending = true;
        } else {
            transform().SetLocalScale(to);
        }
    }
    // Reached with no runner, with both flags off, or with a move alone and no rect: no completion
    // will come, so done runs now.
    if (!pending) {
        done();
    }
}

} // namespace Lumo
