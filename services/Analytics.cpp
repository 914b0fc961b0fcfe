/*
 * Turns game moments into calls on the attribution and analytics wrappers, each behind its own
 * null check so one works without the other. Init looks both up on this object and has to run
 * before the events, which skip a wrapper that was not found. CombatStart keeps the battle
 * counters in Started; CombatEnd reads them back and clears them, so the two calls form a pair. Ad
 * failures, upgrades and the A/B group go to the analytics wrapper alone.
 */
#include "services/Analytics.h"

#include "combat/modes/ArcadeProgress.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "items/FUser.h"
#include "items/User.h"
#include "services/AnalyticsSdkComp.h"
#include "services/AttributionSdkComp.h"

namespace Orb {

void Analytics::Init() {
    AnalyticsSdk = engine::MakeRef(gameObject().GetComponent<AnalyticsSdkComp>());
    if (!AnalyticsSdk) {
        engine::Log::Error("Analytics SDK is not initialized: no analytics component", gameObject().Name());
    } else {
        AnalyticsSdk->Init();
        engine::Log::Info("Analytics SDK initialized");
    }
    AttributionSdk = engine::MakeRef(gameObject().GetComponent<AttributionSdkComp>());
    if (!AttributionSdk) {
        engine::Log::Error("Attribution component not found", gameObject().Name());
    } else {
        AttributionSdk->Init();
        engine::Log::Info("Attribution SDK started");
    }
    // Set even when both components are missing: the flag tells that Init ran, while the two refs
    // tell which wrapper is there.
    bInitialized = true;
}

Analytics::CombatParams Analytics::GetCombatParams(ECombatMode Mode) {
    CombatParams params;
    // Without a game instance the defaults go out: no arcade progress and both counters 0.
    if (!OrbGameInstance::Exist()) {
        return params;
    }
    const bool arcade = Mode == ECombatMode::ARCADE;
    if (arcade) {
        if (User* user = OrbGameInstance::GetUser()) {
            params.AP = user->ArcadeProgressData.get();
        }
    }
    // Every mode other than ARCADE is counted with QMTotalBattles.
    const char* modeStat = arcade ? StatUID::ArcadeTotalBattles : StatUID::QMTotalBattles;
    params.TotalModeBattles = engine::math::RoundToEven(OrbGameInstance::GetStat(modeStat));
    params.TotalBattles = engine::math::RoundToEven(OrbGameInstance::GetStat(StatUID::TotalBattles));
    return params;
}

void Analytics::CombatStart(ECombatMode Mode) {
    if (AttributionSdk) {
        AttributionSdk->GameStart();
    }
    const CombatParams p = GetCombatParams(Mode);
    const User* Player = OrbGameInstance::Exist() ? OrbGameInstance::GetUser() : nullptr;
    // Recorded even without a wrapper, because StartAverage reads it too; a second start replaces
    // the first.
    Started = BattleStart{Mode, p, Player ? Player->AverageCombatPerfomance() : 0.f};
    if (AnalyticsSdk) {
        AnalyticsSdk->CombatStart(Mode, p.AP, p.TotalModeBattles, p.TotalBattles);
    }
}

void Analytics::CombatEnd(int Place, int Kills, int Perf, ECombatMode Mode) {
    if (AttributionSdk) {
        AttributionSdk->GameEnd(Place, Kills);
    }
    CombatParams p = GetCombatParams(Mode);
    // With 10 battles at the start, the statistics may already say 11 here. The analytics wrapper
    // adds 1 itself, so passing 11 on would report 12. AP still comes from the fresh read above.
    if (Started && Started->Mode == Mode) {
        p.TotalModeBattles = Started->Params.TotalModeBattles;
        p.TotalBattles = Started->Params.TotalBattles;
    }
    // Cleared even when the modes differ, so StartAverage has to be read before this call.
    Started.reset();
    if (AnalyticsSdk) {
        AnalyticsSdk->CombatEnd(Place, Kills, Perf, Mode, p.AP, p.TotalModeBattles, p.TotalBattles);
    }
}

void Analytics::VideoAdWatched(bool bIsRewarded, const std::string& placement) {
    if (AttributionSdk) {
        if (bIsRewarded) {
            AttributionSdk->OnRewardedShown(placement);
        } else {
            AttributionSdk->OnInterShown();
        }
    }
    if (AnalyticsSdk) {
        AnalyticsSdk->VideoAdWatched(bIsRewarded, placement);
    }
}

void Analytics::VideoAdError(const std::string& ErrorCode, const std::string& Placement) {
    if (AnalyticsSdk) {
        AnalyticsSdk->VideoAdError(ErrorCode, Placement);
    }
}

void Analytics::UpgradeEvent(bool bForAd, const std::string& UpCost) {
    if (AnalyticsSdk) {
        AnalyticsSdk->UpgradeEvent(bForAd, UpCost);
    }
}

void Analytics::ABTestGroup(const std::string& GroupID) {
    if (AnalyticsSdk) {
        AnalyticsSdk->ABTestInitAttributes(GroupID);
    }
}

} // namespace Orb
