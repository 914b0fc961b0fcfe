#pragma once
// What the fuzz targets feed their bytes to, shared with the test that replays the committed corpus
// through the ordinary build. Each entry point runs the game's own readers on the bytes and must never
// crash, hang or trip a sanitizer, whatever the bytes are.

#include <cstddef>
#include <cstdint>

namespace Orb::fuzz {

// A saved record: the first byte picks how the rest is stored (as the raw "_cr" text, as JSON
// scrambled with this install's key, or as a legacy plain value), then every saved record type, the
// visit histogram and the time stamps are read from it, and the record is saved and read back.
void ReadSavedRecord(const uint8_t* Data, size_t Size);

// A content file: parsed as JSON, then read as every configuration asset type.
void ReadContentFile(const uint8_t* Data, size_t Size);

} // namespace Orb::fuzz
