#pragma once
// The game's small services on the game instance's object: the rules of the rate-the-game prompt,
// the in-app review flow, and the terms and privacy pages.

#include "core/SavedKeys.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace Orb {

class OrbUtils : public engine::Component {
public:
    // Plain preference values of the prompt.
    static constexpr const char* RateTypeKey = Lumo::SavedKeys::RateType;
    static constexpr const char* LastRatedVersionKey = Lumo::SavedKeys::LastRatedVersion;
    static constexpr const char* LastRateUsShownKey = Lumo::SavedKeys::LastRateUsShown;
    static constexpr const char* RateLike = "LIKE";
    static constexpr const char* RateDislike = "DISLIKE";
    static constexpr const char* RateUnsure = "UNSURE";
    static constexpr const char* RateUsPanelAddress = "RateUsPanel";
    static constexpr double HoursBetweenPrompts = 24.0;

    // Settings of the build.
    inline static std::string TermsOfServiceUrl = "https://lumo.games/orb-arena/terms";
    inline static std::string PrivacyPolicyUrl = "https://lumo.games/orb-arena/privacy";
    // The application's version text ("1.12"); the front end sets the real one.
    inline static std::string AppVersion = "1.0";

    // At most one prompt per run; steps that rule the prompt out for the run set it too.
    bool bRateUsShownThisSession = false;

    static void OnTermsLinkClick();
    static void OnPrivacyLinkClick();

    // Once per battle, after the statistics were updated: shows the prompt under Parent when the rules
    // allow it.
    // Ready (when given) holds the prompt back until the screen under it has settled.
    void RateGame(engine::Transform* Parent, std::function<bool()> Ready = {});
    // The store's in-app review flow; a failure is logged with the service's error code.
    engine::Routine AskUserForReview();

    // The version text without its first "." as a decimal integer ("1.12" -> 112); 0 when that does
    // not parse ("1.2.3").
    static int VersionNumber(std::string_view VersionText);
    static int CurrentVersionNumber() { return VersionNumber(AppVersion); }

private:
    bool CanShowRateUs();
    engine::Routine ShowRateUsPanel(engine::Transform* Parent, std::function<bool()> Ready);
    void OnRateUsYes();
};

} // namespace Orb
