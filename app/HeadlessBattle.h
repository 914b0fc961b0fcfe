#pragma once
// One battle run headless through the game's own objects: boot the game on an engine of its own (no
// window, a fixed frame time, a seeded generator, a fixed wall clock), wait for the lobby, start the
// chosen mode's battle directly (no opponent search), then step fixed frames until the game mode
// reports its CombatResult. It watches the user's fighter from outside (levels, skills) and keeps
// what a balance line needs. Nothing here knows how the battle itself is played.

#include "app/SimulateCareer.h"
#include "combat/modes/ECombatMode.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ManualClock;
class NavMeshCache;
} // namespace engine

namespace Orb {
class Autopilot;
class CombatGameMode;
class CombatSettingsSO;
} // namespace Orb

namespace app {

struct BattleSetup {
    uint64_t seed = 1;
    Orb::ECombatMode mode = Orb::ECombatMode::QUICK_MATCH;
    std::string settings;             // combat settings asset; empty: the mode's own pick
    bool autoplay = false;            // false: the bots' brain drives the user's fighter
    bool stillUser = false;           // without autoplay: the player's controller with no input
    std::filesystem::path dataDir;    // empty: the saves stay in memory
    std::filesystem::path contentDir; // empty: found by the engine
    float dt = 1.f / 60.f;
    int bootFrameLimit = 3600;           // frames to reach the lobby
    std::optional<int> battleFrameLimit; // empty: from the settings' match time
    // Shared by the battles of one run, so each arena's mesh is built once; empty: this battle's own.
    std::shared_ptr<engine::NavMeshCache> navCache;
    // Above 0 (with a data folder): a career battle. The clock stands this many minutes after the
    // folder's last career battle, and the player acts in the lobby before the battle.
    int careerGapMinutes = 0;
};

// One stage of an arcade run.
struct ArcadeStageReport {
    int stage = 0; // 1-based within the chapter
    Orb::ECombatSubMode subMode = Orb::ECombatSubMode::NONE;
    std::string arena;
    Orb::CombatResult::EResult result = Orb::CombatResult::EResult::NONE;
    std::string end;
    double durationS = 0;
    int frames = 0;
    int place = 0;
    int kills = 0;
    int level = 1;
};

// What an arcade run played: where in the campaign and how it ended.
struct ArcadeRunReport {
    int difficulty = 0;
    int chapter = 0;
    int chapterStages = 0;
    int stagesWon = 0;
    // "chapter_complete", "lost" or "left" (the run went back to the lobby without a loss).
    std::string run;
    std::vector<ArcadeStageReport> stages;
};

struct BattleReport {
    bool ok = false;
    std::string error;
    int frames = 0; // battle frames simulated (to the result, or to the failure)
    std::string arena;
    int fighters = 0;
    std::string form;
    int formLevel = 1;    // the form's upgrade level at the start
    std::string settings; // the settings asset the battle was played with
    std::string tier;     // the quick match's difficulty (Easy, Medium, Hard, VeryHard); else empty
    std::string clockUtc; // the game's clock during the battle, ISO 8601
    LobbyActions lobby;   // career battles: what the player did in the lobby before
    CareerState after;    // what the player holds once the battle was granted
    int boxesWon = 0;     // loot boxes the battle granted
    int boxesLost = 0;    // of those, the ones that found every slot full
    double durationS = 0;
    Orb::CombatResult result;
    std::string end; // "last_standing", "boss_defeated", "killed", "time_up"
    std::vector<std::string> skills;
    int level = 1;
    std::vector<double> levelTimesS;
    // ARCADE only: the whole run (the fields above then add up its stages or describe its last one).
    std::optional<ArcadeRunReport> arcade;
};

// Whether a name is a mode of --mode, and the settings asset of that mode's type by name (nullptr with
// a reason when missing or malformed).
std::optional<Orb::ECombatMode> ParseCombatMode(const std::string& name);
const char* CombatModeName(Orb::ECombatMode mode);
std::shared_ptr<Orb::CombatSettingsSO> ParseCombatSettings(const std::filesystem::path& contentDir,
                                                           Orb::ECombatMode mode, const std::string& name,
                                                           std::string& error);

class HeadlessBattle {
public:
    explicit HeadlessBattle(BattleSetup setup);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Boots to an interactive lobby; false with the reason in the report.
    bool Boot();
    // Selects the mode (and settings) and loads its arena; false with the reason in the report.
    bool StartBattle();
    // One fixed frame of the battle.
    void Step();
    // The game mode reported its result.
    bool Ended() const { return ended_; }
    // Boot, start, then step until the end or the frame limit.
    BattleReport Run();
    const BattleReport& Report() const { return report_; }
    engine::Engine& Engine() { return *engine_; }

private:
    void Watch();
    void OnResult(const Orb::CombatResult& result);
    bool Fail(std::string error);
    void VisitLobby();
    void NameSettings();
    int BattleFrameLimit() const;
    // Between two arcade stages: back from the end screen, then onto the supply point's exit.
    void DriveSupplyPoint();
    bool FinishStage(const Orb::CombatResult& result);
    bool Career() const { return setup_.careerGapMinutes > 0 && !setup_.dataDir.empty(); }

    BattleSetup setup_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Orb::Autopilot> autopilot_;
    std::shared_ptr<Orb::CombatSettingsSO> settings_;
    BattleReport report_;
    struct Watcher;
    std::unique_ptr<Watcher> watch_;
    bool ended_ = false;
    int battleFrames_ = 0;
    int startFrame_ = -1; // battle frame of the start signal
    // Arcade runs: the stage's mode object, where it stands in the campaign, and the supply point step.
    engine::Ref<Orb::CombatGameMode> stageMode_;
    int stageIndex_ = 0;
    bool betweenStages_ = false;
    bool homePressed_ = false;
    std::vector<Lumo::Item> stageRewards_;
};

} // namespace app
