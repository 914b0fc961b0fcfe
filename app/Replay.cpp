/*
 * Writes a run to a line-based file, reads such a file back and decides whether this build may
 * play it. The writer puts down the header first, then a line per frame with a state hash at a
 * fixed interval, and last an end line carrying the frame count. The loader holds the file to that
 * order, checking each hash and the end line against the number of frames read so far. Floats
 * travel as their bit patterns, so a replayed frame gets exactly the recorded values and the state
 * hashes can be compared for equality.
 */
#include "app/Replay.h"

#include "engine/Engine.h"
#include "engine/input/InputRecord.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <nlohmann/json.hpp>

#ifndef ORB_VERSION
#define ORB_VERSION "0"
#endif

namespace app {

namespace fs = std::filesystem;

// Joins three versions, so a change of the project version, the input record format or the replay
// format each makes older recordings mismatch.
std::string ReplayVersion() {
    return std::string(ORB_VERSION) + "/input" + std::to_string(engine::InputRecord::kVersion) + "/replay" +
           std::to_string(kReplayFormat);
}

uint64_t ContentHash(const fs::path& contentDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(fs::relative(it->path(), contentDir, ec));
        }
    }
    // Directory iteration has no defined order, so without the sort the same content could hash
    // differently on two machines.
    std::sort(files.begin(), files.end());
    engine::StateHasher hasher;
    std::vector<char> buffer(1 << 16);
    for (const fs::path& file : files) {
        const std::string name = file.generic_string();
        // The extra byte is the name's terminating zero. It separates name from contents, so a
        // file "a" holding "bc" does not feed the same bytes as a file "ab" holding "c".
        hasher.Bytes(name.data(), name.size() + 1);
        std::ifstream in(contentDir / file, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read of a file comes up short and sets the stream's fail state, which ends
            // the loop; gcount keeps stale buffer bytes out of the hash.
            hasher.Bytes(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    return hasher.Value();
}

std::string HashText(uint64_t hash) {
    // Sixteen hex digits and the terminator. Zero padding keeps the length fixed, which ParseHash
    // insists on: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

namespace {

// Accepts only what HashText writes: 16 lowercase hex digits. The checks come before stoull
// because that would also take leading spaces, a sign or a 0x prefix, and throws when it finds no
// digits.
std::optional<uint64_t> ParseHash(const nlohmann::json& j) {
    if (!j.is_string() || j.get<std::string>().size() != 16) {
        return std::nullopt;
    }
    const std::string text = j.get<std::string>();
    if (text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(text, nullptr, 16);
}

nlohmann::json HeaderJson(const ReplayHeader& h) {
    return {{"orb_replay", kReplayFormat},
            {"version", h.version},
            {"content", h.content},
            {"seed", h.seed},
            {"hash_every", h.hashEvery},
            {"headless", h.headless},
            {"autoplay", h.autoplay},
            {"ads_fill_bits", std::bit_cast<uint32_t>(h.adsFill)},
            {"ads_fail", h.adsFail},
            {"locale", h.locale},
            {"clock_start_us", h.clockStartUs},
            {"local_offset_us", h.localOffsetUs},
            {"fresh_data", h.freshData}};
}

} // namespace

bool ReplayWriter::Open(const fs::path& file, const ReplayHeader& header, std::string& error) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "the replay file " + file.string() + " cannot be written";
        return false;
    }
    // Frame divides by this value, so zero or a negative interval becomes 1, a hash after every
    // frame.
    hashEvery_ = std::max(1, header.hashEvery);
    out_ << HeaderJson(header).dump() << '\n';
    return out_.good();
}

void ReplayWriter::Frame(float dt, const engine::InputFrame& input, engine::Vec2 screen,
                         const engine::Engine& eng) {
    // Counted before the hash test, so numbers start at 1: with an interval of 60 the first hash
    // line says 60 and follows the 60th frame line, which is the position LoadReplay checks.
    ++frames_;
    out_ << "{\"dt\":" << std::bit_cast<uint32_t>(dt);
    // The optional is empty at the start, so the first frame always states its screen size; later
    // frames do so only on a change in either dimension.
    if (!screen_ || screen_->x != screen.x || screen_->y != screen.y) {
        screen_ = screen;
        out_ << ",\"sc\":[" << std::bit_cast<uint32_t>(screen.x) << "," << std::bit_cast<uint32_t>(screen.y)
             << "]";
    }
    out_ << ",\"in\":" << engine::InputRecord::Serialize(input) << "}\n";
    if (frames_ % hashEvery_ == 0) {
        out_ << "{\"f\":" << frames_ << ",\"h\":\"" << HashText(eng.StateHash()) << "\"}\n";
    }
}

void ReplayWriter::End(const engine::Engine& eng) {
    // Written even when the last frame already had a hash line, because LoadReplay takes a file
    // without an end line as truncated.
    out_ << "{\"end\":" << frames_ << ",\"h\":\"" << HashText(eng.StateHash()) << "\"}\n";
    out_.flush();
}

// Reads line by line and gives up at the first bad one, with the file and line number in the
// error. A recording is returned whole or not at all, except that one of another version comes
// back with its header only.
std::optional<Replay> LoadReplay(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the replay file " + file.string() + " cannot be read";
        return std::nullopt;
    }
    Replay replay;
    std::string line;
    int number = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        error = file.string() + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (ended) {
            return fail("lines after the end of the recording");
        }
        // With exceptions turned off here, text that is not JSON yields a discarded value, which
        // the next test catches.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            return fail("not a line of a replay (truncated or garbled)");
        }
        // The at() and get() calls below throw on an absent key or a wrong type; the single catch
        // turns them all into an error naming the line.
        try {
            if (number == 1) {
                if (!j.contains("orb_replay")) {
                    return fail("not an orb replay");
                }
                ReplayHeader& h = replay.header;
                h.version = j.at("version").get<std::string>();
                h.content = j.at("content").get<std::string>();
                h.seed = j.at("seed").get<uint64_t>();
                h.hashEvery = j.at("hash_every").get<int>();
                h.headless = j.at("headless").get<bool>();
                h.autoplay = j.at("autoplay").get<bool>();
                h.adsFill = std::bit_cast<float>(j.at("ads_fill_bits").get<uint32_t>());
                h.adsFail = j.at("ads_fail").get<bool>();
                h.locale = j.at("locale").get<std::string>();
                h.clockStartUs = j.at("clock_start_us").get<int64_t>();
                h.localOffsetUs = j.at("local_offset_us").get<int64_t>();
                h.freshData = j.at("fresh_data").get<bool>();
                if (h.version != ReplayVersion()) {
                    // Read on only to say so: the caller refuses it by ReplayMismatch.
                    return replay;
                }
            } else if (j.contains("in")) {
                ReplayFrame frame;
                frame.dt = std::bit_cast<float>(j.at("dt").get<uint32_t>());
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // along with zero, negatives and anything above one second.
                if (!(frame.dt > 0 && frame.dt <= 1)) {
                    return fail("a frame time out of range");
                }
                std::string why;
                std::optional<engine::InputFrame> input =
                    engine::InputRecord::Deserialize(j.at("in").dump(), &why);
                if (!input) {
                    return fail("a bad input record: " + why);
                }
                frame.input = std::move(*input);
                if (j.contains("sc")) {
                    frame.screen = engine::Vec2{std::bit_cast<float>(j.at("sc").at(0).get<uint32_t>()),
                                                std::bit_cast<float>(j.at("sc").at(1).get<uint32_t>())};
                }
                replay.frames.push_back(std::move(frame));
            } else if (j.contains("end")) {
                const std::optional<uint64_t> hash = ParseHash(j.at("h"));
                // The count guards against lost or doubled frame lines: an end line of 600 passes
                // only after exactly 600 frames.
                if (!hash || j.at("end").get<int64_t>() != static_cast<int64_t>(replay.frames.size())) {
                    return fail("an end line that does not match the frames before it");
                }
                replay.endHash = *hash;
                ended = true;
            } else if (j.contains("f")) {
                const std::optional<uint64_t> hash = ParseHash(j.at("h"));
                const auto frame = j.at("f").get<int>();
                // A hash belongs directly after the frame it names, so a line for frame 60 is
                // valid only when 60 frames have been read.
                if (!hash || frame != static_cast<int>(replay.frames.size())) {
                    return fail("a state hash out of place");
                }
                replay.hashes[frame] = *hash;
            } else {
                return fail("an unknown line");
            }
        } catch (const nlohmann::json::exception& e) {
            return fail(std::string("a malformed line: ") + e.what());
        }
    }
    if (number == 0) {
        error = file.string() + ": an empty file, not a replay";
        return std::nullopt;
    }
    if (!ended) {
        error = file.string() + ": the recording is truncated (no end line after frame " +
                std::to_string(replay.frames.size()) + ")";
        return std::nullopt;
    }
    return replay;
}

// Compares versions first, as that costs nothing, and only then reads the whole content folder to
// hash it. The first reason found is the one returned.
std::string ReplayMismatch(const ReplayHeader& header, const fs::path& contentDir) {
    if (header.version != ReplayVersion()) {
        return "the replay was recorded by another version of orb (" + header.version + ", this is " +
               ReplayVersion() + ")";
    }
    const std::string content = HashText(ContentHash(contentDir));
    if (header.content != content) {
        return "the replay was recorded with other content (content hash " + header.content +
               ", this build's " + content + " in " + contentDir.string() + ")";
    }
    if (!header.freshData) {
        return "the replay was recorded on a data folder with earlier saves, and a replay starts from none";
    }
    return {};
}

} // namespace app
