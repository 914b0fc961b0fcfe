#pragma once
// The bots' names: a shipped table of nicknames (content/names/BotNames.json {"Names": [...]}).
// A battle draws through a BotNameDraw so no two fighters of one battle share a name; once the table
// is used up the draw starts over.

#include "engine/core/Random.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Orb {

class RandomNames {
public:
    static constexpr size_t MaxNameLength = 16;
    static constexpr const char* RelativePath = "names/BotNames.json";

    std::vector<std::string> Names;

    // Reads ContentDir/names/BotNames.json; a missing or malformed table logs an error and leaves a
    // small built-in table so a battle still has names. Invalid entries (empty, too long) are skipped.
    static RandomNames Load(const std::filesystem::path& ContentDir);
    // Problems of the table file, one line each (parse error, empty, too long, duplicate).
    static std::vector<std::string> Check(const std::filesystem::path& File);

    // A uniformly drawn entry; never empty.
    std::string GetName(engine::Random& Rng) const;
};

// One battle's draw: names not yet given out in this battle.
class BotNameDraw {
public:
    explicit BotNameDraw(const RandomNames& Table) : table_(Table) {}
    std::string Next(engine::Random& Rng);

private:
    const RandomNames& table_;
    std::set<std::string> used_;
};

} // namespace Orb
