/*
 * Checks how command-line arguments become options and how saved preferences are printed as JSON.
 * The command-line tests mostly go through one helper that parses a list of arguments, then look
 * at either the filled options or the exit code and message of a refusal. Some expectations depend
 * on whether the build can simulate battles, so two of the tests are skipped in opposite builds.
 * The preference tests fill a store, dump it to text and parse that text back, once plainly and
 * once with the entries decoded.
 */
#include "app/CommandLine.h"

#include "app/GameHooks.h"
#include "app/PrefsDump.h"
#include "core/Persistence.h"
#include "core/PersistenceSettings.h"
#include "core/SavedKeys.h"
#include "engine/Engine.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Puts a program name in front, as argv[0], so callers list only the options and an empty list
// still gives a count of 1. The vector is taken by value, so the insertion changes only this copy.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "orb");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::vector<const char*> args = {
        "--headless",   "--frames",     "12",    "--seed", "99",   "--data-dir", "/tmp/x", "--autoplay",
        "--dump-prefs", "--screenshot", "s.png", "--dt",   "0.02", "--ads-fill", "0.5",    "--ads-fail"};
    // A build without simulation refuses these two options, which would fail the whole parse, so
    // they are added only where they are accepted.
    if (app::kSimulateAvailable) {
        args.insert(args.end(), {"--simulate", "3", "--mode", "boss_duel"});
    }
    app::ParseResult r = Parse(args);
    // An empty exitCode means parsing succeeded; the options are worth reading only then, so the
    // test stops here otherwise.
    ASSERT_FALSE(r.exitCode) << r.message;
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.dumpPrefs);
    EXPECT_EQ(o.screenshot, "s.png");
    // The mode was given in lower case and must come back in upper case; where it was not passed,
    // the default shows instead.
    EXPECT_EQ(o.mode, app::kSimulateAvailable ? "BOSS_DUEL" : "QUICK_MATCH");
    // With no dt stored, value_or gives 0, which fails the comparison with 0.02.
    EXPECT_FLOAT_EQ(o.dt.value_or(0), 0.02f);
    EXPECT_FLOAT_EQ(o.adsFill, 0.5f);
    EXPECT_TRUE(o.adsFail);
}

TEST(CommandLineTest, AdFillOutsideZeroToOneIsABadValue) {
    // One value above the range, one below it that also starts with a dash like an option, and one
    // that is no number.
    for (const char* fill : {"1.5", "-0.1", "half"}) {
        app::ParseResult r = Parse({"--ads-fill", fill});
        EXPECT_EQ(r.exitCode, 2) << fill;
        EXPECT_NE(r.message.find("--ads-fill"), std::string::npos) << r.message;
    }
    app::ParseResult defaults = Parse({});
    EXPECT_FLOAT_EQ(defaults.options.adsFill, 1.f);
    EXPECT_FALSE(defaults.options.adsFail);
}

TEST(CommandLineTest, OptionsThisBuildCannotRunAreRefusedByName) {
    if (app::kSimulateAvailable) {
        GTEST_SKIP() << "this build simulates battles";
    }
    for (const char* option : {"--simulate", "--mode"}) {
        // Each option gets a value of its own kind. Comparing with a std::string compares the
        // text, where two char pointers would compare addresses.
        app::ParseResult r = Parse({option, option == std::string("--mode") ? "ARCADE" : "3"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find(std::string(option) + " is not available in this build"), std::string::npos)
            << r.message;
    }
}

TEST(CommandLineTest, OptionsOfTheSimulationAloneAreRefusedByName) {
    if (!app::kSimulateAvailable) {
        GTEST_SKIP() << "this build does not simulate battles";
    }
    const std::pair<const char*, const char*> options[] = {
        {"--mode", "ARCADE"}, {"--settings", "QM_Hard"}, {"--jobs", "4"}, {"--player", "autoplay"}};
    for (const auto& [option, value] : options) {
        app::ParseResult r = Parse({"--headless", option, value});
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_NE(r.message.find(std::string(option) + " only applies to --simulate"), std::string::npos)
            << r.message;
        // The same pair passes once --simulate is there, so the refusal above came from its
        // absence and not from a bad value.
        EXPECT_FALSE(Parse({"--simulate", "2", option, value}).exitCode.has_value()) << option;
    }
}

TEST(CommandLineTest, WithoutASeedEachRunDrawsItsOwn) {
    // A fixed default would hand every install the same A/B group and arena order.
    app::ParseResult r = Parse({"--headless"});
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_FALSE(r.options.seed.has_value());
}

TEST(CommandLineTest, FramesToRunDependsOnTheKindOfRun) {
    // An empty frames means no frame limit is set. For example, --headless alone gets the default
    // count, adding --autoplay lifts it, and --dump-prefs alone needs no run until --headless
    // joins it.
    struct Case {
        std::vector<const char*> args;
        std::optional<int> frames;
        bool run;
    } cases[] = {
        {{}, std::nullopt, true},
        {{"--headless"}, app::kDefaultHeadlessFrames, true},
        {{"--headless", "--frames", "5"}, 5, true},
        {{"--screenshot", "a.png"}, app::kDefaultHeadlessFrames, true},
        {{"--headless", "--autoplay"}, std::nullopt, true},
        {{"--dump-prefs"}, std::nullopt, false},
        {{"--dump-prefs", "--headless"}, app::kDefaultHeadlessFrames, true},
    };
    for (const Case& c : cases) {
        app::ParseResult r = Parse(c.args);
        ASSERT_FALSE(r.exitCode);
        // The number printed on a failure is how many arguments the case has, not its place in the
        // table.
        EXPECT_EQ(app::FramesToRun(r.options), c.frames) << c.args.size();
        EXPECT_EQ(app::WantsRun(r.options), c.run) << c.args.size();
    }
}

TEST(CommandLineTest, DefaultDataDirFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer getenv returned.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(app::DefaultDataDir(), "/srv/data/orb-arena");
    // The XDG rules accept only absolute paths, so a relative one is passed over and the folder
    // under HOME is used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(app::DefaultDataDir(), "/home/someone/.local/share/orb-arena");
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(PrefsDumpTest, ValuesKeepTheirStoredTypes) {
    engine::PrefsStore prefs;
    prefs.SetInt("b", 3);
    prefs.SetFloat("a", 1.0f);
    prefs.SetFloat("c", 0.3f);
    // The byte 0xff never occurs in valid UTF-8, and the JSON library by default throws when it
    // writes such a string, so the dump has to cope with it.
    prefs.SetString("d", std::string("bad \xff byte"));
    std::string text = app::PrefsToJson(prefs);
    // The first 25 characters end just after the d of the last key, before the value with the bad
    // byte. They show the keys sorted although b was set first, 1.0 keeping its decimal point, and
    // 0.3f written short instead of as 0.30000001.
    EXPECT_EQ(text.substr(0, 25), R"({"a":1.0,"b":3,"c":0.3,"d)");
    nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_TRUE(j["a"].is_number_float());
    EXPECT_TRUE(j["b"].is_number_integer());
    EXPECT_TRUE(j["d"].is_string());
    EXPECT_EQ(app::PrefsToJson(engine::PrefsStore{}), "{}");
}

// Decoded, each entry says what it holds and who writes it, and a record shows its JSON unscrambled.
TEST(PrefsDumpTest, DecodedEntriesAreNamedAndRecordsUnscrambled) {
    Orb::test::TempDir dir{"orb-dump-decode"};
    // Built before anything is saved: SaveEncrypted is handed no store, yet its entry has to turn
    // up in this engine's preferences.
    engine::Engine eng{engine::EngineConfig{.dataDir = dir.path()}};
    Lumo::Persistence::SaveEncrypted(Lumo::SavedKeys::ABTestGroup, std::string("B"));
    eng.prefs().SetInt(Lumo::SavedKeys::TermsAccepted, 1);
    eng.prefs().SetInt("NotOurs", 7);
    const nlohmann::json dump = nlohmann::json::parse(app::PrefsToJson(eng.prefs(), true));
    EXPECT_EQ(dump["ab_test_group_cr"]["record"], "B");
    EXPECT_EQ(dump["ab_test_group_cr"]["owner"], "Orb::LoadingGameMode");
    EXPECT_TRUE(dump["ab_test_group_cr"]["value"].is_string()) << "the stored text as it is, too";
    EXPECT_EQ(dump["TermsAccepted"]["value"], 1);
    // Only an entry saved as an encrypted record gets the extra field; a plain integer has just
    // its value.
    EXPECT_FALSE(dump["TermsAccepted"].contains("record"));
    EXPECT_NE(dump["NotOurs"]["holds"].get<std::string>().find("unknown"), std::string::npos);
    // The test never sets this key itself, but it must be in the store by the time of the dump.
    EXPECT_TRUE(dump.contains(Lumo::PersistenceSettings::Current().InstallIdKey));
    EXPECT_FALSE(nlohmann::json::parse(app::PrefsToJson(eng.prefs()))["TermsAccepted"].is_object())
        << "undecoded, values stay as stored";
}

} // namespace
