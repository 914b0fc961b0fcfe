#pragma once
// Error lines of many battles run side by side: the first line of each text is printed with the seed
// of its battle, repeats are only counted, and the counts are summed up once the run ends. A thousand
// battles that each log the same error would otherwise bury the progress lines.

#include "engine/core/Log.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace app {

class ErrorTally {
public:
    explicit ErrorTally(std::ostream& err) : err_(err) {}

    // The error lines one battle logged (any thread).
    void Add(uint64_t seed, const std::vector<engine::LogLine>& lines);
    // "logged N times in M battles" for every text seen more than once.
    void PrintRepeats();

private:
    struct Seen {
        int times = 0;
        int battles = 0;
    };
    std::mutex mutex_;
    std::ostream& err_;
    std::map<std::string, Seen> seen_;
};

} // namespace app
