#pragma once
// Shown when a rewarded video fails to play. It waits for the next video to load and then retries by
// itself (calls back with true); closing it gives the ad up (calls back with false). Either way it
// answers once and is gone.

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "ui/PopupPanel.h"
#include "ui/ScreenLayout.h"

#include <functional>
#include <string>

namespace Orb {

class AdsManager;

class AdErrorPanel : public Lumo::PopupPanel {
public:
    using CloseCallback = std::function<void(bool bRetry)>;

    std::string Placement;
    engine::Ref<engine::GameObject> WaitingLabel;

    // Builds the panel on the current screen's pop-up layer, listens to the ads manager for a new
    // video and shows it through the panel stack. Null when there is no screen to show it on.
    // Its layout file, for the content check.
    static ScreenLayout::Entry LayoutFile();
    static AdErrorPanel* Open(AdsManager& Ads, CloseCallback OnClose, const std::string& Placement);

protected:
    void OnCloseStart() override;
    void OnDestroy() override;

private:
    void Answer(bool bRetry);
    void OnNewAdLoaded();

    CloseCallback onClose_;
    engine::Connection adLoaded_;
};

} // namespace Orb
