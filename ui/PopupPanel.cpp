/*
 * Animates a dialog in and out and reports the end of each animation to the Panel state.
 * OnShowStart and OnCloseStart lock the content, start the tweens and pass a finish handler that
 * leads to OnShowFinish or OnCloseFinish. Without a tween runner the same steps happen at once, in
 * the same order.
 */
#include "ui/PopupPanel.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFade.h"

namespace Lumo {

void PopupPanel::Start() {
    BindCloseButton();
}

void PopupPanel::BindCloseButton() {
    // Called from Start and on each show, so the connection check keeps one click from being
    // handled twice.
    if (CloseButton && !closeClick_.Connected()) {
        CloseButton->answersBack = true;
        auto self = SelfRef<PopupPanel>();
        closeClick_ = CloseButton->onClick.Add([self] {
            if (self) {
                self->OnCloseButtonClick();
            }
        });
    }
}

// Stops the tweens on the window, on the background and on the panel itself, which is the target
// of the delayed calls.
void PopupPanel::OnDestroy() {
    if (!HasTweenRunner(engine())) {
        return;
    }
    if (ScalableRect) {
        engine::tween::Kill(ScalableRect->transform());
    }
    if (Background) {
        engine::tween::Kill(Background.Get());
    }
    engine::tween::Kill(this);
}

void PopupPanel::SetContentTouchable(bool touchable) {
    if (InnerCGroup) {
        InnerCGroup->interactable = touchable;
        InnerCGroup->blocksRaycasts = touchable;
    }
}

void PopupPanel::OnShowStart() {
    BindCloseButton();
    gameObject().SetActive(true);
    SetContentTouchable(false);
    if (Background) {
        SetAlpha(*Background, 0);
        FadeAlpha(*Background, BackgroundAlpha, Animation.BackgroundIn, true);
    }
    auto self = SelfRef<PopupPanel>();
    auto finish = [self] {
        // The flag check drops a finish that arrives after the showing has already ended.
        if (self && self->IsShowingAnim) {
            self->OnShowFinish();
        }
    };
    // Show set IsShowingAnim before this hook, so finishing at once passes the check above.
    if (!HasTweenRunner(engine())) {
        finish();
        return;
    }
    if (ScalableRect) {
        engine::Transform& t = ScalableRect->transform();
        engine::tween::Kill(t);
        if (Animation.bGrowIn) {
            t.SetLocalScale({Animation.GrowFrom, Animation.GrowFrom, 1});
            engine::tween::Scale(t, engine::Vec3{1, 1, 1}, Animation.ShowSeconds)
                .SetUnscaled()
                .OnComplete(finish);
        } else {
            // An earlier close may have left the scale at 0, so it is put back to full size before
            // the punch.
            t.SetLocalScale({1, 1, 1});
            engine::tween::PunchScale(t, {0.2f, 0.2f, 0}, Animation.ShowSeconds, 3, 1)
                .SetUnscaled()
                .OnComplete(finish);
        }
    } else {
        engine::tween::DelayedCall(Animation.ShowSeconds, finish, engine::TweenTarget(this));
    }
}

void PopupPanel::OnShowFinish() {
    SetContentTouchable(true);
    Panel::OnShowFinish();
}

void PopupPanel::OnCloseStart() {
    SetContentTouchable(false);
    auto self = SelfRef<PopupPanel>();
    auto finish = [self] {
        if (self && self->IsClosingAnim) {
            self->OnCloseFinish();
        }
    };
    const bool animated = HasTweenRunner(engine());
    if (animated && ScalableRect) {
        engine::Transform& t = ScalableRect->transform();
        engine::tween::Kill(t);
        // With the default times the window is gone after 0.4 s, before the 0.6 s background fade
        // ends the closing.
        engine::tween::Scale(t, engine::Vec3{0, 0, 1}, Animation.ShrinkSeconds)
            .SetEase(engine::Ease::InBack)
            .SetUnscaled();
    }
    // The background's fade ends the closing. A dialog built without one still finishes after the
    // same time rather than staying half closed forever.
    if (!animated) {
        if (Background) {
            SetAlpha(*Background, 0);
        }
    } else if (Background) {
        FadeAlpha(*Background, 0, Animation.BackgroundOut, true).OnComplete(finish);
    } else {
        engine::tween::DelayedCall(Animation.BackgroundOut, finish, engine::TweenTarget(this)).SetUnscaled();
    }
    if (PanelCloseStartCallback) {
        PanelCloseStartCallback(this);
    }
    // Finished last, so the start callback still comes before the finish callback when nothing is
    // animated.
    if (!animated) {
        finish();
    }
}

void PopupPanel::OnCloseFinish() {
    // A reusable dialog is only hidden. Otherwise the object stays active here, and the finish
    // callback is told to delete it through IsDeleteOnClose.
    if (!DeleteOnClose) {
        gameObject().SetActive(false);
    }
    Panel::OnCloseFinish();
}

} // namespace Lumo
