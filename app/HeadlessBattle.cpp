#include "app/HeadlessBattle.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Health.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/ArcadeProgress.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SupplyPoint.h"
#include "combat/modes/UserPilot.h"
#include "core/CombatSettingsSO.h"
#include "core/ConfigAssets.h"
#include "core/Configs.h"
#include "core/game/GameBoot.h"
#include "core/game/LoadingGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "core/tools/Autopilot.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/nav/NavMesh.h"
#include "engine/time/Clock.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/FEvoForm.h"
#include "meta/LootBoxController.h"
#include "ui/TermsPanel.h"
#include "ui/UILobby.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace app {

namespace fs = std::filesystem;

std::optional<Orb::ECombatMode> ParseCombatMode(const std::string& name) {
    if (name == "QUICK_MATCH") {
        return Orb::ECombatMode::QUICK_MATCH;
    }
    if (name == "ARCADE") {
        return Orb::ECombatMode::ARCADE;
    }
    if (name == "BOSS_DUEL") {
        return Orb::ECombatMode::BOSS_DUEL;
    }
    return std::nullopt;
}

const char* CombatModeName(Orb::ECombatMode mode) {
    switch (mode) {
    case Orb::ECombatMode::QUICK_MATCH:
        return "QUICK_MATCH";
    case Orb::ECombatMode::ARCADE:
        return "ARCADE";
    case Orb::ECombatMode::BOSS_DUEL:
        return "BOSS_DUEL";
    default:
        return "TBA";
    }
}

std::shared_ptr<Orb::CombatSettingsSO> ParseCombatSettings(const fs::path& contentDir, Orb::ECombatMode mode,
                                                           const std::string& name, std::string& error) {
    // The name is checked before a path is built from it, and the file is looked up before it is
    // parsed, so each failure gets a message of its own.
    if (!Orb::ConfigAssets::IsValidName(name)) {
        error = "\"" + name + "\" is not a settings name";
        return nullptr;
    }
    const fs::path content = engine::Engine::FindContentDir(contentDir);
    std::error_code ec;
    if (!fs::is_regular_file(Orb::ConfigAssets::FileOf(content, name), ec)) {
        error = "no combat settings named \"" + name + "\" in " + (content / "configs").string();
        return nullptr;
    }
    std::shared_ptr<Orb::CombatSettingsSO> settings;
    switch (mode) {
    case Orb::ECombatMode::QUICK_MATCH:
        settings = Orb::ConfigAssets::Parse<Orb::QuickMatchCombatSettingsSO>(content, name, error);
        break;
    case Orb::ECombatMode::BOSS_DUEL:
        settings = Orb::ConfigAssets::Parse<Orb::BossDuelCombatSettingsSO>(content, name, error);
        break;
    // ARCADE and any mode without a case of its own are read as arcade settings.
    default:
        settings = Orb::ConfigAssets::Parse<Orb::ArcadeCombatSettingsSO>(content, name, error);
        break;
    }
    if (!settings) {
        error = "the combat settings \"" + name + "\" cannot be read: " + error;
        return nullptr;
    }
    if (settings->SceneNames.empty()) {
        error = "the combat settings \"" + name + "\" name no arena";
        return nullptr;
    }
    return settings;
}

// What the battle shows of the user's fighter, followed from outside one frame at a time.
struct HeadlessBattle::Watcher {
    engine::Connection result;
    std::map<std::string, int> skills; // the user's skill counts at the last look
    int level = 0;                     // the highest level seen, 0 before the fighter has one
};

HeadlessBattle::HeadlessBattle(BattleSetup setup)
    : setup_(std::move(setup)), watch_(std::make_unique<Watcher>()) {
    engine::EngineConfig cfg;
    cfg.dataDir = setup_.dataDir;
    cfg.contentDir = setup_.contentDir;
    cfg.seed = setup_.seed;
    cfg.headless = true;
    // The meta game reads the wall clock (quick match settings, box timers): a fixed one keeps a
    // battle the same whenever it runs. A career moves it on between battles (Boot).
    clock_ = std::make_shared<engine::ManualClock>(CareerClock::Start());
    cfg.clock = clock_;
    engine_ = std::make_unique<engine::Engine>(cfg);
    engine::AddFrameSystems(*engine_);
    if (setup_.navCache) {
        engine::NavMesh::Of(*engine_).SetCache(setup_.navCache);
    }
}

HeadlessBattle::~HeadlessBattle() {
    // The handler captures this. Members are destroyed in reverse order, so the report goes before
    // the engine, and a result raised during the engine's shutdown would otherwise write into a
    // destroyed report.
    watch_->result.Disconnect();
}

bool HeadlessBattle::Fail(std::string error) {
    report_.ok = false;
    report_.error = std::move(error);
    return false;
}

namespace {
// The lobby a player could press play in: the game started up, the registry loaded, the menu shown.
bool LobbyIsInteractive() {
    // Boot polls this from its first frame, when the singletons may not exist yet, so each Exist
    // check has to stand before the use of its object.
    if (!Orb::LobbyGameMode::Exist() || !Orb::OrbGameInstance::Exist() ||
        !Orb::OrbGameInstance::I()->IsStartedUp() || !Orb::Configs::Exist()) {
        return false;
    }
    const Orb::UILobby* ui = Orb::LobbyGameMode::I()->UILobby.Get();
    return ui && ui->IsMenuShown();
}
} // namespace

bool HeadlessBattle::Boot() {
    engine::Engine& eng = *engine_;
    if (!setup_.settings.empty()) {
        std::string error;
        settings_ = ParseCombatSettings(setup_.contentDir, setup_.mode, setup_.settings, error);
        if (!settings_) {
            return Fail(error);
        }
        Orb::Configs::OverrideCombatSettings(setup_.mode, settings_);
    }
    const bool playerInput = setup_.autoplay || setup_.stillUser;
    Orb::UserPilot::Set(playerInput ? Orb::UserPilot::EPilot::Player : Orb::UserPilot::EPilot::BotBrain);
    // A simulated player has accepted the terms, as the autopilot would on its first run.
    if (!Orb::TermsPanel::IsTermsAccepted()) {
        eng.prefs().SetInt(Orb::TermsPanel::TermsAcceptedKey, 1);
    }
    if (Career()) {
        clock_->SetUtc(CareerClock::Next(eng.prefs(), setup_.careerGapMinutes));
    }
    Orb::RegisterGame(eng);
    Orb::StartGame(eng);
    if (setup_.autoplay) {
        autopilot_ = std::make_unique<Orb::Autopilot>();
    }
    for (int i = 0; i < setup_.bootFrameLimit; ++i) {
        if (autopilot_) {
            autopilot_->Tick(eng);
        }
        eng.Tick(setup_.dt);
        // The loading bar's authored wait is for people; a simulation has nothing to look at.
        if (Orb::LoadingGameMode::Exist()) {
            Orb::LoadingGameMode::I()->bWait = false;
        }
        if (LobbyIsInteractive()) {
            if (Career()) {
                VisitLobby();
            }
            if (autopilot_) {
                autopilot_->Tick(eng); // it sees the lobby once, then follows the battle
            }
            return true;
        }
    }
    return Fail("the lobby did not open within " + std::to_string(setup_.bootFrameLimit) + " frames");
}

bool HeadlessBattle::StartBattle() {
    if (!Orb::OrbGameInstance::Exist()) {
        return Fail("no game instance to start a battle with");
    }
    Orb::OrbGameInstance* game = Orb::OrbGameInstance::I();
    report_.form = Orb::OrbGameInstance::GetCurrentEvoForm().UID();
    report_.formLevel = ReadCareerState().formLevel;
    report_.clockUtc = clock_->UtcNow().ToIso8601();
    watch_->result = game->EventOnCombatResult.Add([this](const Orb::CombatResult& r) { OnResult(r); });
    game->SetCMode(setup_.mode);
    if (setup_.mode == Orb::ECombatMode::ARCADE) {
        const Orb::User* user = Orb::OrbGameInstance::GetUser();
        if (user && user->ArcadeProgressData && !user->ArcadeProgressData->HasDifficulties()) {
            return Fail("the arcade campaign is finished: every chapter of every difficulty is won");
        }
    }
    const int failures = game->CombatLoadFailures();
    game->LoadCombat();
    if (game->CombatLoadFailures() > failures) {
        return Fail("no arena scene could be loaded for the selected mode");
    }
    if (!settings_) {
        settings_ = Orb::OrbGameInstance::GetCurrentCombatSettings();
    }
    NameSettings();
    return true;
}

void HeadlessBattle::VisitLobby() {
    // A folder last played by the game itself may have seen a later time than the career's clock; the
    // box timers run on from their own time whatever the device clock says, so the career's clock is
    // left as it is (moving it forward would be counted as time that passed).
    CareerClock::Save(engine_->prefs(), clock_->UtcNow());
    report_.lobby = ActInLobby();
}

void HeadlessBattle::NameSettings() {
    report_.settings = setup_.settings;
    const std::shared_ptr<Orb::QuickMatchConfigSO> quick = Orb::Configs::GetQuickMatchConfig();
    if (setup_.mode == Orb::ECombatMode::QUICK_MATCH && quick) {
        const std::pair<const char*, const Orb::ConfigRef<Orb::QuickMatchCombatSettingsSO>*> tiers[] = {
            {"Easy", &quick->Easy},
            {"Medium", &quick->Medium},
            {"Hard", &quick->Hard},
            {"VeryHard", &quick->VeryHard}};
        for (const auto& [tier, ref] : tiers) {
            const bool picked = setup_.settings.empty() ? ref->get() == settings_.get() && ref->get()
                                                        : ref->Name == setup_.settings;
            if (picked) {
                report_.tier = tier;
                report_.settings = ref->Name;
                break;
            }
        }
    } else if (setup_.settings.empty() && setup_.mode == Orb::ECombatMode::ARCADE) {
        if (const Orb::ArcadeCombat* combat = Orb::Configs::GetCurrentArcadeCombat()) {
            report_.settings = combat->CombatSettingsSO.Name;
        }
    } else if (setup_.settings.empty() && setup_.mode == Orb::ECombatMode::BOSS_DUEL) {
        if (const std::shared_ptr<Orb::BossDuelConfigSO> boss = Orb::Configs::GetBossDuelConfig()) {
            report_.settings = boss->CombatSettings.Name;
        }
    }
}

int HeadlessBattle::BattleFrameLimit() const {
    if (setup_.battleFrameLimit) {
        return *setup_.battleFrameLimit;
    }
    // Twice the match time and a minute more for revives and end routines; ten minutes without one.
    const float matchSeconds = settings_ && settings_->MatchTimeSec > 0 ? settings_->MatchTimeSec : 270.f;
    // A match time of 180 s gives 180 * 2 + 60 = 420 s, which is 25200 frames at 60 per second.
    return static_cast<int>(std::ceil((matchSeconds * 2.f + 60.f) / setup_.dt));
}

void HeadlessBattle::Step() {
    if (autopilot_) {
        autopilot_->Tick(*engine_);
    }
    engine_->Tick(setup_.dt);
    ++battleFrames_;
    if (!ended_) {
        Watch();
    }
    if (betweenStages_ && !autopilot_) {
        DriveSupplyPoint();
    }
}

void HeadlessBattle::Watch() {
    if (!Orb::CombatGameMode::Exist()) {
        return;
    }
    Orb::CombatGameMode* mode = Orb::CombatGameMode::I();
    if (mode != stageMode_.Get()) {
        // The next arcade stage's arena: its own start signal.
        stageMode_ = engine::MakeRef(mode);
        startFrame_ = -1;
        betweenStages_ = false;
        homePressed_ = false;
    }
    if (startFrame_ < 0 && mode->CState.bRunning) {
        if (setup_.mode == Orb::ECombatMode::ARCADE) {
            const Orb::User* user = Orb::OrbGameInstance::GetUser();
            const Orb::ArcadeProgress* progress = user ? user->ArcadeProgressData.get() : nullptr;
            const std::shared_ptr<Orb::ArcadeConfigSO> config = Orb::Configs::GetArcadeConfig();
            if (!report_.arcade) {
                report_.arcade.emplace();
                if (progress) {
                    report_.arcade->difficulty = progress->DifficultyIndex;
                    report_.arcade->chapter = progress->ChapterIndex;
                }
                const Orb::ArcadeChapter* chapter =
                    config && progress
                        ? config->GetCurrentChapter(progress->DifficultyIndex, progress->ChapterIndex)
                        : nullptr;
                report_.arcade->chapterStages = chapter ? static_cast<int>(chapter->Combats.size()) : 0;
            }
            stageIndex_ = progress ? progress->CombatIndex : 0;
        }
        startFrame_ = battleFrames_;
        report_.arena = engine_->scenes().ActiveSceneName();
        const std::shared_ptr<Orb::CombatSettingsSO>& s = mode->CSettings ? mode->CSettings : settings_;
        // Everyone who takes part over the battle, respawned bots included: places count up to it.
        const int total = mode->CState.ActiveMaxPlayers.y;
        report_.fighters = total > 0 ? total : (s ? std::max(1, s->ActiveMaxPlayers.y) : 1);
    }
    const Orb::CombatPawnController* user = mode->CState.GetController(0);
    if (!user) {
        return;
    }
    if (user->SkillsTable != watch_->skills) {
        // Skills taken since the last look, in the table's order (one frame rarely takes two). The
        // highest count is kept: the next arcade stage rebuilds the carried skills from zero.
        for (const auto& [uid, count] : user->SkillsTable) {
            int& seen = watch_->skills[uid];
            for (; seen < count; ++seen) {
                report_.skills.push_back(uid);
            }
        }
    }
    if (const Orb::CombatPawn* pawn = user->Pawn.Get()) {
        // The level road counts from 0; players count from level 1.
        const int level = pawn->CurrentLevel() + 1;
        if (level > watch_->level) {
            if (watch_->level > 0 && startFrame_ >= 0) {
                const double at = static_cast<double>(battleFrames_ - startFrame_) * setup_.dt;
                for (int l = watch_->level; l < level; ++l) {
                    report_.levelTimesS.push_back(at);
                }
            }
            watch_->level = level;
        }
    }
}

void HeadlessBattle::OnResult(const Orb::CombatResult& result) {
    if (ended_ || betweenStages_) {
        return;
    }
    report_.ok = true;
    report_.result = result;
    // Called inside the frame that ends the battle, before that frame is counted.
    const int frame = battleFrames_ + 1;
    if (startFrame_ < 0) {
        startFrame_ = 0;
        report_.arena = engine_->scenes().ActiveSceneName();
    }
    const int stageFrames = frame - startFrame_;
    if (report_.fighters <= 0) {
        report_.fighters = settings_ ? std::max(1, settings_->ActiveMaxPlayers.y) : 1;
    }
    report_.level = std::max(1, watch_->level);
    // The reward was granted before the result was announced: a box item carries its slot, -1 when
    // every slot was full.
    for (const Lumo::Item& item : result.Reward) {
        if (item.Type == Lumo::ItemType::LootBox) {
            report_.boxesWon += std::max(1, item.Amount);
            report_.boxesLost += item.MaxAmount < 0 ? std::max(1, item.Amount) : 0;
        }
    }
    report_.after = ReadCareerState();
    const bool bossMode =
        result.Mode == Orb::ECombatMode::BOSS_DUEL || result.SubMode == Orb::ECombatSubMode::BOSS;
    if (result.Result == Orb::CombatResult::EResult::WIN) {
        report_.end = bossMode ? "boss_defeated" : "last_standing";
    } else {
        bool alive = false;
        if (Orb::CombatGameMode::Exist()) {
            if (const Orb::CombatPawn* pawn = Orb::CombatGameMode::I()->CState.GetPlayerHero()) {
                alive = pawn->Health && pawn->Health->HP > 0;
            }
        }
        report_.end = alive ? "time_up" : "killed";
    }
    if (!report_.arcade) {
        ended_ = true;
        report_.frames = stageFrames;
        report_.durationS = static_cast<double>(report_.frames) * setup_.dt;
        return;
    }
    // An arcade stage: the run goes on through the supply point while the chapter has stages left.
    report_.frames += stageFrames;
    report_.durationS = static_cast<double>(report_.frames) * setup_.dt;
    ended_ = FinishStage(result);
    betweenStages_ = !ended_;
}

bool HeadlessBattle::FinishStage(const Orb::CombatResult& result) {
    ArcadeRunReport& run = *report_.arcade;
    ArcadeStageReport stage;
    stage.stage = stageIndex_ + 1;
    stage.subMode = result.SubMode;
    stage.arena = report_.arena;
    stage.result = result.Result;
    stage.end = report_.end;
    stage.frames =
        report_.frames - std::accumulate(run.stages.begin(), run.stages.end(), 0,
                                         [](int n, const ArcadeStageReport& s) { return n + s.frames; });
    stage.durationS = static_cast<double>(stage.frames) * setup_.dt;
    stage.place = result.PlayerStats.Place;
    stage.kills = result.PlayerStats.Kills;
    stage.level = report_.level;
    run.stages.push_back(stage);
    stageRewards_.insert(stageRewards_.end(), result.Reward.begin(), result.Reward.end());
    report_.result.Reward = stageRewards_;
    report_.result.PlayerStats.Kills = 0;
    for (const ArcadeStageReport& s : run.stages) {
        report_.result.PlayerStats.Kills += s.kills;
    }
    if (result.Result != Orb::CombatResult::EResult::WIN) {
        run.run = "lost";
        report_.result.Result = Orb::CombatResult::EResult::LOSE;
        return true;
    }
    ++run.stagesWon;
    if (stage.stage >= run.chapterStages) {
        run.run = "chapter_complete";
        return true;
    }
    // The result of the run so far: not won until the chapter is.
    report_.result.Result = Orb::CombatResult::EResult::LOSE;
    return false;
}

void HeadlessBattle::DriveSupplyPoint() {
    if (!Orb::CombatGameMode::Exist()) {
        return;
    }
    auto* mode = dynamic_cast<Orb::ArcadeGameMode*>(Orb::CombatGameMode::I());
    if (!mode || !mode->IsAtSupplyPoint()) {
        return;
    }
    if (!homePressed_) {
        // The end screen's home button, as a player would press it.
        homePressed_ = true;
        mode->OnHomeClick();
        return;
    }
    // The lab's fighter steps onto the exit (the autopilot walks there with the joystick itself).
    if (Orb::CombatPawnController* user = mode->CState.User(); user && user->Pawn) {
        user->SetPawnPos(mode->SPComp->PointPosition(Orb::EPointType::EXIT));
    }
}

BattleReport HeadlessBattle::Run() {
    if (!Boot() || !StartBattle()) {
        return report_;
    }
    const int limit = BattleFrameLimit();
    // Each arcade stage has the limit to itself.
    int stageStart = 0;
    const Orb::CombatGameMode* stage = nullptr;
    while (!ended_ && battleFrames_ - stageStart < limit) {
        Step();
        if (stageMode_.Get() != stage) {
            stage = stageMode_.Get();
            stageStart = battleFrames_;
        }
    }
    if (!ended_) {
        report_.frames = battleFrames_;
        Fail("battle did not end within " + std::to_string(limit) + " frames");
    }
    return report_;
}

} // namespace app
