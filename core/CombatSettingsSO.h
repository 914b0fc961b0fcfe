#pragma once
// One mode's (or arcade stage's) battle settings: length, fighters, arenas, start effects, forbidden
// skills and the reward formula. Content: configs/<Name>.json, read with ConfigAssets::Get<T>(Name).
//
// JSON fields (all optional, declared order): MatchTimeSec, ActiveMaxPlayers {"x","y"}, ExpForKill,
// ReviveCost (Item), PerfomanceReward (a progress config {"Key","ProgressItem","Levels"} in place, or
// the name of one in configs/),
// CombatReward [Item], MinPerfomanceForResourceReward, BonusItemRewardPercent, SceneNames [string],
// AIEffects [FEffect], PlayerEffects [FEffect], ForbiddenSkillsForAI [string],
// ForbiddenSkillsForPlayer [string], bUseEmoji; then the subclass's own fields.
// AvailableScenes is run-time state and is never read from the file.

#include "combat/actors/FEffect.h"
#include "combat/modes/CombatPlayerStatistics.h"
#include "core/ConfigJson.h"
#include "core/JsonRecord.h"
#include "engine/core/Math.h"
#include "items/Item.h"
#include "meta/ProgressConfigSO.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Orb {

class CombatSettingsSO {
public:
    virtual ~CombatSettingsSO() = default;

    float MatchTimeSec = 0;
    // y is the player count asked of the match search.
    Vector2Int ActiveMaxPlayers;
    int ExpForKill = 0;
    Lumo::Item ReviveCost;
    // Reward road indexed by performance in percent; none pays no performance prize.
    std::shared_ptr<ProgressConfigSO> PerfomanceReward;
    // Amount at performance 0, MaxAmount at performance 1.
    std::vector<Lumo::Item> CombatReward;
    float MinPerfomanceForResourceReward = 0.5f;
    // Share of MaxAmount added per achievement.
    float BonusItemRewardPercent = 0;
    std::vector<std::string> SceneNames;
    // Arenas not yet used in this cycle; run-time only.
    std::vector<std::string> AvailableScenes;
    std::vector<FEffect> AIEffects;
    std::vector<FEffect> PlayerEffects;
    std::vector<std::string> ForbiddenSkillsForAI;
    std::vector<std::string> ForbiddenSkillsForPlayer;
    bool bUseEmoji = false;

    // A random arena; each is drawn once before any repeats. Empty, with an error line, when the
    // setting has no arenas. Draws from the current engine's generator.
    virtual std::string GetSceneName();
    // The same draw from the given generator.
    std::string DrawSceneName(engine::Random& Rng);

    // The battle reward for the player's statistics.
    std::vector<Lumo::Item> GetReward(const CombatPlayerStatistics& PlayerStats) const;

protected:
    // Appends a copy of RI with Amount = InitialAmount + achievement bonus and MaxAmount = the bonus.
    void AddItem(const Lumo::Item* RI, int InitialAmount, const CombatPlayerStatistics& PlayerStats,
                 std::vector<Lumo::Item>& AddToMe) const;
};

class QuickMatchCombatSettingsSO : public CombatSettingsSO {
public:
    // Bot level multiplier at average performance 0 (x) and 1 (y).
    engine::Vec2 AILevelScaleByPerfomance;
    engine::Vec2 AIUnitLevels;
};

class ArcadeCombatSettingsSO : public CombatSettingsSO {};

class BossDuelCombatSettingsSO : public CombatSettingsSO {
public:
    Vector2Int AILevelInterval;
    engine::Vec2 AIMechPartLevels;
    float BossScaleCoef = 0;
    float AIBetterRarityPartChance = 0;
    int AIFillEmptySlotsChance = 0;
    std::vector<std::string> AvailableActiveSkills;
    std::vector<FEffect> ApplyOnBossActivated_Player;
    std::vector<FEffect> ApplyOnBossActivated_Boss;
    float EnchanceHPPercentStep_BOSS = 0.1f;
    std::vector<FEffect> EnchanceEffects_BOSS;
};

// The performance road: an asset name or the road written in place; written back in place.
struct PerfomanceRoad {
    using Checked = ProgressConfigSO;
    static void Read(const nlohmann::ordered_json& J, const char* Key,
                     std::shared_ptr<ProgressConfigSO>& Out);
    static nlohmann::ordered_json Write(const std::shared_ptr<ProgressConfigSO>& Value) {
        return Value ? nlohmann::ordered_json(*Value) : nlohmann::ordered_json(nullptr);
    }
};

// AvailableScenes is kept at run time only: not a field of the file.
constexpr auto JsonFieldsOf(const CombatSettingsSO*) {
    using namespace Lumo::JsonFields;
    using S = CombatSettingsSO;
    return Record("CombatSettingsSO", Field("MatchTimeSec", &S::MatchTimeSec).Min(0).Max(3600),
                  Field("ActiveMaxPlayers", &S::ActiveMaxPlayers), Field("ExpForKill", &S::ExpForKill).Min(0),
                  Field("ReviveCost", &S::ReviveCost),
                  Field<PerfomanceRoad>("PerfomanceReward", &S::PerfomanceReward),
                  Field<List>("CombatReward", &S::CombatReward),
                  Field("MinPerfomanceForResourceReward", &S::MinPerfomanceForResourceReward).Min(0).Max(1),
                  Field("BonusItemRewardPercent", &S::BonusItemRewardPercent).Min(0),
                  Field<List>("SceneNames", &S::SceneNames), Field<List>("AIEffects", &S::AIEffects),
                  Field<List>("PlayerEffects", &S::PlayerEffects),
                  Field<List>("ForbiddenSkillsForAI", &S::ForbiddenSkillsForAI),
                  Field<List>("ForbiddenSkillsForPlayer", &S::ForbiddenSkillsForPlayer),
                  Field("bUseEmoji", &S::bUseEmoji));
}

// Arcade stages add nothing: JsonFieldsOf(const CombatSettingsSO*) serves them.

constexpr auto JsonFieldsOf(const QuickMatchCombatSettingsSO*) {
    using namespace Lumo::JsonFields;
    using S = QuickMatchCombatSettingsSO;
    return Extend(JsonFieldsOf(static_cast<const CombatSettingsSO*>(nullptr)), "QuickMatchCombatSettingsSO",
                  Field<ConfigJson::Vec2>("AILevelScaleByPerfomance", &S::AILevelScaleByPerfomance),
                  Field<ConfigJson::Vec2>("AIUnitLevels", &S::AIUnitLevels));
}

constexpr auto JsonFieldsOf(const BossDuelCombatSettingsSO*) {
    using namespace Lumo::JsonFields;
    using S = BossDuelCombatSettingsSO;
    return Extend(JsonFieldsOf(static_cast<const CombatSettingsSO*>(nullptr)), "BossDuelCombatSettingsSO",
                  Field("AILevelInterval", &S::AILevelInterval),
                  Field<ConfigJson::Vec2>("AIMechPartLevels", &S::AIMechPartLevels),
                  Field("BossScaleCoef", &S::BossScaleCoef).Min(0),
                  Field("AIBetterRarityPartChance", &S::AIBetterRarityPartChance).Min(0).Max(1),
                  Field("AIFillEmptySlotsChance", &S::AIFillEmptySlotsChance).Min(0).Max(100),
                  Field<List>("AvailableActiveSkills", &S::AvailableActiveSkills),
                  Field<List>("ApplyOnBossActivated_Player", &S::ApplyOnBossActivated_Player),
                  Field<List>("ApplyOnBossActivated_Boss", &S::ApplyOnBossActivated_Boss),
                  Field("EnchanceHPPercentStep_BOSS", &S::EnchanceHPPercentStep_BOSS).Min(0),
                  Field<List>("EnchanceEffects_BOSS", &S::EnchanceEffects_BOSS));
}

} // namespace Orb
