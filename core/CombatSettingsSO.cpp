/*
 * Draws arenas and works out battle rewards from one mode's settings. A draw removes a name from
 * AvailableScenes, which is refilled from SceneNames when empty, so the settings object carries
 * state from one battle to the next. A reward starts with the performance road's prize, if there
 * is one; then each CombatReward entry that passes the performance limit is scaled and given its
 * achievement bonus by AddItem.
 */
#include "core/CombatSettingsSO.h"

#include "core/ConfigRef.h"
#include "core/JsonFields.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "items/ItemTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Orb {

namespace {
bool IsSoftOrHard(const Lumo::Item& I) {
    return I.Type == Lumo::ItemType::Resource &&
           (I.UID == Lumo::ItemUID::SOFT || I.UID == Lumo::ItemUID::HARD);
}

// Draws made with no engine running (tools, content checks): this thread's own seeded generator.
engine::Random& FallbackRandom() {
    // The fixed seed makes these draws repeatable: each thread starts the same sequence.
    thread_local engine::Random Rng(1);
    return Rng;
}
} // namespace

std::string CombatSettingsSO::GetSceneName() {
    return DrawSceneName(engine::Engine::HasCurrent() ? engine::Engine::Current().random()
                                                      : FallbackRandom());
}

std::string CombatSettingsSO::DrawSceneName(engine::Random& Rng) {
    // Refilled only once empty, so the last arena of one cycle can also be the first of the next.
    if (AvailableScenes.empty()) {
        AvailableScenes = SceneNames;
    }
    if (AvailableScenes.empty()) {
        engine::Log::Error("Combat settings have no arena scenes!");
        return {};
    }
    const int Idx = Rng.Range(0, static_cast<int>(AvailableScenes.size()));
    std::string Name = std::move(AvailableScenes[static_cast<size_t>(Idx)]);
    AvailableScenes.erase(AvailableScenes.begin() + Idx);
    return Name;
}

std::vector<Lumo::Item> CombatSettingsSO::GetReward(const CombatPlayerStatistics& PlayerStats) const {
    std::vector<Lumo::Item> Result;
    const float Perfomance = PlayerStats.Perfomance;

    if (PerfomanceReward) {
        // Not clamped, unlike T below: a performance of 1.2 asks the road for the level at 120.
        const int P = engine::math::RoundToEven(Perfomance * 100.f);
        const int Level = PerfomanceReward->GetLevel(P);
        if (std::optional<Lumo::Item> Prize = PerfomanceReward->GetReward(Level)) {
            Result.push_back(*Prize);
        }
    }

    const float T = engine::math::Clamp01(Perfomance);
    for (const Lumo::Item& RI : CombatReward) {
        if (Perfomance < MinPerfomanceForResourceReward && IsSoftOrHard(RI)) {
            continue;
        }
        // Single precision on purpose: the authored tables are tuned against float rounding.
        const float Span = static_cast<float>(static_cast<int64_t>(RI.MaxAmount) - RI.Amount);
        // With Amount 10, MaxAmount 30 and performance 0.75 this gives 10 + 20 * 0.75 = 25.
        const float Amount = static_cast<float>(RI.Amount) + Span * T;
        AddItem(&RI, engine::math::RoundToEven(Amount), PlayerStats, Result);
    }
    return Result;
}

void CombatSettingsSO::AddItem(const Lumo::Item* RI, int InitialAmount,
                               const CombatPlayerStatistics& PlayerStats,
                               std::vector<Lumo::Item>& AddToMe) const {
    if (!RI) {
        return;
    }
    Lumo::Item Copy(*RI);
    int Bonus = 0;
    if (PlayerStats.Achievements) {
        const float PerAchievement = BonusItemRewardPercent * static_cast<float>(RI->MaxAmount);
        // Rounded up and at least 1, so an achievement pays something even at a zero percentage.
        // For MaxAmount 25 at 10%, 2.5 becomes 3, and three achievements add 9.
        const int B = std::max(1, engine::math::CeilToInt(PerAchievement));
        // Multiplied in 64 bits and capped, so the cast back to int cannot overflow.
        Bonus = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(PlayerStats.Achievements->size()) * B,
                                                   std::numeric_limits<int>::max()));
    }
    Copy.Amount = Lumo::AddAmounts(InitialAmount, Bonus);
    Copy.MaxAmount = Bonus;
    AddToMe.push_back(std::move(Copy));
}

// A missing key leaves Out as it was; a key that is present replaces it with whatever the
// reference resolved to.
void PerfomanceRoad::Read(const nlohmann::ordered_json& J, const char* Key,
                          std::shared_ptr<ProgressConfigSO>& Out) {
    if (auto It = J.find(Key); It != J.end()) {
        ConfigRef<ProgressConfigSO> Road;
        ReadConfigRef<ProgressConfigSO>(*It, Road);
        Out = std::move(Road.Asset);
    }
}

} // namespace Orb
