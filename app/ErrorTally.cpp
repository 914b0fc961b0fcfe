/*
 * Counts error lines by text and context across battles, with one mutex guarding both the counts
 * and the output stream.
 */
#include "app/ErrorTally.h"

#include <set>

namespace app {

void ErrorTally::Add(uint64_t seed, const std::vector<engine::LogLine>& lines) {
    std::lock_guard<std::mutex> hold(mutex_);
    std::set<std::string> inThisBattle;
    for (const engine::LogLine& line : lines) {
        if (line.level != engine::LogLevel::Error) {
            continue;
        }
        const std::string text = line.context.empty() ? line.text : line.text + " [" + line.context + "]";
        Seen& s = seen_[text];
        if (s.times++ == 0) {
            err_ << "[error] " << text << " (battle of seed " << seed << ")\n";
        }
        // Only a text's first line in this call raises the battle count: three equal lines from
        // one battle give times 3 and battles 1.
        if (inThisBattle.insert(text).second) {
            ++s.battles;
        }
    }
}

void ErrorTally::PrintRepeats() {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const auto& [text, s] : seen_) {
        if (s.times > 1) {
            err_ << "[error] " << text << ": logged " << s.times << " times in " << s.battles
                 << " battle(s)\n";
        }
    }
}

} // namespace app
