#pragma once
// The analytics SDK's wrapper on the game instance's object: builds each event's parameters in the
// order the dashboards expect and hands them to the platform's analytics service.

#include "combat/modes/ECombatMode.h"
#include "engine/object/Component.h"
#include "engine/platform/IAnalyticsService.h"

#include <memory>
#include <string>

namespace Orb {

class ArcadeProgress;

class AnalyticsSdkComp : public engine::Component {
public:
    // Takes the SDK's instance.
    void Init();
    bool HasInstance() const { return static_cast<bool>(instance_); }

    // The counters as stored; AP only for arcade battles.
    void CombatStart(ECombatMode Mode, const ArcadeProgress* AP, int TotalModeBattles, int TotalBattles);
    // The counters are sent as the stored value + 1 (the battle that just ended).
    void CombatEnd(int Place, int Kills, int Perf, ECombatMode Mode, const ArcadeProgress* AP,
                   int TotalModeBattles, int TotalBattles);
    void VideoAdWatched(bool bIsRewarded, const std::string& placement);
    void VideoAdError(const std::string& ErrorCode, const std::string& placement);
    void UpgradeEvent(bool bForAd, const std::string& UpCostType);
    // One profile update with the text attribute "ab_test_group".
    void ABTestInitAttributes(const std::string& Value);

private:
    void SendCustomEvent(const std::string& eventName, const engine::AnalyticsParams& parameters);
    void SendBuffer();

    std::shared_ptr<engine::IAnalyticsService> instance_;
};

// The enumeration name the events carry ("QUICK_MATCH", "ARCADE", "BOSS_DUEL", "TBA").
const char* CombatModeName(ECombatMode Mode);

} // namespace Orb
