#pragma once
// Recorded runs: `--record FILE` keeps what a run needs to be played again (the build's version, a hash
// of the content folder, the seed, the run's settings, the wall clock at the start) and one line per
// frame (its frame time and its input record), with the world's state hash every N frames and at the
// end. `--replay FILE` feeds the same frames to a fresh engine and compares the hashes.
//
// The file is JSON Lines: a header, then frame lines {"dt":bits,"in":{input record}} (with
// "sc":[bits,bits] when the screen size changed), hash lines
// {"f":frame,"h":"hex"} and a last line {"end":frames,"h":"hex"}. A file without its last line is
// truncated and refused, like one of another version or recorded with other content.

#include "engine/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

inline constexpr int kReplayFormat = 1;

// The build's version as a replay names it (the project version and the input record's format).
std::string ReplayVersion();
// FNV-1a over every file of the folder (relative path and bytes), in path order.
uint64_t ContentHash(const std::filesystem::path& contentDir);
std::string HashText(uint64_t hash);

struct ReplayHeader {
    std::string version;
    std::string content; // HashText(ContentHash(...))
    uint64_t seed = 1;
    int hashEvery = 60;
    bool headless = true;
    bool autoplay = false;
    float adsFill = 1;
    bool adsFail = false;
    std::string locale;        // ORB_LOCALE or the desktop's first preferred locale
    int64_t clockStartUs = 0;  // UTC at the first frame, microseconds since year one
    int64_t localOffsetUs = 0; // local time minus UTC
    bool freshData = true;     // the data folder had no saves when the recording started
};

struct ReplayFrame {
    float dt = 0;
    engine::InputFrame input;
    std::optional<engine::Vec2> screen; // the input's screen size, when it changed at this frame
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::map<int, uint64_t> hashes; // after frame f (1-based count of frames run)
    uint64_t endHash = 0;
};

class ReplayWriter {
public:
    // False with the reason when the file cannot be written.
    bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
    // After each frame ran: its frame time, its input and the world's hash when one is due.
    void Frame(float dt, const engine::InputFrame& input, engine::Vec2 screen, const engine::Engine& eng);
    void End(const engine::Engine& eng);
    bool Ok() const { return out_.good(); }
    int Frames() const { return frames_; }

private:
    std::ofstream out_;
    int hashEvery_ = 60;
    int frames_ = 0;
    std::optional<engine::Vec2> screen_;
};

// Reads a whole recording; nothing and the reason for a file that is not one, truncated or garbled.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error);
// Why this build cannot replay the recording (another version or other content), empty when it can.
std::string ReplayMismatch(const ReplayHeader& header, const std::filesystem::path& contentDir);

} // namespace app
