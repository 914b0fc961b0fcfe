// Runs the built orb binary the way a player or a script would.

#include "engine/prefs/PrefsStore.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OrbBinaryTest : public testing::Test {
protected:
    RunResult Run(const std::string& args, const std::string& env = "") const {
        fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        std::string cmd = env + " \"" + std::string(ORB_BINARY) + "\" " + args + " >\"" + out.string() +
                          "\" 2>\"" + err.string() + "\" </dev/null";
        int status = std::system(cmd.c_str());
        RunResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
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
        RunResult r = Run("--headless --autoplay --frames 300 --seed 3 " + DataArg());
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

TEST_F(OrbBinaryTest, BadValuesExitWithTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"--frames abc", "--frames"},
        {"--frames -1", "--frames"},
        {"--seed banana", "--seed"},
        {"--dt 0", "--dt"},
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

TEST_F(OrbBinaryTest, DumpingAMissingStoreCreatesNothing) {
    RunResult r = Run("--dump-prefs " + DataArg());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{}\n");
    EXPECT_FALSE(fs::exists(data_));
}

TEST_F(OrbBinaryTest, UnwritableDataFolderIsABadValue) {
    std::ofstream(dir_ / "file") << "x";
    RunResult r = Run("--headless --frames 1 --data-dir \"" + (dir_ / "file" / "sub").string() + "\"");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
}

TEST_F(OrbBinaryTest, HelpListsTheOptions) {
    RunResult r = Run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--headless", "--frames", "--dump-prefs", "--screenshot", "--simulate"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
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

TEST_F(OrbBinaryTest, MissingFontIsReportedAndTheRunGoesOn) {
    fs::path png = dir_ / "nofont.png";
    RunResult r = Run("--headless --frames 2 --screenshot \"" + png.string() + "\" " + DataArg(),
                      "ORB_FONT=/no/such/font.ttf");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Font not found"), std::string::npos) << r.err;
}

} // namespace
