#pragma once
// Content checks of progress roads and leagues for `orb --check-content`: each returns one line per
// problem ("<what> '<uid>' <how it is wrong>", the file is the caller's), empty when the asset is sound.

#include "meta/LeaguesConfigSO.h"
#include "meta/ProgressConfigSO.h"

#include <set>
#include <string>
#include <vector>

namespace Orb {

struct ProgressCheckOptions {
    // Roads that save their counters need a key.
    bool bRequireKey = true;
    // Known loot box UIDs; unset skips the box check.
    const std::set<std::string>* BoxUIDs = nullptr;
};

// Levels ascending (strictly), at least two, non-negative; prizes "Resource" (one of the four UIDs) or
// "LootBox" (a known box) with a positive amount. Lines start with Name ("road 'Key'").
std::vector<std::string> ValidateProgressConfig(const ProgressConfigSO& Config, const std::string& Name,
                                                const ProgressCheckOptions& Options);

// Every league a sound road keyed "<7 characters><number from 1>"; unique keys; bands from 0 without gaps
// or overlaps.
std::vector<std::string> ValidateLeagues(const LeaguesConfigSO& Leagues,
                                         const std::set<std::string>* BoxUIDs);

class ContentCheck;
// ValidateLeagues over the registry's leagues (boxes from its loot box config); the performance roads are
// checked with their combat settings. For the check list of core/ContentCheck.cpp.
void CheckProgressRoadsContent(ContentCheck& Check);

} // namespace Orb
