/*
 * Keeps a panel's opening and closing from overlapping. Show and Close set a flag and hand over to
 * a start hook; until the matching finish hook clears that flag, further calls to either are
 * ignored. The two close callbacks, set from outside, report when closing starts and ends.
 */
#include "ui/Panel.h"

#include "services/Audio.h"

namespace Lumo {

void Panel::InitCloseCallbacksInUIManager(CloseStartCallback closeStart, CloseFinishCallback closeFinish) {
    PanelCloseStartCallback = std::move(closeStart);
    PanelCloseFinishCallback = std::move(closeFinish);
}

void PlayPanelSound(const std::string& Sound) {
    if (!Sound.empty()) {
        Audio::PlaySound(Sound);
    }
}

void Panel::Show() {
    if (IsShowingAnim || IsClosingAnim) {
        return;
    }
    IsShowingAnim = true;
    IsPanelShown = true;
    PlayPanelSound(OpenSound);
    OnShowStart();
}

void Panel::Close() {
    if (IsShowingAnim || IsClosingAnim) {
        return;
    }
    IsClosingAnim = true;
    PlayPanelSound(CloseSound);
    OnCloseStart();
}

void Panel::OnShowFinish() {
    IsShowingAnim = false;
}

void Panel::OnCloseStart() {
    if (PanelCloseStartCallback) {
        PanelCloseStartCallback(this);
    }
}

void Panel::OnCloseFinish() {
    // The flags are cleared before the callback runs, so a Show made from inside it is not
    // refused.
    IsClosingAnim = false;
    IsPanelShown = false;
    if (PanelCloseFinishCallback) {
        PanelCloseFinishCallback(this, IsDeleteOnClose());
    }
}

} // namespace Lumo
