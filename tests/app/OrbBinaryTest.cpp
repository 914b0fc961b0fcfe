// Runs the built orb binary the way a player or a script would.

#include "engine/prefs/PrefsStore.h"
#include "tests/app/RunOrbBinary.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using app::test::RunResult;
using app::test::Slurp;

class OrbBinaryTest : public testing::Test {
protected:
    RunResult Run(const std::string& args, const std::string& env = "") const {
        return app::test::RunOrbBinary(dir_, args, env);
    }
    std::string DataArg() const { return "--data-dir \"" + data_.string() + "\""; }

    Orb::test::TempDir tmp_{"orb-app"};
    fs::path dir_ = tmp_.path();
    fs::path data_ = dir_ / "data";
};

TEST_F(OrbBinaryTest, HeadlessRunExitsCleanly) {
    RunResult r = Run("--headless --frames 5 " + DataArg());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(data_ / "prefs.sqlite3"));
}

TEST_F(OrbBinaryTest, AcceptingTheTermsReportsTheGroupToTheAnalyticsFileOnce) {
    for (int run = 0; run < 2; ++run) {
        RunResult r = Run("--headless --autoplay --seed 3 " + DataArg());
        ASSERT_EQ(r.code, 0) << r.err;
    }
    std::ifstream in(data_ / "analytics.jsonl");
    std::vector<nlohmann::json> profiles;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("time")) << line;
        if (j.contains("profile")) {
            profiles.push_back(j["profile"]);
        }
    }
    ASSERT_EQ(profiles.size(), 1u); // the second run skips the terms
    const std::string group = profiles[0].value("ab_test_group", "");
    EXPECT_TRUE(group == "A" || group == "B") << group;
}

// Two rounds played through the screens, then saved and quit without --frames: both battles are
// reported and the saved records moved on from a run that played none.
TEST_F(OrbBinaryTest, AutoplayPlaysTheAskedRoundsThenSavesAndQuits) {
    ASSERT_EQ(Run("--headless --frames 1 --seed 4 " + DataArg()).code, 0);
    const nlohmann::json Fresh = nlohmann::json::parse(Run("--dump-prefs " + DataArg()).out);
    RunResult r = Run("--headless --autoplay --rounds 2 --seed 4 " + DataArg());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("done after 2 round trip(s)"), std::string::npos) << r.err;
    const std::string Events = Slurp(data_ / "analytics.jsonl");
    size_t Ends = 0;
    for (size_t At = Events.find("\"combat_end\""); At != std::string::npos;
         At = Events.find("\"combat_end\"", At + 1)) {
        ++Ends;
    }
    EXPECT_EQ(Ends, 2u);
    const nlohmann::json Played = nlohmann::json::parse(Run("--dump-prefs " + DataArg()).out);
    for (const char* Key : {"Inventory_cr", "UserData_cr"}) {
        EXPECT_NE(Fresh.value(Key, ""), Played.value(Key, "")) << Key;
    }
    EXPECT_FALSE(Fresh.contains("PrevBattleTime_cr"));
    EXPECT_TRUE(Played.contains("PrevBattleTime_cr"));
    EXPECT_EQ(Run("--headless --rounds 2 " + DataArg()).code, 2); // only with --autoplay
}

// From the fourth battle on the rate-the-game prompt comes up over the end screen; autoplay waves it
// away as a player would and plays on.
TEST_F(OrbBinaryTest, AutoplayPlaysOnPastTheRatePrompt) {
    RunResult r = Run("--headless --autoplay --rounds 5 --seed 4 " + DataArg());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Rate Us called"), std::string::npos) << "the prompt never came up";
    EXPECT_NE(r.err.find("closing the rate-us prompt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("done after 5 round trip(s)"), std::string::npos) << r.err;
    // Between battles it opens the tasks and collects the first day's battle task.
    EXPECT_NE(r.err.find("collecting a task"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(", 0 task(s)"), std::string::npos) << r.err;
}

TEST_F(OrbBinaryTest, BadValuesExitWithTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"--frames abc", "--frames"},
        {"--frames -1", "--frames"},
        {"--seed banana", "--seed"},
        {"--dt 0", "--dt"},
        {"--frames -3", "--frames: expects 0 to"},
        {"--mode FISHING", "--mode"},
        {"--simulate 0", "--simulate"},
        {"--content-dir /no/such/folder", "--content-dir"},
        {"--font /no/such/font.ttf", "--font"},
        {"--no-such-option", "--no-such-option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = Run(std::string("--headless ") + c.args + " " + DataArg());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("orb: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST_F(OrbBinaryTest, DumpingAMissingOrWrongFolderFailsAndCreatesNothing) {
    RunResult missing = Run("--dump-prefs " + DataArg());
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(data_));

    std::ofstream(dir_ / "file") << "x";
    RunResult file = Run("--dump-prefs --data-dir \"" + (dir_ / "file").string() + "\"");
    EXPECT_EQ(file.code, 1);
    EXPECT_NE(file.err.find("is not a folder"), std::string::npos) << file.err;

    // A folder without saves yet is an empty store, and stays without one.
    fs::create_directories(data_);
    RunResult empty = Run("--dump-prefs " + DataArg());
    EXPECT_EQ(empty.code, 0) << empty.err;
    EXPECT_EQ(empty.out, "{}\n");
    EXPECT_TRUE(fs::is_empty(data_));
}

TEST_F(OrbBinaryTest, ARunThatSavedNothingFails) {
    // A folder where the store file should be: the game runs on in memory, but the exit says so.
    fs::create_directories(data_ / "prefs.sqlite3");
    RunResult r = Run("--headless --frames 3 " + DataArg());
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("nothing of this run was saved"), std::string::npos) << r.err;
}

TEST_F(OrbBinaryTest, UnwritableDataFolderIsABadValue) {
    std::ofstream(dir_ / "file") << "x";
    RunResult r = Run("--headless --frames 1 --data-dir \"" + (dir_ / "file" / "sub").string() + "\"");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
}

// The options --help shows ("  --name ..." lines) and the ones the README lists ("- `--name").
std::set<std::string> OptionsIn(const std::string& text, const std::regex& line) {
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        const std::string names = (*it)[1];
        static const std::regex kName("--[a-z-]+");
        for (auto o = std::sregex_iterator(names.begin(), names.end(), kName); o != std::sregex_iterator();
             ++o) {
            out.insert(o->str());
        }
    }
    return out;
}

TEST_F(OrbBinaryTest, HelpAndReadmeListTheSameOptions) {
    RunResult r = Run("--help");
    ASSERT_EQ(r.code, 0);
    std::set<std::string> help = OptionsIn(r.out, std::regex(R"(\n\s+((?:-[a-z],)?--[a-z-]+))"));
    help.erase("--help");
    for (const char* option : {"--headless", "--frames", "--dump-prefs", "--screenshot", "--check-content",
                               "--ads-fill", "--ads-fail"}) {
        EXPECT_TRUE(help.count(option)) << option;
    }
    const std::string readme = Slurp(fs::path(ORB_SOURCE_DIR) / "README.md");
    // Every `--option` the README's option list names, including those mentioned inside an entry.
    const std::set<std::string> listed = OptionsIn(readme, std::regex(R"(\n- (`--[^\n]*))"));
    EXPECT_EQ(help, listed);

    // An option the build cannot run is not offered, and says so when used anyway.
    if (!help.count("--simulate")) {
        RunResult sim = Run("--simulate 2 " + DataArg());
        EXPECT_EQ(sim.code, 2);
        EXPECT_NE(sim.err.find("not available"), std::string::npos) << sim.err;
    }
}

TEST_F(OrbBinaryTest, DumpPrefsPrintsTheStoreAsJson) {
    fs::create_directories(data_);
    {
        engine::PrefsStore prefs(data_ / "prefs.sqlite3");
        prefs.SetString("Name", "say \"hi\"\n");
        prefs.SetInt("Coins", -7);
        prefs.SetFloat("Volume", 0.1f);
    }
    // Without a run: only the store.
    RunResult dump = Run("--dump-prefs " + DataArg());
    ASSERT_EQ(dump.code, 0) << dump.err;
    nlohmann::json j = nlohmann::json::parse(dump.out);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"Coins": -7, "Name": "say \"hi\"\n", "Volume": 0.1})"));

    // After a run: one JSON object on stdout, the earlier values kept.
    RunResult run = Run("--headless --frames 3 --dump-prefs " + DataArg());
    ASSERT_EQ(run.code, 0) << run.err;
    nlohmann::json after = nlohmann::json::parse(run.out);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["Coins"], -7);
}

TEST_F(OrbBinaryTest, HeadlessScreenshotWritesAPng) {
    fs::path png = dir_ / "shots" / "screen.png";
    RunResult r = Run("--headless --frames 3 --screenshot \"" + png.string() + "\" " + DataArg());
    ASSERT_EQ(r.code, 0) << r.err;
    std::string bytes = Slurp(png);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(OrbBinaryTest, WindowedScreenshotUnderADisplay) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display (run under xvfb-run to cover the window)";
    }
    fs::path png = dir_ / "window.png";
    // The X11 libraries SDL loads and unloads at run time leave allocations a leak checker cannot
    // attribute; the drawing code itself is leak-checked by the headless screenshot runs.
    RunResult r = Run("--frames 3 --screenshot \"" + png.string() + "\" " + DataArg(),
                      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
}

TEST_F(OrbBinaryTest, WindowedScreenshotOfTheOpponentSearch) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display (run under xvfb-run to cover the window)";
    }
    // The autopilot presses play; a few seconds later the lobby shows the search panel counting.
    fs::path png = dir_ / "search.png";
    RunResult r = Run("--autoplay --seed 3 --frames 400 --screenshot \"" + png.string() + "\" " + DataArg(),
                      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"");
    // The run stops mid-search, so the autopilot reports where it was: just after pressing play.
    EXPECT_NE(r.err.find("pressed play"), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
}

TEST_F(OrbBinaryTest, MissingFontIsReportedAndTheRunGoesOn) {
    fs::path png = dir_ / "nofont.png";
    RunResult r = Run("--headless --frames 2 --screenshot \"" + png.string() + "\" " + DataArg(),
                      "ORB_FONT=/no/such/font.ttf");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Font not found"), std::string::npos) << r.err;
}

TEST_F(OrbBinaryTest, AnAutopilotThatCannotFinishSaysSo) {
    // Content whose combat settings name no arena: play can only lead back to the lobby.
    const fs::path content = dir_ / "content";
    fs::copy(fs::path(ORB_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    for (const auto& file : fs::directory_iterator(content / "configs")) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(Slurp(file.path()), nullptr, false);
        if (j.is_object() && j.contains("SceneNames")) {
            j["SceneNames"] = nlohmann::ordered_json::array();
            std::ofstream(file.path()) << j.dump(1);
        }
    }
    RunResult noArena =
        Run("--headless --autoplay --seed 1 --content-dir \"" + content.string() + "\" " + DataArg());
    EXPECT_EQ(noArena.code, 1);
    EXPECT_NE(noArena.err.find("no battle scene could be loaded"), std::string::npos) << noArena.err;
    EXPECT_EQ(noArena.err.find("Unable to find a combat scene",
                               noArena.err.find("Unable to find a combat scene") + 1),
              std::string::npos)
        << "the lobby was reloaded more than once";

    RunResult tooShort = Run("--headless --autoplay --frames 5 " + DataArg());
    EXPECT_EQ(tooShort.code, 1);
    EXPECT_NE(tooShort.err.find("the autopilot did not finish within 5 frames"), std::string::npos)
        << tooShort.err;
}

// ---- One game per data folder ----

// Starts orb without waiting for it; stdout and stderr go to the given file.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& output) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ORB_BINARY));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(ORB_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether some process holds the folder's lock (checked the way a second game would).
bool Locked(const fs::path& folder) {
    const int fd = ::open((folder / "orb.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Ads that never display: the autopilot gives each failed ad up as a player would and finishes.
TEST_F(OrbBinaryTest, AutoplayFinishesWhenEveryAdFails) {
    RunResult r = Run("--headless --autoplay --ads-fail --rounds 2 --seed 1 " + DataArg());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("giving up an ad that failed"), std::string::npos) << r.err;
}

// A window closed (SDL turns TERM into a quit) before the autopilot is done says so, not "frames".
TEST_F(OrbBinaryTest, AnEndedWindowRunSaysTheAutopilotDidNotFinish) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs a display (xvfb-run)";
    }
    const pid_t run =
        Spawn({"--autoplay", "--rounds", "50", "--data-dir", data_.string()}, dir_ / "window.txt");
    ASSERT_GT(run, 0);
    for (int i = 0; i < 500 && !Locked(data_); ++i) {
        usleep(20'000);
    }
    usleep(300'000);
    kill(run, SIGTERM);
    EXPECT_EQ(WaitFor(run), 1);
    const std::string err = Slurp(dir_ / "window.txt");
    EXPECT_NE(err.find("before the autopilot finished"), std::string::npos) << err;
    EXPECT_EQ(err.find("within"), std::string::npos) << err;
}

TEST_F(OrbBinaryTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstIsGone) {
    const pid_t first =
        Spawn({"--headless", "--frames", "100000000", "--data-dir", data_.string()}, dir_ / "first.txt");
    ASSERT_GT(first, 0);
    for (int i = 0; i < 500 && !Locked(data_); ++i) {
        usleep(10000);
    }
    ASSERT_TRUE(Locked(data_));

    RunResult second = Run("--headless --frames 1 " + DataArg());
    EXPECT_EQ(second.code, 3);
    EXPECT_NE(second.err.find("another orb is already running on the data folder"), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("process " + std::to_string(first)), std::string::npos) << second.err;

    // Reading the store does not need the lock.
    RunResult dump = Run("--dump-prefs " + DataArg());
    EXPECT_EQ(dump.code, 0) << dump.err;
    EXPECT_TRUE(nlohmann::json::parse(dump.out, nullptr, false).is_object()) << dump.out;

    // A crash leaves the lock file behind, but never the lock.
    kill(first, SIGKILL);
    WaitFor(first);
    EXPECT_TRUE(fs::exists(data_ / "orb.lock"));
    RunResult after = Run("--headless --frames 3 " + DataArg());
    EXPECT_EQ(after.code, 0) << after.err;
}

TEST_F(OrbBinaryTest, TwoGamesStartedTogetherOnANewFolderLeaveReadableSaves) {
    constexpr int kTries = 3;
    for (int t = 0; t < kTries; ++t) {
        SCOPED_TRACE(t);
        const fs::path folder = dir_ / ("pair" + std::to_string(t));
        const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", folder.string()};
        const pid_t a = Spawn(args, dir_ / "a.txt");
        const pid_t b = Spawn(args, dir_ / "b.txt");
        std::multiset<int> codes = {WaitFor(a), WaitFor(b)};
        // Both may finish one after the other; never both at once.
        EXPECT_TRUE(codes == std::multiset<int>({0, 3}) || codes == std::multiset<int>({0, 0}))
            << Slurp(dir_ / "a.txt") << Slurp(dir_ / "b.txt");
        RunResult check = Run("--headless --frames 2 --data-dir \"" + folder.string() + "\"");
        EXPECT_EQ(check.code, 0) << check.err;
        EXPECT_EQ(check.err.find("Could not read saved record"), std::string::npos) << check.err;
        EXPECT_EQ(check.err.find("damaged"), std::string::npos) << check.err;
    }
}

} // namespace
