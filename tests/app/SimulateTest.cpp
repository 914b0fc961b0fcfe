// The balance lab: `orb --simulate` lines and their statistics, the headless battle it runs, and
// recorded runs played back through the binary.

#include "app/HeadlessBattle.h"
#include "app/SimulateLines.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/UserPilot.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/DataFolderLock.h"
#include "tests/app/RunOrbBinary.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using app::test::RunResult;
using app::test::Slurp;

// Tests the battle simulator from two sides: as a program run in a process of its own, judged by
// its exit code, output and files, and as library calls for single battles, formulas and summary
// lines. The program tests share a fixture that runs the binary in a temporary folder. They read
// its output line by line as JSON, or feed a recorded run back to it, whole or altered. The
// in-process tests build a battle from a setup and check its report, so they can also compare a
// user played by the bots' brain with one who stands still.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Gives each test its own temporary folder to run the binary in, so records and saves of one test
// are not seen by another. The env text holds assignments such as HOME=... for that one run.
class SimulateBinaryTest : public testing::Test {
protected:
    RunResult Run(const std::string& args, const std::string& env = "") const {
        return app::test::RunOrbBinary(dir_, args, env);
    }
    // For paths that go into a command line, where a space would otherwise split them into two
    // arguments.
    std::string Quoted(const fs::path& p) const { return "\"" + p.string() + "\""; }

    // Must be declared before dir_, which takes its path while the members are being initialized.
    Orb::test::TempDir tmp_{"orb-sim"};
    fs::path dir_ = tmp_.path();
};

TEST_F(SimulateBinaryTest, TheSameSeedGivesTheSameBytesWhateverTheJobs) {
    const std::string args = "--simulate 6 --seed 11 --settings QM_Easy";
    const RunResult one = Run(args + " --jobs 1");
    const RunResult four = Run(args + " --jobs 4");
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(four.code, 0) << four.err;
    // The whole output is compared, so with four jobs the lines must still come out in the order
    // of the battles and not in the order they finish. Nothing that depends on the job count or
    // the time of day may be printed there.
    EXPECT_EQ(one.out, four.out);

    const std::vector<std::string> lines = Lines(one.out);
    // Six battle lines and the summary. The line break that ends the output adds no empty entry,
    // because getline stops at the end of the text.
    ASSERT_EQ(lines.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        const nlohmann::json j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["type"], "battle") << lines[i];
        EXPECT_EQ(j["index"], i);
        // Battle i plays the seed of the run plus i, here 11 to 16.
        EXPECT_EQ(j["seed"], 11 + i);
        EXPECT_EQ(j["settings"], "QM_Easy");
        EXPECT_EQ(j["player"], "bot");
        EXPECT_GE(j["fighters"].get<int>(), 1);
        EXPECT_GT(j["duration_s"].get<double>(), 0);
        EXPECT_EQ(lines[i].find(' '), std::string::npos) << "no spaces in a line";
    }
    const nlohmann::json summary = nlohmann::json::parse(lines.back());
    EXPECT_EQ(summary["type"], "summary");
    EXPECT_EQ(summary["battles"], 6);
    // A battle that fails is still counted, so the two numbers must add up to the battles asked
    // for.
    EXPECT_EQ(summary["completed"].get<int>() + summary["errors"].get<int>(), 6);
    EXPECT_NE(one.err.find("6/6 battles"), std::string::npos) << one.err;
    // Six battles that log the same error print it once.
    std::set<std::string> firsts;
    for (const std::string& line : Lines(four.err)) {
        // The part before the marker is the message itself. The seed after it would differ between
        // battles and hide a repeat, so it is cut off, and insert reports false for a message seen
        // before.
        if (const size_t at = line.find(" (battle of seed "); at != std::string::npos) {
            EXPECT_TRUE(firsts.insert(line.substr(0, at)).second) << "printed twice: " << line;
        }
    }

    // A battle's seed plays that battle alone again.
    const RunResult again = Run("--simulate 1 --seed 13 --settings QM_Easy");
    ASSERT_EQ(again.code, 0) << again.err;
    nlohmann::json alone = nlohmann::json::parse(Lines(again.out)[0]);
    // The third line has seed 11 + 2 = 13, the seed of the run above. Its index is 2 there and 0
    // in the run of one battle, so that field is dropped before the two are compared.
    nlohmann::json third = nlohmann::json::parse(lines[2]);
    alone.erase("index");
    third.erase("index");
    EXPECT_EQ(alone, third);
}

TEST_F(SimulateBinaryTest, NothingIsSavedWithoutADataFolder) {
    const fs::path home = dir_ / "home";
    fs::create_directories(home);
    // Both variables point into the temporary folder, so a save to a default place would land
    // where the test can see it and not in the real home of whoever runs the tests.
    const std::string env = "HOME=" + Quoted(home) + " XDG_DATA_HOME=" + Quoted(home / "share");
    const RunResult r = Run("--simulate 2 --seed 2 --settings QM_Easy", env);
    ASSERT_EQ(r.code, 0) << r.err;
    // The default data folder is not touched: only a given one receives saves.
    EXPECT_FALSE(fs::exists(home / "share" / "orb-arena"));
    EXPECT_FALSE(fs::exists(home / ".local"));
    // Battles that share a data folder build on each other's saves, so the two jobs asked for
    // cannot run side by side. The run still succeeds and says on the error stream that it plays
    // them in turn.
    const RunResult saved =
        Run("--simulate 2 --seed 2 --jobs 2 --settings QM_Easy --data-dir " + Quoted(home / "d"));
    ASSERT_EQ(saved.code, 0) << saved.err;
    EXPECT_TRUE(fs::exists(home / "d" / "prefs.sqlite3"));
    EXPECT_NE(saved.err.find("one after another"), std::string::npos) << saved.err;
}

// Each bad request must end with code 2, print nothing where battle lines are expected, and name
// the option or value at fault on the error stream.
TEST_F(SimulateBinaryTest, BadRequestsExitNonZeroAndSayWhy) {
    struct Case {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"--simulate 0", "--simulate"},
        {"--simulate -4", "--simulate"},
        {"--simulate 2 --mode FISHING", "--mode"},
        {"--simulate 2 --settings NoSuchSettings", "no combat settings named \"NoSuchSettings\""},
        {"--simulate 2 --settings ../configs/QM_Easy", "not a settings name"},
        {"--simulate 2 --jobs 0", "--jobs"},
        {"--simulate 2 --player human", "--player"},
        {"--simulate 2 --record r.jsonl", "not for --simulate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("orb: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

// Ctrl-C or a TERM in the middle of a long run: every line printed is whole, the summary counts the
// battles done, and the exit says the run was stopped.
TEST_F(SimulateBinaryTest, AStopSignalEndsTheRunWithWholeLinesAndItsSummary) {
    for (const char* signal : {"INT", "TERM"}) {
        SCOPED_TRACE(signal);
        // The script watches this file to know that the run is under way. It looks 600 times with
        // 0.05 s between, so after about 30 seconds it sends the signal even if no line has come.
        const fs::path out = dir_ / (std::string("lines-") + signal);
        // The shell waits for the first line, then signals the run and reports how it ended.
        const std::string script = "\"" + std::string(ORB_BINARY) + "\" --simulate 400 --jobs 2 --seed 3 >" +
                                   Quoted(out) + " 2>/dev/null & pid=$!; for i in $(seq 600); do [ -s " +
                                   Quoted(out) + " ] && break; sleep 0.05; done; kill -" + signal +
                                   " $pid; wait $pid; echo $? >" + Quoted(out.string() + ".code");
        // The single quotes keep the outer shell from expanding $pid and $?, so the script itself
        // may contain none and its paths use double quotes. The status checked here is that of the
        // last echo; the run's own exit code goes to the .code file.
        ASSERT_EQ(std::system(("bash -c '" + script + "'").c_str()), 0);
        // Both signals must give 130. A process killed by TERM would show as 143, so the program
        // has to catch it and exit by itself. Bash starts a background command with INT ignored
        // when job control is off, so that case also needs a handler set by the program.
        EXPECT_EQ(Slurp(out.string() + ".code"), "130\n");
        const std::vector<std::string> lines = Lines(Slurp(out));
        // At least the battle line that the script waited for, and the summary.
        ASSERT_GE(lines.size(), 2u);
        for (const std::string& line : lines) {
            EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        }
        const nlohmann::json summary = nlohmann::json::parse(lines.back());
        EXPECT_EQ(summary["type"], "summary");
        // This is the number asked for, not the number played. The battles that were really done
        // are in completed and errors, and each of them has one line before the summary.
        EXPECT_EQ(summary["battles"], 400);
        EXPECT_EQ(summary["completed"].get<size_t>() + summary["errors"].get<size_t>(), lines.size() - 1);
        // Fewer than 400 lines show that the signal cut the run short. A run that finished before
        // the signal would fail here.
        EXPECT_LT(lines.size() - 1, 400u);
    }
}

TEST_F(SimulateBinaryTest, AFolderInUseIsRefusedAsForASecondGame) {
    std::string error;
    fs::create_directories(dir_ / "player");
    // The test process plays the first game and holds the lock until the end of the test. The
    // folder is created beforehand, and the lock must outlive the run below.
    const auto lock = engine::DataFolderLock::Acquire(dir_ / "player", error);
    ASSERT_TRUE(lock) << error;
    const RunResult r = Run("--simulate 1 --data-dir " + Quoted(dir_ / "player"));
    // A folder in use has its own code, 3, apart from the 2 of a bad request.
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(SimulateBinaryTest, ARecordedRunReplaysToTheSameHashAndAChangedInputIsFound) {
    const fs::path record = dir_ / "run.jsonl";
    // A hash for every frame lets the replay name the frame where it first differs, which the
    // second half of the test relies on.
    const RunResult recorded = Run("--headless --autoplay --seed 4 --hash-every 1 --data-dir " +
                                   Quoted(dir_ / "d") + " --record " + Quoted(record));
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const RunResult replayed = Run("--headless --replay " + Quoted(record));
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("matches the recording"), std::string::npos) << replayed.out;

    // The autopilot's first press, moved off its button: the run takes another road from there.
    std::vector<std::string> lines = Lines(Slurp(record));
    // Frames are counted from 1. The -1 stands for no press found yet and also makes sure that
    // only the first one is changed.
    int frame = 0, changedFrame = -1;
    for (std::string& line : lines) {
        // Lines without frame input, such as a header, must not move the count, or it would no
        // longer match the frame number that the replay reports.
        if (line.find("\"in\":") == std::string::npos) {
            continue;
        }
        ++frame;
        if (changedFrame < 0 && line.find("[\"d\",") != std::string::npos) {
            nlohmann::json j = nlohmann::json::parse(line);
            // The later lines stay as recorded, so this press is the single cause of the
            // difference.
            j["in"]["p"] = nlohmann::json::array({nlohmann::json::array({"d", 3.0, 3.0, 0})});
            line = j.dump();
            changedFrame = frame;
        }
    }
    ASSERT_GT(changedFrame, 0) << "the autopilot pressed nothing";
    const fs::path changed = dir_ / "changed.jsonl";
    {
        // The inner block closes the stream, so the file is complete before the next run opens it.
        std::ofstream out(changed, std::ios::binary);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
    }
    const RunResult diverged = Run("--headless --replay " + Quoted(changed));
    // A replay that plays but ends up different gives 1, one that cannot be played gives 2, and a
    // match gives 0.
    EXPECT_EQ(diverged.code, 1) << diverged.err;
    const std::string marker = "differs from the recording at frame ";
    const size_t at = diverged.err.find(marker);
    ASSERT_NE(at, std::string::npos) << diverged.err;
    // stoi stops at the first character that is not a digit, so any text after the frame number
    // does no harm.
    const int reported = std::stoi(diverged.err.substr(at + marker.size()));
    // Hashed every frame: the press is felt in its own frame or, through a click, a few frames later.
    EXPECT_GE(reported, changedFrame);
    EXPECT_LE(reported, changedFrame + 10);
}

TEST_F(SimulateBinaryTest, AWindowRunReplaysHeadlessToTheSameHash) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs a display (xvfb-run)";
    }
    // A window's screen size and frame times differ from a headless run's; the recording carries both.
    const fs::path record = dir_ / "window.jsonl";
    // Past the autopilot's first press (it is not done by then, which it reports with exit code 1).
    const RunResult recorded = Run("--autoplay --frames 300 --seed 9 --hash-every 1 --data-dir " +
                                   Quoted(dir_ / "d") + " --record " + Quoted(record));
    // The message on the error stream stands in for the exit code here, and shows that all 300
    // frames were written.
    ASSERT_NE(recorded.err.find("recorded 300 frames"), std::string::npos) << recorded.err;
    ASSERT_NE(Slurp(record).find("[\"u\","), std::string::npos) << "the autopilot pressed nothing";
    const RunResult replayed = Run("--headless --replay " + Quoted(record));
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("matches the recording"), std::string::npos) << replayed.out;
}

TEST_F(SimulateBinaryTest, ReplaysThatCannotBePlayedAreRefused) {
    const fs::path record = dir_ / "run.jsonl";
    // This short recording is the good original from which the damaged copies below are made.
    ASSERT_EQ(Run("--headless --frames 30 --seed 2 --data-dir " + Quoted(dir_ / "d") + " --record " +
                  Quoted(record))
                  .code,
              0);
    const std::string text = Slurp(record);
    // Returns the path, so a table entry can write its file and name it in one expression. The
    // temporary stream is closed by then.
    auto write = [&](const std::string& name, const std::string& body) {
        std::ofstream(dir_ / name, std::ios::binary) << body;
        return dir_ / name;
    };
    std::string otherVersion = text;
    // The searched text is 11 characters long, so the offset lands on the first character of the
    // version value, and only that one is replaced.
    otherVersion.replace(otherVersion.find("\"version\":\"") + 11, 1, "9");

    // Other content: a copy of the content folder with one value changed.
    const fs::path content = dir_ / "content";
    fs::copy(ORB_CONTENT_SOURCE_DIR, content, fs::copy_options::recursive);
    // A line break at the end changes none of the settings, yet the recording must still be
    // refused, so the check does not depend on a battle playing out differently.
    std::ofstream(content / "configs" / "QM_Easy.json", std::ios::app) << "\n";

    // A recording counts as truncated when its last 40 characters are gone and also when only its
    // first line is left. An empty file and a line that is no replay get messages of their own.
    struct Case {
        std::string args;
        const char* mentions;
    } cases[] = {
        {"--replay " + Quoted(write("cut.jsonl", text.substr(0, text.size() - 40))), "truncated"},
        {"--replay " + Quoted(write("head.jsonl", text.substr(0, text.find('\n') + 1))), "truncated"},
        {"--replay " + Quoted(write("empty.jsonl", "")), "empty file"},
        {"--replay " + Quoted(write("garbage.jsonl", "hello\n")), "not a line of a replay"},
        {"--replay " + Quoted(write("version.jsonl", otherVersion)), "another version"},
        {"--replay " + Quoted(record) + " --content-dir " + Quoted(content), "other content"},
        {"--replay " + Quoted(dir_ / "missing.jsonl"), "--replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Run("--headless " + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }

    // A run on a folder that already had saves cannot be replayed from none, and says so.
    const fs::path second = dir_ / "second.jsonl";
    // The folder already holds the saves of the first recording. Recording on top of them is
    // allowed and exits with 0; it is the replay that gets refused.
    ASSERT_EQ(
        Run("--headless --frames 5 --data-dir " + Quoted(dir_ / "d") + " --record " + Quoted(second)).code,
        0);
    const RunResult played = Run("--headless --replay " + Quoted(second));
    EXPECT_EQ(played.code, 2);
    EXPECT_NE(played.err.find("earlier saves"), std::string::npos) << played.err;
}

// The performance the mode computes: ((M - place + 1) / M) * 0.7 + (kills / (M * 0.2)) * 0.3, clamped to
// [0, 1], worked out by hand.
double HandPerformance(int fighters, int place, int kills) {
    // As a double it keeps the divisions from dropping their fractions. For 5 fighters, first
    // place and 7 kills the sum is 0.7 + 7 / 1 * 0.3 = 2.8, clamped to 1; for 10 fighters and
    // place 99 it is -8.8 * 0.7 = -6.16, clamped to 0.
    const double m = fighters;
    return std::clamp(((m - place + 1) / m) * 0.7 + (kills / (m * 0.2)) * 0.3, 0.0, 1.0);
}

TEST(SimulatePerformanceTest, TheModeFormulaOnHandWorkedCases) {
    engine::Engine eng;
    engine::GameObject* object = engine::GameObject::Create("Mode");
    auto* mode = object->AddComponent<Orb::CombatGameMode>();
    struct Case {
        int fighters, place, kills;
        const char* line; // as a line prints it
    } cases[] = {
        {10, 1, 2, "1"},     // 0.7 + 0.3
        {10, 5, 0, "0.42"},  // 0.6 * 0.7
        {10, 10, 1, "0.22"}, // 0.07 + 0.15
        {4, 2, 0, "0.525"},  // 0.75 * 0.7
        {10, 99, 0, "0"},    // no place yet: below zero, clamped
        {5, 1, 7, "1"},      // kills past the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fighters) + " fighters, place " + std::to_string(c.place));
        Orb::CombatPlayerStatistics stats;
        stats.Place = c.place;
        stats.Kills = c.kills;
        const float computed = mode->CalculatePerfomance(stats, c.fighters);
        // The mode answers in float and the hand formula in double, so they are compared with a
        // tolerance.
        EXPECT_NEAR(computed, HandPerformance(c.fighters, c.place, c.kills), 1e-6);
        // The float nearest to 0.42 is 0.41999999 when widened to double, so the printed form has
        // to be the short one and is checked as text.
        EXPECT_EQ(app::Number(computed), c.line);
    }
}

TEST(SimulatePerformanceTest, LinesCarryThePerformanceOfTheirPlaceAndKills) {
    app::BattleSetup setup;
    setup.seed = 21;
    setup.settings = "QM_Easy";
    app::HeadlessBattle battle(setup);
    const app::BattleReport report = battle.Run();
    ASSERT_TRUE(report.ok) << report.error;
    const app::SimulateRun run{"QUICK_MATCH", "QM_Easy", "bot", 21, 1};
    const nlohmann::json line = nlohmann::json::parse(app::BattleLine(run, 0, 21, report));
    // The place and the kills are read from the line itself, so the check holds however this
    // battle ends.
    EXPECT_NEAR(line["performance"].get<double>(),
                HandPerformance(line["fighters"], line["place"], line["kills"]), 1e-6)
        << line.dump();
    EXPECT_EQ(line["arena"].get<std::string>().rfind("Arena_", 0), 0u) << line.dump();
    // Compares two conditions: a win and an end as the last one standing must come together or not
    // at all.
    EXPECT_EQ(line["result"] == "WIN", line["end"] == "last_standing") << line.dump();
}

TEST(SimulateLinesTest, SummaryStatisticsFollowTheDocumentedPercentiles) {
    // The documented example: places 1, 2, 4, 7.
    const std::vector<double> places = {1, 2, 4, 7};
    // The rank is the fraction times the count less one, and the value lies between its
    // neighbours. For 0.5 that is 1.5, halfway from 2 to 4; for 0.1 it is 0.3, so 1 + 0.3 * 1 =
    // 1.3; for 0.9 it is 2.7, so 4 + 0.7 * 3 = 6.1.
    EXPECT_EQ(app::Number(app::Percentile(places, 0.5)), "3");
    EXPECT_EQ(app::Number(app::Percentile(places, 0.1)), "1.3");
    EXPECT_EQ(app::Number(app::Percentile(places, 0.9)), "6.1");
    // No values give 0, and a single value is its own percentile at any fraction.
    EXPECT_EQ(app::Number(app::Percentile({}, 0.5)), "0");
    EXPECT_EQ(app::Number(app::Percentile({5}, 0.9)), "5");

    // The loop fills the first four reports; the fifth is never marked ok and stands for a battle
    // that failed.
    std::vector<app::BattleReport> reports(5);
    const int placeOf[] = {1, 2, 4, 7};
    for (int i = 0; i < 4; ++i) {
        reports[static_cast<size_t>(i)].ok = true;
        reports[static_cast<size_t>(i)].result.PlayerStats.Place = placeOf[i];
        reports[static_cast<size_t>(i)].result.Result =
            i == 0 ? Orb::CombatResult::EResult::WIN : Orb::CombatResult::EResult::LOSE;
    }
    reports[4].error = "battle did not end within 10 frames"; // counted, not averaged
    const app::SimulateRun run{"QUICK_MATCH", "", "bot", 1, 5};
    const nlohmann::json summary = nlohmann::json::parse(app::SummaryLine(run, reports));
    EXPECT_EQ(summary["completed"], 4);
    EXPECT_EQ(summary["errors"], 1);
    EXPECT_EQ(summary["wins"], 1);
    // One win in four completed battles. Counting the failed one would give 0.2.
    EXPECT_EQ(summary["win_rate"], 0.25);
    // The mean is 14 / 4 = 3.5. The place of the failed battle must not reach these numbers, or
    // the minimum and the mean would fall.
    EXPECT_EQ(
        summary["stats"]["place"],
        nlohmann::json::parse(R"({"mean":3.5,"median":3,"p10":1.3,"p50":3,"p90":6.1,"min":1,"max":7})"));
    const nlohmann::json error = nlohmann::json::parse(app::ErrorLine(run, 4, 5, 10, reports[4].error));
    EXPECT_EQ(error["type"], "error");
    // The error has index 4 in a run that begins with seed 1, which makes its seed 5.
    EXPECT_EQ(error["seed"], 5);
    EXPECT_EQ(error["frames"], 10);
}

// The bots' brain fights for the user: it moves, collects and picks its skills at once, so its battles
// differ from those of a user who stands still on the same seeds; the referee still counts fighter 0 as
// the user (a place for it, a win only in first place).
TEST(UserPilotTest, TheBotsBrainFightsForTheUserAndTheRefereeStillCountsIt) {
    // Plays one battle and checks what must hold whoever controls the user. It returns a value, so
    // it has to use EXPECT, as ASSERT works only in functions that return nothing.
    const auto play = [](uint64_t seed, bool still) {
        app::BattleSetup setup;
        setup.seed = seed;
        setup.settings = "QM_Easy";
        setup.stillUser = still;
        app::HeadlessBattle battle(setup);
        const app::BattleReport r = battle.Run();
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_GE(r.result.PlayerStats.Place, 1);
        EXPECT_LE(r.result.PlayerStats.Place, r.fighters);
        EXPECT_EQ(r.result.Result == Orb::CombatResult::EResult::WIN, r.result.PlayerStats.Place == 1);
        EXPECT_TRUE(r.end == "last_standing" || r.end == "killed" || r.end == "time_up") << r.end;
        return r;
    };
    // One pair out of three is enough, since a single seed may happen to end alike for both kinds
    // of user.
    int differing = 0;
    for (uint64_t seed : {31u, 32u, 33u}) {
        const app::BattleReport bot = play(seed, false), still = play(seed, true);
        EXPECT_EQ(still.result.PlayerStats.Kills, 0) << "a user who never moves nor fires kills no one";
        // A bot takes its skill at each level at once (an extra-choice skill adds more picks).
        EXPECT_GE(bot.skills.size(), static_cast<size_t>(bot.level - 1)) << seed;
        // Either a different length or a different final place counts as a difference.
        differing +=
            bot.frames != still.frames || bot.result.PlayerStats.Place != still.result.PlayerStats.Place;
    }
    EXPECT_GT(differing, 0) << "the bots' brain made no difference to the user's battles";
}

TEST(UserPilotTest, TheBotsBrainTakesTheUsersFighterOnlyWhenAsked) {
    engine::Engine eng;
    // Without a request fighter 0 gets the player's controller and fighter 3 gets the AI one.
    // BotBrain then changes the answer for fighter 0.
    EXPECT_EQ(Orb::UserPilot::ControllerTemplateFor(0), "BP_PlayerController");
    EXPECT_EQ(Orb::UserPilot::ControllerTemplateFor(3), "BP_AIController");
    Orb::UserPilot::Set(Orb::UserPilot::EPilot::BotBrain);
    EXPECT_EQ(Orb::UserPilot::ControllerTemplateFor(0), "BP_AIController");
    engine::Engine other; // each engine has its own pilot
    EXPECT_EQ(Orb::UserPilot::ControllerTemplateFor(0), "BP_PlayerController");
}

} // namespace

// A battle must not hang on a passive user: for each of the three seeds the others have to find
// and kill him in under 120 seconds, without his scoring a kill.
TEST(SimulateIdleUserTest, BotsHuntAUserWhoNeverMovesAndTheBattleEndsInTime) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        app::BattleSetup setup;
        setup.seed = seed;
        setup.settings = "QM_Easy";
        setup.stillUser = true;
        app::HeadlessBattle battle(setup);
        const app::BattleReport report = battle.Run();
        ASSERT_TRUE(report.ok) << report.error;
        // Standing still and never firing, the user is found and killed well within the match time.
        EXPECT_EQ(report.end, "killed");
        EXPECT_LT(report.durationS, 120.0);
        EXPECT_EQ(report.result.PlayerStats.Kills, 0);
    }
}
