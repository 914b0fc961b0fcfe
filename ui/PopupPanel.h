#pragma once
// A dialog over a dimmed background: pops in with a scale punch, shrinks away while the background
// fades out. Its animations run on unscaled time, so a dialog opened while the game is paused still
// plays. Content ignores touches while either animation runs.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace Lumo {

class PopupPanel : public Panel {
public:
    static constexpr float kBackgroundFadeInSeconds = 0.3f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kBackgroundFadeOutSeconds = 0.6f;
    static constexpr float kShrinkSeconds = 0.4f;

    // How the dialog comes and goes: by default the background fades in while the window punches, and
    // the window shrinks away while the background fades out. With bGrowIn the window grows from
    // GrowFrom to its size instead of the punch.
    struct Motion {
        float BackgroundIn = kBackgroundFadeInSeconds;
        float ShowSeconds = kPunchSeconds;
        bool bGrowIn = false;
        float GrowFrom = 0.3f;
        float BackgroundOut = kBackgroundFadeOutSeconds;
        float ShrinkSeconds = kShrinkSeconds;
    };
    Motion Animation;

    engine::Ref<engine::CanvasGroup> InnerCGroup;
    engine::Ref<engine::RectTransform> ScalableRect;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Button> CloseButton;
    bool DeleteOnClose = true;
    float BackgroundAlpha = 0.82f;

    // A dialog with a close button can also be closed with the back key.
    bool IsCanCloseByBack() const override { return CloseButton.IsAlive(); }

protected:
    bool IsDeleteOnClose() const override { return DeleteOnClose; }
    void Start() override;
    void OnDestroy() override;
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

    // Binds the close button (once); subclasses that build their widgets later call it again.
    void BindCloseButton();
    // What the close button does: Close() unless the dialog records why it was closed.
    virtual void OnCloseButtonClick() { Close(); }

private:
    void SetContentTouchable(bool touchable);
    engine::Connection closeClick_;
};

} // namespace Lumo
