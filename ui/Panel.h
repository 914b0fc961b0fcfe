#pragma once
// A window that shows and closes with an animation. Show and Close are refused while either runs; a
// subclass that animates calls OnShowFinish / OnCloseFinish when its animation ends.

#include "engine/object/Component.h"
#include "services/SoundUIDs.h"
#include "ui/IPanel.h"

#include <string>

namespace Lumo {

// Plays a panel's open or close sound (nothing for an empty UID or without a sound player).
void PlayPanelSound(const std::string& Sound);

class Panel : public engine::Component, public IPanel {
public:
    CloseStartCallback PanelCloseStartCallback;
    CloseFinishCallback PanelCloseFinishCallback;
    bool IsShowingAnim = false;
    bool IsClosingAnim = false;
    bool IsPanelShown = false;
    // Played when Show and Close are accepted (sound UIDs; empty for none).
    std::string OpenSound = Lumo::SoundUIDs::PanelOpen;
    std::string CloseSound = Lumo::SoundUIDs::PanelClose;

    engine::GameObject* GetGameObject() override { return &gameObject(); }
    bool IsShowing() const override { return IsShowingAnim; }
    bool IsClosing() const override { return IsClosingAnim; }
    bool IsCanCloseByBack() const override { return false; }
    void InitCloseCallbacksInUIManager(CloseStartCallback closeStart,
                                       CloseFinishCallback closeFinish) override;
    void Show() override;
    void Close() override;

protected:
    virtual bool IsDeleteOnClose() const { return false; }
    virtual void OnShowStart() {}
    virtual void OnShowFinish();
    virtual void OnCloseStart();
    virtual void OnCloseFinish();
};

} // namespace Lumo
