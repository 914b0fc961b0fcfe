#pragma once
// The orb command line. Parsing never exits the process: it returns what to do and, for --help or a
// bad value, the text to print and the exit code (0 for help, 2 for a bad value).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int> frames; // frames to run; headless and screenshot runs default to 600
    // Given: the same seed and inputs replay the same run. Not given: a fresh seed per run, so installs
    // do not all draw the same A/B group or arena order.
    std::optional<uint64_t> seed;
    std::filesystem::path dataDir;    // the per-user data folder unless given
    bool dataDirGiven = false;        // --data-dir was on the command line
    std::filesystem::path contentDir; // empty: found by the engine
    bool autoplay = false;
    int rounds = 1; // lobby -> battle -> lobby trips the autopilot plays before it saves and quits
    // With --autoplay: the mode the autopilot picks on the mode screen (empty: the selected one).
    std::string autoplayMode;
    bool dumpPrefs = false;
    bool decodePrefs = false; // --decode: the dump names and unscrambles each entry
    std::filesystem::path screenshot;
    bool checkContent = false;
    std::optional<int> simulate;
    std::string mode = "QUICK_MATCH";
    std::string settings;         // combat settings asset for --simulate; empty: the mode's own pick
    std::string player = "bot";   // who drives the user's fighter in --simulate: "bot" or "autoplay"
    int jobs = 1;                 // --simulate battles run side by side
    std::optional<long long> gap; // minutes between the battles of a --simulate career
    std::filesystem::path record; // write this run's seed, content and input to a replay file
    std::filesystem::path replay; // play a replay file back and check its state hashes
    int hashEvery = 60;           // frames between the state hashes a recording keeps
    std::filesystem::path font;   // empty: $ORB_FONT, then DejaVu Sans
    std::optional<float> dt;      // fixed frame time; headless runs use 1/60 s unless given
    float adsFill = 1;            // share of test ad loads that get an ad
    bool adsFail = false;         // every test ad fails to display
};

struct ParseResult {
    Options options;
    // Set when the program should stop at once with this code, after printing message.
    std::optional<int> exitCode;
    std::string message;
    bool messageIsError = false;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// $XDG_DATA_HOME/orb-arena, else ~/.local/share/orb-arena, else ./orb-data.
std::filesystem::path DefaultDataDir();

// Whether the options ask for frames to be run (as opposed to only dumping the preferences).
bool WantsRun(const Options& options);

// The number of frames to run, or empty for "until the window closes" (or the autopilot is done).
std::optional<int> FramesToRun(const Options& options);

constexpr int kDefaultHeadlessFrames = 600;

} // namespace app
