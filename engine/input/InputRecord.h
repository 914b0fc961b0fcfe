#pragma once
// One input frame as one compact JSON line, so a recorded stream (with the battle's seed) replays
// exactly: floats are written in their shortest exact form and read back bit for bit. The line carries
// its format version; a line of another version, a truncated or garbled one is refused with a reason.
//   {"v":1,"m":[0.6,0.8],"f":1,"b":1,"s":[0],"p":[["d",540,960,0]],"kd":["W"],"kh":["W"]}
// Fields at their default are left out.

#include "engine/input/Input.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class InputRecord {
public:
    static constexpr int kVersion = 1;

    static std::string Serialize(const InputFrame& frame);
    // Empty (with the reason in error, when given) for anything that is not a whole record of this
    // version with values in range.
    static std::optional<InputFrame> Deserialize(std::string_view line, std::string* error = nullptr);
};

} // namespace engine
