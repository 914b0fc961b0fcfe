// The error lines of many battles: each text printed once with its battle, repeats summed up at the end.

#include "app/ErrorTally.h"

#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

using engine::LogLevel;
using engine::LogLine;

// Feeds log lines to a tally, one call for each battle with its seed, and compares the exact text
// it writes to a string stream. Add writes an error when its text first comes up, and PrintRepeats
// later sums up the repeated ones. Warnings and infos leave no trace. The second test adds from
// several threads at once and looks at the sums alone.
TEST(ErrorTallyTest, EachErrorIsPrintedOnceAndItsRepeatsAreCountedByBattle) {
    std::ostringstream err;
    app::ErrorTally tally(err);
    tally.Add(7, {{LogLevel::Error, "No more Respawn points!", ""},
                  {LogLevel::Warning, "Init Evo grid controller", ""},
                  {LogLevel::Error, "No more Respawn points!", ""},
                  {LogLevel::Error, "Bad evo grid size! ", "Lobby"}});
    tally.Add(8, {{LogLevel::Error, "No more Respawn points!", ""}, {LogLevel::Info, "hello", ""}});
    EXPECT_EQ(err.str(), "[error] No more Respawn points! (battle of seed 7)\n"
                         "[error] Bad evo grid size!  [Lobby] (battle of seed 7)\n");

    // Emptied so that only the summary is compared: two lines from battle 7 and one from battle 8
    // make 3.
    err.str("");
    tally.PrintRepeats();
    EXPECT_EQ(err.str(), "[error] No more Respawn points!: logged 3 times in 2 battle(s)\n")
        << "a text seen once has nothing to sum up";
}

TEST(ErrorTallyTest, BattlesOnManyThreadsAddUpExactly) {
    std::ostringstream err;
    app::ErrorTally tally(err);
    std::vector<std::thread> threads;
    for (uint64_t t = 0; t < 4; ++t) {
        threads.emplace_back([&tally, t] {
            for (uint64_t b = 0; b < 250; ++b) {
                // Seeds never collide: thread 2 uses 2000 to 2249.
                tally.Add(t * 1000 + b,
                          {{LogLevel::Error, "Unable to find respawn pos far from player!", ""}});
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // Which seed was printed first depends on the threads, so that line is thrown away.
    err.str("");
    tally.PrintRepeats();
    EXPECT_EQ(err.str(),
              "[error] Unable to find respawn pos far from player!: logged 1000 times in 1000 battle(s)\n");
}

} // namespace
