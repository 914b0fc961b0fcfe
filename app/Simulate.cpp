// `orb --simulate N`: N seeded battles, each on an engine of its own, spread over --jobs threads. Lines
// are written in the order of the battles whatever thread finished first, so the output does not
// depend on the thread count.

#include "app/ErrorTally.h"
#include "app/GameHooks.h"
#include "app/HeadlessBattle.h"
#include "app/SimulateCareer.h"
#include "app/SimulateLines.h"
#include "app/StopSignals.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PrefsStore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Orb {

namespace fs = std::filesystem;

namespace {

constexpr long long kDefaultGapMinutes = 20;

// The files the game itself keeps in its data folder.
bool IsGameFile(const std::string& name) {
    for (const char* prefix :
         {".", "orb.lock", "prefs.sqlite3", "analytics.jsonl", "server.json", "server_token"}) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// A career plays on a folder of this game's saves, or on a new or empty one. A folder of other files
// is refused rather than filled with saves, and a store the game could not read is refused rather than
// moved aside: the lab never changes what it cannot read.
bool CareerFolderIsUsable(const fs::path& dir, std::string& why) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        return true;
    }
    if (!fs::is_directory(dir, ec)) {
        why = "--data-dir " + dir.string() + " is not a folder";
        return false;
    }
    const fs::path store = dir / engine::Engine::kPrefsFileName;
    if (!fs::exists(store, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (!IsGameFile(name)) {
                why = "--data-dir " + dir.string() + " holds files but no saves of this game (" + name +
                      "); give a new or empty folder, or one a game or career saved in";
                return false;
            }
        }
        return true;
    }
    const engine::PrefsStore prefs(store, engine::PrefsStore::Access::Inspect);
    if (!prefs.LastError().empty()) {
        why = "the saves in " + dir.string() + " cannot be read (" + prefs.LastError() +
              "); nothing was changed";
        return false;
    }
    return true;
}

// Simulate returns this 2 when a request is refused before any battle starts; a run that got going
// returns 0 or 1, so the caller can tell the two apart.
int BadRequest(const std::string& message) {
    std::cerr << "orb: " << message << "\n";
    return 2;
}

// Runs on a worker thread, where an escaping exception would end the whole process through
// std::terminate. Both handlers turn it into a report with its error text set, so one broken
// battle costs one line and the others carry on.
app::BattleReport RunOne(const app::BattleSetup& setup) {
    try {
        app::HeadlessBattle battle(setup);
        return battle.Run();
    } catch (const std::exception& e) {
        app::BattleReport failed;
        failed.error = std::string("the battle threw: ") + e.what();
        return failed;
    } catch (...) {
        app::BattleReport failed;
        failed.error = "the battle threw an unknown exception";
        return failed;
    }
}

} // namespace

int Simulate(const app::SimulateRequest& request, std::ostream& out) {
    if (request.battles <= 0) {
        return BadRequest("--simulate expects at least 1 battle, got " + std::to_string(request.battles));
    }
    if (request.jobs <= 0) {
        return BadRequest("--jobs expects at least 1, got " + std::to_string(request.jobs));
    }
    const std::optional<ECombatMode> mode = app::ParseCombatMode(request.mode);
    if (!mode) {
        return BadRequest("unknown --mode \"" + request.mode + "\" (QUICK_MATCH, ARCADE or BOSS_DUEL)");
    }
    if (request.player != "bot" && request.player != "autoplay" && request.player != "idle") {
        return BadRequest("unknown --player \"" + request.player + "\" (bot, autoplay or idle)");
    }
    if (!request.settings.empty()) {
        std::string error;
        if (!app::ParseCombatSettings(request.contentDir, *mode, request.settings, error)) {
            return BadRequest("--settings: " + error);
        }
    }
    if (request.gapMinutes && request.dataDir.empty()) {
        return BadRequest("--gap moves the clock of a career, which plays on one player's saves: give "
                          "--data-dir too");
    }
    const long long gap = request.gapMinutes.value_or(kDefaultGapMinutes);
    if (gap < 1 || gap > app::CareerClock::MaxGapMinutes) {
        return BadRequest("--gap expects the minutes between two battles, 1 to " +
                          std::to_string(app::CareerClock::MaxGapMinutes) + " (a month), got " +
                          std::to_string(gap));
    }
    int jobs = std::min(request.jobs, request.battles);
    std::optional<engine::DataFolderLock> lock;
    if (!request.dataDir.empty()) {
        if (std::string why; !CareerFolderIsUsable(request.dataDir, why)) {
            return BadRequest(why);
        }
        std::error_code ec;
        fs::create_directories(request.dataDir, ec);
        std::string error;
        lock = engine::DataFolderLock::Acquire(request.dataDir, error);
        if (!lock) {
            std::cerr << "orb: " << error << "\n";
            return 3; // as for a second game on the folder
        }
        if (jobs > 1) {
            // One player's saves: each battle starts from what the one before it saved.
            std::cerr << "orb: --data-dir keeps one player's saves, so its battles run one after another\n";
            jobs = 1;
        }
    }

    app::SimulateRun run{request.mode, request.settings, request.player, request.seed, request.battles};
    // Only failures are worth a line on standard error among thousands of battles, and each failure
    // only once: the tally prints them.
    engine::Log::SetPrinting(false);
    app::ErrorTally tally(std::cerr);

    const auto n = static_cast<size_t>(request.battles);
    std::vector<app::BattleReport> reports(n);
    // Per battle: 0 running or waiting, 1 done, 2 not played because a stop was asked for.
    constexpr char kDone = 1, kSkipped = 2;
    std::vector<char> done(n, 0);
    const app::StopSignals stopSignals;
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<size_t> next{0};
    const auto navCache = std::make_shared<engine::NavMeshCache>();
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) {
            if (app::StopSignals::Requested()) {
                std::lock_guard<std::mutex> hold(mutex);
                done[i] = kSkipped;
                finished.notify_all();
                continue;
            }
            app::BattleSetup setup;
            setup.seed = request.seed + i;
            setup.mode = *mode;
            setup.settings = request.settings;
            setup.autoplay = request.player == "autoplay";
            setup.stillUser = request.player == "idle";
            setup.dataDir = request.dataDir;
            setup.contentDir = request.contentDir;
            setup.navCache = navCache;
            setup.careerGapMinutes = request.dataDir.empty() ? 0 : static_cast<int>(gap);
            app::BattleReport report;
            {
                engine::LogCapture capture;
                report = RunOne(setup);
                tally.Add(setup.seed, capture.Lines());
            }
            std::lock_guard<std::mutex> hold(mutex);
            reports[i] = std::move(report);
            done[i] = kDone;
            finished.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) {
        threads.emplace_back(worker);
    }

    const auto started = std::chrono::steady_clock::now();
    auto lastProgress = started;
    double simulated = 0;
    int errors = 0;
    size_t printed = 0;
    for (size_t i = 0; i < n; ++i) {
        {
            std::unique_lock<std::mutex> hold(mutex);
            finished.wait(hold, [&] { return done[i] != 0; });
            if (done[i] == kSkipped) {
                break; // the battles before it are all printed; later ones were not played in order
            }
        }
        const app::BattleReport& r = reports[i];
        const uint64_t seed = request.seed + i;
        if (r.ok) {
            out << app::BattleLine(run, static_cast<int>(i), seed, r) << '\n';
            simulated += r.durationS;
        } else {
            out << app::ErrorLine(run, static_cast<int>(i), seed, r.frames, r.error) << '\n';
            ++errors;
        }
        printed = i + 1;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastProgress >= std::chrono::seconds(2) || i + 1 == n) {
            lastProgress = now;
            const double wall = std::chrono::duration<double>(now - started).count();
            std::cerr << "orb: " << i + 1 << "/" << n << " battles, " << errors << " error(s), "
                      << static_cast<long long>(simulated) << " simulated s in "
                      << static_cast<long long>(wall) << " s ("
                      << static_cast<long long>(wall > 0 ? simulated / wall : 0) << "x)\n";
        }
    }
    for (std::thread& t : threads) {
        t.join();
    }
    reports.resize(printed);
    out << app::SummaryLine(run, reports) << '\n';
    out.flush();
    tally.PrintRepeats();
    if (app::StopSignals::Requested()) {
        std::cerr << "orb: stopped by a signal after " << printed << " of " << n << " battles\n";
        return app::StopSignals::kExitCode;
    }
    return errors == 0 ? 0 : 1;
}

} // namespace Orb
