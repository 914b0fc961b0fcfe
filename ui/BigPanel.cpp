/*
 * Fades two kinds of full-screen panel through canvas groups. In both, input is blocked when a
 * fade starts and the finishing step hangs on the tween's completion, or runs at once when there
 * is no group or no valid tween. The Lumo panel's finishing steps lead back into the panel life
 * cycle, while the Orb panel keeps its own IsOpened flag and switches its object on and off
 * itself.
 */
#include "ui/BigPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiFade.h"

namespace Lumo {

void BigPanel::Start() {
    // The connection test keeps a repeated Start from binding the button twice.
    if (CloseButton && !closeClick_.Connected()) {
        CloseButton->answersBack = true;
        auto self = SelfRef<BigPanel>();
        closeClick_ = CloseButton->onClick.Add([self] {
            if (self) {
                self->Close();
            }
        });
    }
}

void BigPanel::OnShowStart() {
    gameObject().SetActive(true);
    auto self = SelfRef<BigPanel>();
    auto finish = [self] {
        // Checked when the fade ends, not when it begins: a panel that is gone or no longer in its
        // showing phase is left alone.
        if (self && self->IsShowingAnim) {
            self->OnShowFinish();
        }
    };
    if (!CGroup) {
        finish();
        return;
    }
    CGroup->interactable = false;
    SetAlpha(*CGroup, 0);
    engine::Tween fade = FadeAlpha(*CGroup, 1, kFadeSeconds);
    if (fade.IsValid()) {
        fade.OnComplete(finish);
    } else {
        finish();
    }
}

void BigPanel::OnShowFinish() {
    if (CGroup) {
        CGroup->interactable = true;
    }
    Panel::OnShowFinish();
}

void BigPanel::OnCloseStart() {
    auto self = SelfRef<BigPanel>();
    auto finish = [self] {
        if (self && self->IsClosingAnim) {
            self->OnCloseFinish();
        }
    };
    engine::Tween fade;
    if (CGroup) {
        CGroup->interactable = false;
        fade = FadeAlpha(*CGroup, 0, kFadeSeconds);
        if (fade.IsValid()) {
            fade.OnComplete(finish);
        }
    }
    if (PanelCloseStartCallback) {
        PanelCloseStartCallback(this);
    }
    // Without a fade the finish waits until here, so the close-start callback is heard before the
    // close is finished.
    if (!fade.IsValid()) {
        finish();
    }
}

} // namespace Lumo

namespace Orb {

void BigPanel::Open() {
    if (IsOpened) {
        return;
    }
    Lumo::PlayPanelSound(OpenSound);
    if (InnerCGroup) {
        InnerCGroup->interactable = false;
    }
    // The object is switched on before the fade, and IsOpened is set at once, so a second Open
    // during the fade returns early.
    gameObject().SetActive(true);
    IsOpened = true;
    auto self = SelfRef<BigPanel>();
    auto done = [self] {
        if (self && self->InnerCGroup) {
            self->InnerCGroup->interactable = true;
        }
    };
    engine::Tween fade;
    if (BackgroundCGroup) {
        Lumo::SetAlpha(*BackgroundCGroup, 0);
        fade = Lumo::FadeAlpha(*BackgroundCGroup, 1, kOpenSeconds);
    }
    if (fade.IsValid()) {
        fade.OnComplete(done);
    } else {
        done();
    }
}

void BigPanel::Close() {
    // A panel that isn't open makes no sound, but the rest still runs and leaves it hidden.
    if (IsOpened) {
        Lumo::PlayPanelSound(CloseSound);
    }
    if (InnerCGroup) {
        InnerCGroup->interactable = false;
    }
    auto self = SelfRef<BigPanel>();
    auto done = [self] {
        if (!self) {
            return;
        }
        // IsOpened stays true until the fade-out ends; up to then Open returns early.
        self->IsOpened = false;
        self->gameObject().SetActive(false);
        if (self->InnerCGroup) {
            self->InnerCGroup->interactable = true;
        }
    };
    engine::Tween fade;
    if (BackgroundCGroup) {
        fade = Lumo::FadeAlpha(*BackgroundCGroup, 0, kCloseSeconds);
    }
    if (fade.IsValid()) {
        fade.OnComplete(done);
    } else {
        done();
    }
}

} // namespace Orb
