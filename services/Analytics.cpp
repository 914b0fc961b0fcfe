#include "services/Analytics.h"

#include "engine/platform/Platform.h"

namespace Orb {

void Analytics::ABTestInitAttributes(const std::string& group) {
    if (auto& sdk = engine::Platform::Get().analytics) {
        sdk->ReportProfile({{"ab_test_group", group}});
    }
}

void Analytics::VideoAdWatched(bool bIsRewarded, const std::string& placement) {
    engine::Platform::Get().analytics->ReportEvent(
        "video_ads_watch",
        {{"ad_type", std::string(bIsRewarded ? "rewarded" : "interstitial")}, {"placement", placement}});
}

void Analytics::VideoAdError(const std::string& ErrorCode, const std::string& Placement) {
    engine::Platform::Get().analytics->ReportEvent("ad_display_error",
                                                   {{"error_code", ErrorCode}, {"placement", Placement}});
}

} // namespace Orb
