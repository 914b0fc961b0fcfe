#pragma once
// The arcade campaign: difficulties, each of chapters, each of stages (single battles).
// Content: configs/ArcadeConfig.json {"AllDifficulties":[{"SpriteUID","Chapters":[{"SpriteUID",
// "Combats":[{"Players"{"x","y"},"AILevelCoef","MechPartLvl","SubMode","CombatSettingsSO"}]}]}]}.
// "SubMode" is written by name ("NONE", "BOSS"); a "BOSS" stage's "CombatSettingsSO" names a
// BossDuelCombatSettingsSO asset, every other stage an ArcadeCombatSettingsSO asset.
// Settings assets shipped: configs/Arcade_1_1.json ... (see ArcadeConfig.json), Arcade_Boss_1.json,
// Arcade_Boss_2.json.

#include "combat/modes/ECombatMode.h"
#include "core/CombatSettingsSO.h"
#include "core/ConfigJson.h"
#include "core/ConfigRef.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Orb {

struct ArcadeCombat {
    // x fighters at the start, y in total; replaces the settings' ActiveMaxPlayers.
    Vector2Int Players;
    // Bot level multiplier of the user's level.
    float AILevelCoef = 1;
    // Handed to bot creation as a level interval.
    int MechPartLvl = 0;
    // BOSS makes it a boss stage.
    ECombatSubMode SubMode = ECombatSubMode::NONE;
    // An ArcadeCombatSettingsSO, or a BossDuelCombatSettingsSO for a boss stage.
    ConfigRef<Orb::CombatSettingsSO> CombatSettingsSO;
};

struct ArcadeChapter {
    std::string SpriteUID;
    // The stages, in order.
    std::vector<ArcadeCombat> Combats;
};

// One difficulty.
struct Arcade {
    std::string SpriteUID;
    std::vector<ArcadeChapter> Chapters;
};

class ArcadeConfigSO {
public:
    std::vector<Arcade> AllDifficulties;

    // Lookups by index; an index outside a list gives nullptr. A missing chapter logs
    // "Unable to find chapter with index: {0}", a missing stage of an existing chapter
    // "Unable to find Combat with index: {0}". Valid while this asset lives.
    const Arcade* GetCurrentArcade(int DifficultyIndex) const;
    const ArcadeChapter* GetCurrentChapter(int DifficultyIndex, int ChapterIndex) const;
    const ArcadeCombat* GetCurrentCombat(int DifficultyIndex, int ChapterIndex, int CombatIndex) const;
};

void to_json(nlohmann::ordered_json& J, const ECombatSubMode& M);
void from_json(const nlohmann::ordered_json& J, ECombatSubMode& M);
void to_json(nlohmann::ordered_json& J, const ArcadeCombat& C);
void from_json(const nlohmann::ordered_json& J, ArcadeCombat& C);
void to_json(nlohmann::ordered_json& J, const ArcadeChapter& C);
void from_json(const nlohmann::ordered_json& J, ArcadeChapter& C);
void to_json(nlohmann::ordered_json& J, const Arcade& A);
void from_json(const nlohmann::ordered_json& J, Arcade& A);
void to_json(nlohmann::ordered_json& J, const ArcadeConfigSO& C);
void from_json(const nlohmann::ordered_json& J, ArcadeConfigSO& C);

} // namespace Orb
