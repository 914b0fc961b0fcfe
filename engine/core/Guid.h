#pragma once
// Random (version 4) GUIDs for identities that must differ between installs. They come from the
// operating system's entropy, never from the engine's seeded generator: two installs started with
// the same seed must still get different identities.

#include <string>

namespace engine {

// 36 characters, lower-case hexadecimal in groups 8-4-4-4-12, for example
// "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
std::string NewGuidText();

} // namespace engine
