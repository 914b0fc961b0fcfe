/*
 * Builds the lines by joining strings in a fixed key order, so the output bytes depend only on the
 * values. Text from the run and its reports goes through Quote, and fractional values go through
 * Number. Head opens an object and leaves it open; BattleLine and ErrorLine append fields that
 * start with a comma and close it. SummaryLine writes its own opening, gathers one value per
 * successful report into each list and lets Stats reduce the lists with Percentile.
 */
#include "app/SimulateLines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

namespace app {

namespace {

// Returns the text with its quotes and escapes, on one line. Non-ASCII characters stay as they
// are, and the replace handler swaps invalid UTF-8 for a replacement character where the default
// handler would throw.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Int(long long value) {
    return std::to_string(value);
}

std::string UInt(uint64_t value) {
    return std::to_string(value);
}

// The settings a line names when the battle did not say: the asked ones, else "default".
std::string SettingsOf(const SimulateRun& run) {
    return run.settings.empty() ? "default" : run.settings;
}

// The closing brace is left to the caller, so whatever is appended next must begin with a comma or
// close the object.
std::string Head(const char* type, const SimulateRun& run, int index, uint64_t seed,
                 const std::string& settings) {
    return std::string("{\"type\":") + Quote(type) + ",\"index\":" + Int(index) + ",\"seed\":" + UInt(seed) +
           ",\"mode\":" + Quote(run.mode) + ",\"settings\":" + Quote(settings) +
           ",\"player\":" + Quote(run.player);
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// What the player holds after the battle and did in the lobby before it.
std::string CareerFields(const BattleReport& report) {
    // The fragment starts with a comma and has no outer braces, so it only fits after another
    // field of an open object.
    const CareerState& after = report.after;
    std::string out =
        ",\"tier\":" + Quote(report.tier) + ",\"clock\":" + Quote(report.clockUtc) + ",\"forms_owned\":[";
    for (size_t i = 0; i < after.formsOwned.size(); ++i) {
        out += (i ? "," : "") + Quote(after.formsOwned[i]);
    }
    out += "],\"currencies\":{";
    // A map has no index to test, so a flag decides on the comma. The map's order by UID keeps the
    // output stable.
    bool first = true;
    for (const auto& [uid, amount] : after.currencies) {
        out += (first ? "" : ",") + Quote(uid) + ":" + Int(amount);
        first = false;
    }
    const LobbyActions& lobby = report.lobby;
    return out + "},\"league\":" + Quote(after.league) + ",\"boxes_won\":" + Int(report.boxesWon) +
           ",\"boxes_lost\":" + Int(report.boxesLost) + ",\"boxes_in_slots\":" + Int(after.boxesInSlots) +
           ",\"lobby\":{\"boxes_opened\":" + Int(lobby.boxesOpened) +
           ",\"boxes_rushed\":" + Int(lobby.boxesRushed) + ",\"boxes_started\":" + Int(lobby.boxesStarted) +
           ",\"prizes_claimed\":" + Int(lobby.prizesClaimed) +
           ",\"tasks_claimed\":" + Int(lobby.tasksClaimed) + ",\"upgrades\":" + Int(lobby.upgrades) +
           ",\"branch\":" + Int(lobby.branch) + ",\"branch_switched\":" + Bool(lobby.branchSwitched) + "}";
}

const char* ResultName(Orb::CombatResult::EResult r) {
    switch (r) {
    case Orb::CombatResult::EResult::WIN:
        return "WIN";
    case Orb::CombatResult::EResult::LOSE:
        return "LOSE";
    case Orb::CombatResult::EResult::DRAW:
        return "DRAW";
    // Any value other than the three above is written as NONE, so the field is always present.
    default:
        return "NONE";
    }
}

// Adds up amounts across all items whatever their type: 50 of one and 3 of another give 53.
int RewardTotal(const BattleReport& report) {
    int total = 0;
    for (const Lumo::Item& item : report.result.Reward) {
        total += item.Amount;
    }
    return total;
}

// Takes a copy because it sorts, which Percentile requires. Sorting before the sum also makes the
// mean independent of report order. For 4, 1, 3 the sorted list 1, 3, 4 gives mean 2.666667,
// median 3, p10 1.4 and p90 3.8. An empty list prints zeros throughout.
std::string Stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double mean = 0, lo = 0, hi = 0;
    if (!values.empty()) {
        mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
        lo = values.front();
        hi = values.back();
    }
    const std::string median = Number(Percentile(values, 0.5));
    return "{\"mean\":" + Number(mean) + ",\"median\":" + median +
           ",\"p10\":" + Number(Percentile(values, 0.1)) + ",\"p50\":" + median +
           ",\"p90\":" + Number(Percentile(values, 0.9)) + ",\"min\":" + Number(lo) +
           ",\"max\":" + Number(hi) + "}";
}

std::string ArcadeRun(const ArcadeRunReport& run) {
    std::string out = "{\"difficulty\":" + Int(run.difficulty) + ",\"chapter\":" + Int(run.chapter) +
                      ",\"chapter_stages\":" + Int(run.chapterStages) +
                      ",\"stages_won\":" + Int(run.stagesWon) + ",\"run\":" + Quote(run.run) +
                      ",\"stages\":[";
    for (size_t i = 0; i < run.stages.size(); ++i) {
        const ArcadeStageReport& s = run.stages[i];
        // The std::string wrapper is needed: without it two plain C strings would be added, which
        // does not compile.
        out += std::string(i ? "," : "") + "{\"stage\":" + Int(s.stage) +
               ",\"boss\":" + (s.subMode == Orb::ECombatSubMode::BOSS ? "true" : "false") +
               ",\"arena\":" + Quote(s.arena) + ",\"result\":" + Quote(ResultName(s.result)) +
               ",\"end\":" + Quote(s.end) + ",\"duration_s\":" + Number(s.durationS) +
               ",\"place\":" + Int(s.place) + ",\"kills\":" + Int(s.kills) + ",\"level\":" + Int(s.level) +
               "}";
    }
    return out + "]}";
}

} // namespace

std::string Number(double value) {
    // JSON has no NaN or infinity, so these become 0 and the line stays parseable.
    if (!std::isfinite(value)) {
        return "0";
    }
    double rounded = std::round(value * 1e6) / 1e6;
    // Negative zero compares equal to 0, so this catches it: -0.0000001 rounds to -0 and is stored
    // as plain 0.
    if (rounded == 0) {
        rounded = 0; // no "-0"
    }
    char buffer[64];
    // to_chars ignores the locale and picks the shortest text that reads back to the same double,
    // so 100000 comes out as 1e+05, still valid JSON. It writes no terminator, hence the string is
    // built up to end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), rounded);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

double Percentile(const std::vector<double>& sorted, double q) {
    // Must come before size() - 1, which would wrap around for an empty list.
    if (sorted.empty()) {
        return 0;
    }
    // The fractional rank of the percentile. For 10, 20, 30, 40 and q 0.9 it is 2.7, so the result
    // lies 0.7 of the way from 30 to 40, at 37.
    const double h = static_cast<double>(sorted.size() - 1) * q;
    const auto lo = static_cast<size_t>(std::floor(h));
    // With q at 1 or a single value there is no right-hand neighbour to read.
    if (lo + 1 >= sorted.size()) {
        return sorted.back();
    }
    return sorted[lo] + (h - static_cast<double>(lo)) * (sorted[lo + 1] - sorted[lo]);
}

std::string BattleLine(const SimulateRun& run, int index, uint64_t seed, const BattleReport& report) {
    const Orb::CombatResult& r = report.result;
    // The settings name the battle reported wins over the one asked for.
    std::string line =
        Head("battle", run, index, seed, report.settings.empty() ? SettingsOf(run) : report.settings);
    line += ",\"arena\":" + Quote(report.arena) + ",\"fighters\":" + Int(report.fighters) +
            ",\"form\":" + Quote(report.form) + ",\"form_level\":" + Int(report.formLevel) +
            ",\"duration_s\":" + Number(report.durationS) + ",\"frames\":" + Int(report.frames) +
            ",\"result\":" + Quote(ResultName(r.Result)) + ",\"end\":" + Quote(report.end) +
            ",\"place\":" + Int(r.PlayerStats.Place) + ",\"kills\":" + Int(r.PlayerStats.Kills) +
            ",\"performance\":" + Number(static_cast<double>(r.PlayerStats.Perfomance)) + ",\"reward\":[";
    for (size_t i = 0; i < r.Reward.size(); ++i) {
        const Lumo::Item& item = r.Reward[i];
        line += (i ? ",{\"type\":" : "{\"type\":") + Quote(item.Type) + ",\"uid\":" + Quote(item.UID) +
                ",\"amount\":" + Int(item.Amount) + "}";
    }
    line += "],\"reward_total\":" + Int(RewardTotal(report)) + ",\"skills\":[";
    for (size_t i = 0; i < report.skills.size(); ++i) {
        line += (i ? "," : "") + Quote(report.skills[i]);
    }
    line += "],\"level\":" + Int(report.level) + ",\"level_times_s\":[";
    for (size_t i = 0; i < report.levelTimesS.size(); ++i) {
        line += (i ? "," : "") + Number(report.levelTimesS[i]);
    }
    line += "]" + CareerFields(report);
    // The arcade key is left out entirely for other battles, not written as null.
    if (report.arcade) {
        line += ",\"arcade\":" + ArcadeRun(*report.arcade);
    }
    return line + "}";
}

// There is no report to take a settings name from, so the run's own is used.
std::string ErrorLine(const SimulateRun& run, int index, uint64_t seed, int frames,
                      const std::string& error) {
    return Head("error", run, index, seed, SettingsOf(run)) + ",\"frames\":" + Int(frames) +
           ",\"error\":" + Quote(error) + "}";
}

std::string SummaryLine(const SimulateRun& run, const std::vector<BattleReport>& reports) {
    std::vector<double> place, kills, performance, reward, duration;
    int wins = 0, errors = 0;
    for (const BattleReport& r : reports) {
        // Failed battles only raise the error count; their values would distort the statistics.
        if (!r.ok) {
            ++errors;
            continue;
        }
        place.push_back(r.result.PlayerStats.Place);
        kills.push_back(r.result.PlayerStats.Kills);
        // Going through the printed text and back makes the summary use the same rounded value as
        // the battle line, so the statistics can be recomputed from those lines.
        performance.push_back(std::stod(Number(static_cast<double>(r.result.PlayerStats.Perfomance))));
        reward.push_back(RewardTotal(r));
        duration.push_back(std::stod(Number(r.durationS)));
        wins += r.result.Result == Orb::CombatResult::EResult::WIN ? 1 : 0;
    }
    // Each successful report adds exactly one place, so the list's size is their count.
    const int completed = static_cast<int>(place.size());
    // Guards against dividing by zero and avoids integer division: 3 wins of 8 give 0.375.
    const double winRate = completed > 0 ? static_cast<double>(wins) / completed : 0.0;
    // Here battles is the number asked for, while completed and errors count the reports passed
    // in, so the two can differ.
    return std::string("{\"type\":\"summary\",\"battles\":") + Int(run.battles) +
           ",\"completed\":" + Int(completed) + ",\"errors\":" + Int(errors) +
           ",\"mode\":" + Quote(run.mode) + ",\"settings\":" + Quote(SettingsOf(run)) +
           ",\"player\":" + Quote(run.player) + ",\"seed\":" + UInt(run.seed) + ",\"wins\":" + Int(wins) +
           ",\"win_rate\":" + Number(winRate) + ",\"stats\":{\"place\":" + Stats(place) +
           ",\"kills\":" + Stats(kills) + ",\"performance\":" + Stats(performance) +
           ",\"reward\":" + Stats(reward) + ",\"duration_s\":" + Stats(duration) + "}}";
}

} // namespace app
