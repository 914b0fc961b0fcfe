/*
 * Turns game events into named parameter lists for the platform's analytics service. Init takes
 * the shared service, and events then pass through SendCustomEvent, which logs and drops them when
 * there is no service. The two battle events are followed by SendBuffer, while ad and upgrade
 * events leave the sending time to the service. The A/B group goes out as a profile update instead
 * of an event.
 */
#include "services/AnalyticsSdkComp.h"

#include "combat/modes/ArcadeProgress.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Orb {

namespace {
void AddArcadeIndices(engine::AnalyticsParams& params, const ArcadeProgress& AP) {
    params.emplace_back("difficulty", int64_t{AP.DifficultyIndex});
    params.emplace_back("chapter", int64_t{AP.ChapterIndex});
    params.emplace_back("combat", int64_t{AP.CombatIndex});
}
} // namespace

const char* CombatModeName(ECombatMode Mode) {
    switch (Mode) {
    case ECombatMode::QUICK_MATCH:
        return "QUICK_MATCH";
    case ECombatMode::ARCADE:
        return "ARCADE";
    case ECombatMode::BOSS_DUEL:
        return "BOSS_DUEL";
    case ECombatMode::TBA:
        return "TBA";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new mode is not handled.
    return "TBA";
}

void AnalyticsSdkComp::Init() {
    instance_ = engine::Platform::Get().analytics;
}

void AnalyticsSdkComp::CombatStart(ECombatMode Mode, const ArcadeProgress* AP, int TotalModeBattles,
                                   int TotalBattles) {
    engine::AnalyticsParams params;
    params.emplace_back("mode", std::string(CombatModeName(Mode)));
    // An arcade battle without progress data is still reported, just without its three indices.
    if (Mode == ECombatMode::ARCADE && AP) {
        AddArcadeIndices(params, *AP);
    }
    params.emplace_back("total_mode_battles", int64_t{TotalModeBattles});
    params.emplace_back("total_battles", int64_t{TotalBattles});
    SendCustomEvent("combat_start", params);
    // Must follow the event, so that the flush covers it.
    SendBuffer();
}

void AnalyticsSdkComp::CombatEnd(int Place, int Kills, int Perf, ECombatMode Mode, const ArcadeProgress* AP,
                                 int TotalModeBattles, int TotalBattles) {
    engine::AnalyticsParams params;
    // Arcade results carry the progress indices and leave out performance, place and kills; the
    // other modes do the reverse. The mode comes after these here, though it comes first in
    // CombatStart.
    if (Mode == ECombatMode::ARCADE) {
        if (AP) {
            AddArcadeIndices(params, *AP);
        }
    } else {
        if (Perf >= 0) {
            params.emplace_back("av_perfomance", int64_t{Perf});
        }
        params.emplace_back("place", int64_t{Place});
        params.emplace_back("kills", int64_t{Kills});
    }
    params.emplace_back("mode", std::string(CombatModeName(Mode)));
    // Widened to 64 bits before the addition, so a counter at the int maximum does not overflow.
    params.emplace_back("total_mode_battles", int64_t{TotalModeBattles} + 1);
    params.emplace_back("total_battles", int64_t{TotalBattles} + 1);
    SendCustomEvent("combat_end", params);
    SendBuffer();
}

void AnalyticsSdkComp::VideoAdWatched(bool bIsRewarded, const std::string& placement) {
    SendCustomEvent("video_ads_watch", {{"ad_type", std::string(bIsRewarded ? "rewarded" : "interstitial")},
                                        {"placement", placement}});
}

void AnalyticsSdkComp::VideoAdError(const std::string& ErrorCode, const std::string& placement) {
    SendCustomEvent("ad_display_error", {{"error_code", ErrorCode}, {"placement", placement}});
}

void AnalyticsSdkComp::UpgradeEvent(bool bForAd, const std::string& UpCostType) {
    // An upgrade paid with an ad reports "ad" and ignores UpCostType.
    SendCustomEvent("upgrade", {{"cost", bForAd ? std::string("ad") : UpCostType}});
}

void AnalyticsSdkComp::ABTestInitAttributes(const std::string& Value) {
    // The profile update does not pass through SendCustomEvent, so it needs its own check for a
    // service.
    if (!instance_) {
        engine::Log::Error("Analytics instance is missing, the profile update is dropped", "ab_test_group");
        return;
    }
    instance_->ReportProfile({{"ab_test_group", Value}});
}

void AnalyticsSdkComp::SendCustomEvent(const std::string& eventName,
                                       const engine::AnalyticsParams& parameters) {
    if (!instance_) {
        engine::Log::Error("Analytics instance is missing, the event is dropped", eventName);
        return;
    }
    instance_->ReportEvent(eventName, parameters);
}

// Silent without a service, since SendCustomEvent has already logged the dropped event.
void AnalyticsSdkComp::SendBuffer() {
    if (instance_) {
        instance_->SendEventsBuffer();
    }
}

} // namespace Orb
