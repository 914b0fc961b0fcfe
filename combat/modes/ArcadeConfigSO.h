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
#include "core/JsonRecord.h"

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
    // Fewer than three stages is no run with a rest in it; more than five do not fit the stage track.
    static constexpr int MinStages = 3;
    static constexpr int MaxStages = 5;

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

    // The picture of a difficulty or chapter, relative to the content folder.
    static std::string SpriteArt(const std::string& SpriteUID);

    // Lookups by index; an index outside a list gives nullptr. A missing chapter logs
    // "Unable to find chapter with index: {0}", a missing stage of an existing chapter
    // "Unable to find Combat with index: {0}". Valid while this asset lives.
    const Arcade* GetCurrentArcade(int DifficultyIndex) const;
    const ArcadeChapter* GetCurrentChapter(int DifficultyIndex, int ChapterIndex) const;
    const ArcadeCombat* GetCurrentCombat(int DifficultyIndex, int ChapterIndex, int CombatIndex) const;
};

void to_json(nlohmann::ordered_json& J, const ECombatSubMode& M);
void from_json(const nlohmann::ordered_json& J, ECombatSubMode& M);
// The stage kind decides which settings type the asset is read as, so SubMode comes first.
struct StageSettings {
    using Checked = BossDuelCombatSettingsSO; // every field a stage's settings may have
    static void ReadInRecord(const nlohmann::ordered_json& J, const char* Key, ArcadeCombat& Stage);
    static nlohmann::ordered_json Write(const ConfigRef<Orb::CombatSettingsSO>& Value) { return Value; }
};

constexpr auto JsonFieldsOf(const ArcadeCombat*) {
    using namespace Lumo::JsonFields;
    return Record("ArcadeCombat", Field("Players", &ArcadeCombat::Players),
                  Field("AILevelCoef", &ArcadeCombat::AILevelCoef).Min(0),
                  Field("MechPartLvl", &ArcadeCombat::MechPartLvl).Min(0),
                  Field("SubMode", &ArcadeCombat::SubMode),
                  Field<StageSettings>("CombatSettingsSO", &ArcadeCombat::CombatSettingsSO));
}
constexpr auto JsonFieldsOf(const ArcadeChapter*) {
    using namespace Lumo::JsonFields;
    return Record("ArcadeChapter", Field("SpriteUID", &ArcadeChapter::SpriteUID),
                  Field<List>("Combats", &ArcadeChapter::Combats));
}
constexpr auto JsonFieldsOf(const Arcade*) {
    using namespace Lumo::JsonFields;
    return Record("Arcade", Field("SpriteUID", &Arcade::SpriteUID),
                  Field<List>("Chapters", &Arcade::Chapters));
}
constexpr auto JsonFieldsOf(const ArcadeConfigSO*) {
    using namespace Lumo::JsonFields;
    return Record("ArcadeConfigSO", Field<List>("AllDifficulties", &ArcadeConfigSO::AllDifficulties));
}

} // namespace Orb
