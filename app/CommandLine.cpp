/*
 * Turns argv into an Options value and answers two later questions about it. ParseCommandLine
 * describes the options to CLI11, parses, rejects combinations CLI11 was not told about, then
 * copies over the values held in locals. It neither prints nor exits: help and errors go back as
 * an exit code and a message in the ParseResult. WantsRun and FramesToRun work on the finished
 * Options, and the app uses them to choose between a run and a plain dump of the saves, and to
 * bound the frame loop.
 */
#include "app/CommandLine.h"

#include "app/GameHooks.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

namespace fs = std::filesystem;

// Tries XDG_DATA_HOME, then HOME, then the working directory. With only HOME=/home/u set, the
// result is /home/u/.local/share/orb-arena. The last fallback depends on where the program was
// started, so a start from another directory finds other saves.
fs::path DefaultDataDir() {
    // The XDG specification tells programs to ignore a relative path here, so one falls through to
    // HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "orb-arena";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "orb-arena";
    }
    return fs::current_path() / "orb-data";
}

namespace {
// A whole number of at least `least`, with a message that says so in words.
CLI::Validator CountFrom(int least, const std::string& what) {
    // CLI11 takes an empty string from the validator as acceptance and any other text as the
    // error. The lambda captures by copy because it runs during parsing, long after this call has
    // returned.
    return CLI::Validator(
        [least, what](const std::string& text) -> std::string {
            long long value = 0;
            size_t used = 0;
            try {
                // stoll stops at the first character it cannot use: "12abc" yields 12 with used =
                // 2, and the length test below rejects it. It throws when there are no digits or
                // the number overflows.
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Empty text needs its own test, since used and size() are then both 0.
            if (used != text.size() || text.empty()) {
                return "expects a whole number of " + what + ", got \"" + text + "\"";
            }
            // The wider type lets a number such as 3000000000 be read and refused with the range
            // message instead of overflowing an int.
            if (value < least || value > std::numeric_limits<int>::max()) {
                return "expects " + std::to_string(least) + " to " +
                       std::to_string(std::numeric_limits<int>::max()) + " " + what + ", got " + text;
            }
            return {};
        },
        "INT>=" + std::to_string(least));
}
} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    // Options bound to a field of o are written during the parse itself, so an early return can
    // leave them partly filled.
    Options& o = result.options;
    CLI::App cli{"Orb Arena: a top-down arena shooter", "orb"};
    std::string dataDir, contentDir, screenshot, font, record, replay;
    // The zeros here are placeholders. Whether an option was given is read from its count(), which
    // keeps "--frames 0" apart from no --frames.
    int frames = 0, simulate = 0;
    uint64_t seed = 0;
    float dt = 0;

    cli.add_flag("--headless", o.headless, "Run without window or audio");
    auto* framesOpt = cli.add_option("--frames", frames, "Frames to run, then quit (headless default: 600)")
                          ->check(CountFrom(0, "frames"));
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the engine's random generator (default: a fresh one)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder of the saved state (default: the per-user data folder)");
    cli.add_option("--content-dir", contentDir, "Folder of the authored content")
        ->check(CLI::ExistingDirectory);
    auto* autoplayOpt = cli.add_flag("--autoplay", o.autoplay,
                                     "A scripted player accepts the terms, presses buttons and fights");
    cli.add_option("--rounds", o.rounds, "Battles the autopilot plays before it saves and quits (default: 1)")
        ->check(CountFrom(1, "rounds"))
        ->needs(autoplayOpt);
    // transform, unlike check, also rewrites the value to the list's spelling, so "arcade" is
    // stored as ARCADE.
    cli.add_option(
           "--autoplay-mode", o.autoplayMode,
           "With --autoplay: the mode to pick on the mode screen (QUICK_MATCH, ARCADE, BOSS_DUEL); a mode "
           "still locked is picked once it opens")
        ->transform(CLI::IsMember({"QUICK_MATCH", "ARCADE", "BOSS_DUEL"}, CLI::ignore_case))
        ->needs(autoplayOpt);
    auto* dumpOpt = cli.add_flag("--dump-prefs", o.dumpPrefs, "Print the preferences store as JSON and quit");
    cli.add_flag("--decode", o.decodePrefs,
                 "With --dump-prefs: name each entry's content and owner, and unscramble the records")
        ->needs(dumpOpt);
    cli.add_option("--screenshot", screenshot, "Save the screen as a PNG after the frames");
    cli.add_flag("--check-content", o.checkContent, "Validate every reference between content files");
    auto* simulateOpt =
        cli.add_option("--simulate", simulate, "Run N battles with the autopilot, one JSON line each");
    auto* modeOpt = cli.add_option("--mode", o.mode, "Battle mode for --simulate");
    auto* settingsOpt =
        cli.add_option("--settings", o.settings,
                       "Combat settings asset for --simulate, e.g. QM_Hard (default: the mode's pick)");
    auto* jobsOpt = cli.add_option("--jobs", o.jobs, "Battles of --simulate run side by side (default: 1)");
    auto* playerOpt = cli.add_option(
        "--player", o.player,
        "Who drives the user's fighter in --simulate: bot, autoplay or idle (stands still; default: bot)");
    long long gap = 0;
    auto* gapOpt = cli.add_option("--gap", gap,
                                  "Minutes the clock moves between the battles of a --simulate career on "
                                  "--data-dir, 1 to 44640 (default: 20)");
    // --simulate is listed with its companions for the availability test; the later "only applies
    // to" test has to skip it.
    const std::vector<CLI::Option*> simulateOnly = {simulateOpt, modeOpt,   settingsOpt,
                                                    jobsOpt,     playerOpt, gapOpt};
    // The validators are attached only when simulation exists. Otherwise a bad value, such as
    // "--simulate 0", would be reported before the "not available" message could be.
    if (kSimulateAvailable) {
        simulateOpt->check(CountFrom(1, "battles"));
        modeOpt->transform(CLI::IsMember({"QUICK_MATCH", "ARCADE", "BOSS_DUEL"}, CLI::ignore_case));
        jobsOpt->check(CountFrom(1, "jobs"));
        playerOpt->transform(CLI::IsMember({"bot", "autoplay", "idle"}, CLI::ignore_case));
    } else {
        // Kept out of --help but still parsed, so a script hears "not available" rather than "unknown".
        for (CLI::Option* option : simulateOnly) {
            option->group("");
        }
    }
    auto* recordOpt =
        cli.add_option("--record", record, "Write the run's seed, content hash and input to FILE");
    auto* replayOpt =
        cli.add_option("--replay", replay, "Play a recorded run back and check its state hashes")
            ->check(CLI::ExistingFile);
    recordOpt->excludes(replayOpt);
    cli.add_option("--hash-every", o.hashEvery,
                   "Frames between the state hashes --record keeps (default: 60)")
        ->check(CountFrom(1, "frames"));
    cli.add_option("--font", font, "TrueType font for the interface (default: $ORB_FONT, then DejaVu Sans)")
        ->check(CLI::ExistingFile);
    auto* dtOpt = cli.add_option("--dt", dt, "Fixed frame time in seconds (headless default: 1/60)")
                      ->check(CLI::Range(0.0001f, 1.0f));

    cli.add_option("--ads-fill", o.adsFill, "Share of test ad loads that get an ad, 0 to 1 (default: 1)")
        ->check(CLI::Range(0.0f, 1.0f));
    cli.add_flag("--ads-fail", o.adsFail, "Every test ad fails to display (to try the ad error paths)");

    // CLI11 wants argv in its own order and may not be handed a null argv.
    std::vector<std::string> args;
    // The vector overload of parse takes the arguments last to first: "orb --frames 5" becomes
    // {"5", "--frames"}. Stopping at 1 leaves out the program name, and an argc of 0 adds nothing.
    for (int i = argc - 1; i >= 1; --i) {
        args.emplace_back(argv[i]);
    }
    try {
        cli.parse(args);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.messageIsError = true;
        result.message = std::string("orb: ") + e.what() + "\nRun with --help for more information.";
        return result;
    }
    for (CLI::Option* option : simulateOnly) {
        if (!kSimulateAvailable && option->count() > 0) {
            result.exitCode = 2;
            result.messageIsError = true;
            result.message = "orb: " + option->get_name() +
                             " is not available in this build (battle simulation is not built yet)";
            return result;
        }
    }
    // An option of another run is a mistake worth saying, not something to ignore quietly.
    for (CLI::Option* option : simulateOnly) {
        if (option != simulateOpt && option->count() > 0 && simulateOpt->count() == 0) {
            result.exitCode = 2;
            result.messageIsError = true;
            result.message = "orb: " + option->get_name() + " only applies to --simulate";
            return result;
        }
    }
    if ((recordOpt->count() > 0 || replayOpt->count() > 0) && simulateOpt->count() > 0) {
        result.exitCode = 2;
        result.messageIsError = true;
        result.message = "orb: --record and --replay are for one run, not for --simulate";
        return result;
    }
    // Copied only when given, so an empty optional still means "not asked" to FramesToRun and the
    // other readers.
    if (framesOpt->count() > 0) {
        o.frames = frames;
    }
    if (seedOpt->count() > 0) {
        o.seed = seed;
    }
    if (simulateOpt->count() > 0) {
        o.simulate = simulate;
    }
    if (gapOpt->count() > 0) {
        o.gap = gap;
    }
    if (dtOpt->count() > 0) {
        o.dt = dt;
    }
    o.dataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
    // The path alone no longer tells a chosen folder from the default one. Simulate needs the
    // difference, because it passes on a data folder only when one was asked for.
    o.dataDirGiven = !dataDir.empty();
    o.contentDir = contentDir;
    o.screenshot = screenshot;
    o.font = font;
    o.record = record;
    o.replay = replay;
    return result;
}

// False only for --dump-prefs with none of the listed options. Together with, say, "--frames 10"
// the game runs first and the store is printed after the final save. A replay is not considered
// here; RunApp tests for it separately.
bool WantsRun(const Options& o) {
    return !o.dumpPrefs || o.headless || o.frames || o.autoplay || !o.screenshot.empty() || o.simulate;
}

// An empty result means no limit. An explicit --frames wins over everything, so "--autoplay
// --frames 100" stops at 100 even if the scripted player is not done.
std::optional<int> FramesToRun(const Options& o) {
    if (o.frames) {
        return o.frames;
    }
    if (o.autoplay) {
        return std::nullopt; // until the scripted player is done (it gives up by itself when stuck)
    }
    // The screenshot is taken on the last frame, so a windowed run that asks for one needs an end
    // too.
    if (o.headless || !o.screenshot.empty()) {
        return kDefaultHeadlessFrames;
    }
    return std::nullopt;
}

} // namespace app
