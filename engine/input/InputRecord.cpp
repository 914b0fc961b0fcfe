/*
 * Turns an input frame into a line of JSON and back. Writing copies the frame into a JSON object
 * field by field, skipping those at their default. Reading parses the text, checks the version,
 * then walks the fields once and passes their values through a Reader that checks types and
 * ranges. The first failure ends the walk and becomes the reason given to the caller, so a
 * half-filled frame is never returned. Both directions share the field names and pointer codes,
 * which must change together.
 */
#include "engine/input/InputRecord.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Slightly above 1 so a normalised vector survives float rounding.
constexpr float kMaxMoveLength = 1.0001f;

// KindFromCode is the inverse: a new kind needs a code in both, or its recorded events are refused
// on replay. The return after the switch covers a value outside the enum.
const char* KindCode(PointerEvent::Kind kind) {
    switch (kind) {
    case PointerEvent::Kind::Down:
        return "d";
    case PointerEvent::Kind::Up:
        return "u";
    case PointerEvent::Kind::Move:
        return "m";
    }
    return "m";
}

std::optional<PointerEvent::Kind> KindFromCode(const std::string& code) {
    if (code == "d") {
        return PointerEvent::Kind::Down;
    }
    if (code == "u") {
        return PointerEvent::Kind::Up;
    }
    if (code == "m") {
        return PointerEvent::Kind::Move;
    }
    return std::nullopt;
}

// Checks JSON values on their way into a frame. A failed check returns false, so calls can be
// chained with && or || and stop at the first bad value.
struct Reader {
    std::string error;

    // Keeps the first reason; later ones are dropped. Returning false lets a check fail and report
    // in one statement.
    bool Fail(std::string why) {
        if (error.empty()) {
            error = std::move(why);
        }
        return false;
    }
    bool Float(const Json& j, const char* what, float& out) {
        if (!j.is_number()) {
            return Fail(std::string(what) + " is not a number");
        }
        double d = j.get<double>();
        // Checked as a double, before narrowing, so a huge value is refused here and cannot become
        // an infinite float.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            return Fail(std::string(what) + " is out of range");
        }
        out = static_cast<float>(d);
        return true;
    }
    bool Int(const Json& j, const char* what, int32_t& out) {
        if (!j.is_number_integer()) {
            return Fail(std::string(what) + " is not an integer");
        }
        // Read as 64 bits so that 2147483648, one past the largest int32_t, is refused instead of
        // being wrapped by the cast.
        int64_t v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            return Fail(std::string(what) + " is out of range");
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    // Serialize writes 1 and leaves false out; true, false and 0 are accepted as well.
    bool Flag(const Json& j, const char* what, bool& out) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) {
            out = j.get<int64_t>() == 1;
            return true;
        }
        return Fail(std::string(what) + " is not 0 or 1");
    }
    // Names are appended as they are read, so those before a bad entry stay in out; Deserialize
    // drops the whole frame in that case.
    bool Strings(const Json& j, const char* what, std::vector<std::string>& out) {
        if (!j.is_array()) {
            return Fail(std::string(what) + " is not a list");
        }
        for (const Json& s : j) {
            if (!s.is_string()) {
                return Fail(std::string(what) + " holds a value that is not a key name");
            }
            out.push_back(s.get<std::string>());
        }
        return true;
    }
};

} // namespace

std::string InputRecord::Serialize(const InputFrame& frame) {
    Json j = Json::object();
    j["v"] = kVersion;
    if (frame.move != Vec2{}) {
        // A float is widened to double without loss and printed with enough digits to return to
        // the same float: 0.6f appears as 0.6000000238418579.
        j["m"] = {frame.move.x, frame.move.y};
    }
    if (frame.fire) {
        j["f"] = 1;
    }
    if (frame.back) {
        j["b"] = 1;
    }
    if (!frame.skills.empty()) {
        j["s"] = frame.skills;
    }
    if (!frame.pointer.empty()) {
        Json events = Json::array();
        for (const PointerEvent& e : frame.pointer) {
            // Four values of mixed types make a JSON array here; Deserialize expects exactly this
            // order and count.
            events.push_back({KindCode(e.kind), e.position.x, e.position.y, e.id});
        }
        j["p"] = std::move(events);
    }
    if (!frame.keysDown.empty()) {
        j["kd"] = frame.keysDown;
    }
    if (!frame.keysHeld.empty()) {
        j["kh"] = frame.keysHeld;
    }
    if (!frame.padDown.empty()) {
        j["pd"] = frame.padDown;
    }
    // Invalid UTF-8 in a key name must not make the line unwritable.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The error string is written only on failure, so after a success it still holds whatever the
// caller had in it.
std::optional<InputFrame> InputRecord::Deserialize(std::string_view line, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<InputFrame> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // With exceptions turned off, a syntax error yields a discarded value, tested next, instead of
    // a throw.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) {
        return fail("the input record is not valid JSON (truncated or garbled)");
    }
    if (!j.is_object()) {
        return fail("the input record is not a JSON object");
    }
    // Looked up before the walk, so a line of another version is refused for its version and not
    // for some field unknown here.
    auto version = j.find("v");
    if (version == j.end() || !version->is_number_integer()) {
        return fail("the input record has no version");
    }
    if (version->get<int64_t>() != kVersion) {
        return fail("the input record has version " + version->dump() + ", this build reads version " +
                    std::to_string(kVersion));
    }

    InputFrame f;
    Reader r;
    // Fields may come in any order. The error test in the condition ends the walk after a failure,
    // including one that only broke out of an inner loop.
    for (auto it = j.begin(); it != j.end() && r.error.empty(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "v") {
            continue;
        }
        if (key == "m") {
            if (!v.is_array() || v.size() != 2) {
                // The length is measured once both parts are read: [0.6,0.8] passes, [1,1] has
                // length 1.414 and is refused.
                r.Fail("the move is not a pair of numbers");
            } else if (r.Float(v[0], "the move", f.move.x) && r.Float(v[1], "the move", f.move.y) &&
                       f.move.Length() > kMaxMoveLength) {
                r.Fail("the move is longer than 1");
            }
        } else if (key == "f") {
            r.Flag(v, "fire", f.fire);
        } else if (key == "b") {
            r.Flag(v, "back", f.back);
        } else if (key == "s") {
            if (!v.is_array()) {
                r.Fail("the skill presses are not a list");
                break;
            }
            for (const Json& s : v) {
                int32_t index = 0;
                if (!r.Int(s, "a skill press", index)) {
                    break;
                }
                // Indexes count from 0. There is no upper bound here, because the record does not
                // know how many skills exist.
                if (index < 0) {
                    r.Fail("a skill press is negative");
                    break;
                }
                f.skills.push_back(index);
            }
        } else if (key == "p") {
            if (!v.is_array()) {
                r.Fail("the pointer events are not a list");
                break;
            }
            for (const Json& e : v) {
                if (!e.is_array() || e.size() != 4 || !e[0].is_string()) {
                    r.Fail("a pointer event is not [kind, x, y, id]");
                    break;
                }
                PointerEvent p;
                std::optional<PointerEvent::Kind> kind = KindFromCode(e[0].get<std::string>());
                if (!kind) {
                    r.Fail("a pointer event has an unknown kind");
                    break;
                }
                p.kind = *kind;
                if (!r.Float(e[1], "a pointer position", p.position.x) ||
                    !r.Float(e[2], "a pointer position", p.position.y) ||
                    !r.Int(e[3], "a pointer id", p.id)) {
                    break;
                }
                f.pointer.push_back(p);
            }
        } else if (key == "kd") {
            r.Strings(v, "the keys pressed", f.keysDown);
        } else if (key == "kh") {
            r.Strings(v, "the keys held", f.keysHeld);
        } else if (key == "pd") {
            r.Strings(v, "the controller buttons pressed", f.padDown);
        } else {
            // An unknown field is an error and not skipped, since a replay that ignored part of
            // the input could run differently.
            r.Fail("the input record has an unknown field \"" + key + "\"");
        }
    }
    if (!r.error.empty()) {
        return fail(r.error);
    }
    return f;
}

} // namespace engine
