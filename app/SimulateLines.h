#pragma once
// The JSON lines of `orb --simulate` (docs/simulate-lines.md): one battle or error line per battle and
// a summary line. Keys in the documented order, no spaces, numbers in their shortest form, so the same
// run prints the same bytes whatever the thread count or the build.

#include "app/HeadlessBattle.h"

#include <string>
#include <vector>

namespace app {

struct SimulateRun {
    std::string mode;
    std::string settings; // as asked; the battle's own settings asset name when not asked
    std::string player;
    uint64_t seed = 1;
    int battles = 0;
};

std::string BattleLine(const SimulateRun& run, int index, uint64_t seed, const BattleReport& report);
std::string ErrorLine(const SimulateRun& run, int index, uint64_t seed, int frames, const std::string& error);
// Over the battle lines among the reports (failed ones counted as errors).
std::string SummaryLine(const SimulateRun& run, const std::vector<BattleReport>& reports);

// The interpolated percentile of sorted values, q in [0, 1] (numpy's default, Python's "inclusive").
double Percentile(const std::vector<double>& sorted, double q);
// A number in its shortest form: whole values without a fraction, others rounded to 6 decimals.
std::string Number(double value);

} // namespace app
