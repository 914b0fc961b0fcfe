#pragma once
// Full-screen panels. Lumo::BigPanel is the framework's: the whole panel fades in and out through its
// canvas group and tells its manager when the close is over. Orb::BigPanel is the game's simpler kind
// (the mode, shop and task screens): Open fades the background in, Close fades it out and hides the
// object; it does not go through the panel life cycle.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
} // namespace engine

namespace Lumo {

class BigPanel : public Panel {
public:
    static constexpr float kFadeSeconds = 0.4f;

    engine::Ref<engine::CanvasGroup> CGroup;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Button> CloseButton;
    bool DeleteOnClose = false;

protected:
    bool IsDeleteOnClose() const override { return DeleteOnClose; }
    void Start() override;
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;

private:
    engine::Connection closeClick_;
};

} // namespace Lumo

namespace Orb {

class BigPanel : public Lumo::Panel {
public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> InnerCGroup;
    engine::Ref<engine::CanvasGroup> BackgroundCGroup;
    bool IsOpened = false;

    virtual void Open();
    // Not guarded: a second call during the fade starts the fade again.
    void Close() override;
};

} // namespace Orb
