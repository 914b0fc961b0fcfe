#pragma once
// The saved profile ("UserData"): name, statistics and the active evolution branch.
// {"Name":"Player","StatsData":{"Data":{"QMTotalBattles":0.0,...}},"CurrentActiveEvoBranch":0}

#include "core/JsonRecord.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Orb {

// Statistic UIDs; all hold whole numbers except AvPerfomance.
namespace StatUID {
inline constexpr const char* TotalBattles = "TotalBattles";
inline constexpr const char* QMTotalBattles = "QMTotalBattles";
inline constexpr const char* QMTotalWins = "QMTotalWins";
inline constexpr const char* QMTotalKills = "QMTotalKills";
inline constexpr const char* QMTodaysBattles = "QMTodaysBattles";
inline constexpr const char* ArcadeTotalBattles = "ArcadeTotalBattles";
// Running mean of the quick-match performance, 0..1.
inline constexpr const char* AvPerfomance = "AvPerfomance";
inline constexpr const char* DoubleKills = "DoubleKills";
inline constexpr const char* TrippleKills = "TrippleKills";
} // namespace StatUID

struct Stats {
    std::map<std::string, float> Data;

    // A missing UID reads as 0.
    float Get(const std::string& uid) const;
    // Sets (bSet) or adds Delta; a missing value is inserted as Delta. An empty UID does nothing and
    // returns 0. A result that is not finite is refused (logged) and the old value kept. Returns the
    // stored value.
    float Update(const std::string& uid, float delta, bool bSet);
};

struct FUser {
    static constexpr const char* DefaultName = "Player";
    // The lobby's name panel accepts names of this many characters, inclusive.
    static constexpr size_t MinNameLength = 5;
    static constexpr size_t MaxNameLength = 15;

    std::string Name = DefaultName;
    Stats StatsData;
    int CurrentActiveEvoBranch = 0;

    // "Player", the quick-match statistics at 0, branch 0.
    static FUser NewUser();
    // A loaded profile must have a name (and its statistics, which reading enforces).
    bool IsValid() const { return !Name.empty(); }
    // Counted in characters (UTF-8 code points), not bytes.
    static bool IsAcceptableName(const std::string& name);
    // The name as a label without a box shows it (a fighter's badge): at most MaxNameLength characters,
    // a longer one (from an old or edited save) cut to end in "…".
    static std::string ShownName(const std::string& name);
};

// Statistic values: floats, always written with a fraction ("QMTotalBattles":3.0) as the profile has
// always been; null values (older saves of a value that was not finite) read as missing; other
// non-numbers throw.
struct StatValues {
    static void Read(const nlohmann::ordered_json& J, const char* Key, std::map<std::string, float>& Out);
    static nlohmann::ordered_json Write(const std::map<std::string, float>& Values);
};

constexpr auto JsonFieldsOf(const Stats*) {
    // Every statistic is a count or an average of performances: none is below zero.
    return Lumo::JsonFields::Record("Stats",
                                    Lumo::JsonFields::Field<StatValues>("Data", &Stats::Data).Min(0));
}

// A profile without "StatsData" throws: it is not a valid profile. A missing name reads as empty, which
// makes the profile invalid too.
constexpr auto JsonFieldsOf(const FUser*) {
    using namespace Lumo::JsonFields;
    return Record("FUser", Field("Name", &FUser::Name).EmptyWhenMissing(),
                  Field("StatsData", &FUser::StatsData).Required(),
                  Field("CurrentActiveEvoBranch", &FUser::CurrentActiveEvoBranch).Min(0));
}

} // namespace Orb
