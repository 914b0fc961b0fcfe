#pragma once
// Game-level analytics: battle start and end, ads watched and failed, upgrades and the A/B group,
// fanned out to the analytics and attribution wrappers on the same object. Either wrapper may be
// missing; every operation then only does what the other one can.

#include "combat/modes/ECombatMode.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string>

namespace Orb {

class AnalyticsSdkComp;
class AttributionSdkComp;
class ArcadeProgress;

class Analytics : public engine::Component {
public:
    engine::Ref<AttributionSdkComp> AttributionSdk;
    engine::Ref<AnalyticsSdkComp> AnalyticsSdk;
    bool bInitialized = false;

    // Called by the game instance's start-up, before the ads manager.
    void Init();
    void CombatStart(ECombatMode Mode);
    // Perf: the user's average performance rounded (0 or 1); a negative value is left out. The end
    // screen comes after the statistics took the battle in, so when this battle's start was seen, the
    // counters are the ones it started with (the event adds the battle itself).
    void CombatEnd(int Place, int Kills, int Perf, ECombatMode Mode);
    // The user's average performance when the running battle started, if its start was seen.
    std::optional<float> StartAverage() const {
        return Started ? std::optional<float>(Started->AvPerfomance) : std::nullopt;
    }
    void VideoAdWatched(bool bIsRewarded, const std::string& placement);
    void VideoAdError(const std::string& ErrorCode, const std::string& Placement);
    void UpgradeEvent(bool bForAd, const std::string& UpCost);
    void ABTestGroup(const std::string& GroupID);

private:
    struct CombatParams {
        const ArcadeProgress* AP = nullptr;
        int TotalModeBattles = 0;
        int TotalBattles = 0;
    };
    static CombatParams GetCombatParams(ECombatMode Mode);
    // The statistics as the running battle found them at its start.
    struct BattleStart {
        ECombatMode Mode;
        CombatParams Params;
        float AvPerfomance = 0;
    };
    std::optional<BattleStart> Started;
};

} // namespace Orb
