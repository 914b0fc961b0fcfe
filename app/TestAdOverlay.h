#pragma once
// The full-screen test ad of the desktop ad network: a countdown on unscaled time (it runs while the
// game is paused), then the reward for a rewarded ad, and a close button. Built from the engine's
// widgets on a canvas above every other, so it shows in the window and tests can press its buttons.

#include "engine/core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/platform/IAdsService.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace app {

class TestAdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 10000;

    engine::Ref<engine::Text> Countdown;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> CloseLabel;

    // A new overlay on its own canvas that survives scene loads.
    static TestAdOverlay* Create(engine::AdKind kind, float seconds, engine::AdShowCallbacks callbacks);

    engine::AdKind Kind() const { return kind_; }
    float SecondsLeft() const { return left_; }
    bool RewardGiven() const { return rewarded_; }
    // The close button's click: skips (rewarded, before the end) or closes the ad.
    void OnCloseClick();

protected:
    void Update() override;

private:
    void Refresh();

    engine::AdKind kind_ = engine::AdKind::Interstitial;
    float left_ = 0;
    bool rewarded_ = false;
    bool closed_ = false;
    engine::AdShowCallbacks callbacks_;
    engine::Connection closeClick_;
};

} // namespace app
