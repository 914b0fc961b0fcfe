/*
 * Encrypt XORs the bytes and then writes Base64; Decrypt goes the other way with the same XOR,
 * since applying one key byte twice cancels out. A different key still gives a string, so nullopt
 * tells about the Base64 alone.
 */
#include "core/XOREncryption.h"

#include "engine/core/Base64.h"

#include <vector>

namespace Lumo {

namespace {
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
} // namespace

std::string XOREncryption::Encrypt(std::string_view value, std::string_view key) {
    std::vector<uint8_t> bytes(value.begin(), value.end());
    Encode(bytes, BytesOf(key));
    return engine::Base64::Encode(bytes);
}

std::optional<std::string> XOREncryption::Decrypt(std::string_view value, std::string_view key) {
    auto bytes = engine::Base64::Decode(value);
    if (!bytes) {
        return std::nullopt;
    }
    Encode(*bytes, BytesOf(key));
    return std::string(bytes->begin(), bytes->end());
}

void XOREncryption::Encode(std::span<uint8_t> bytes, std::span<const uint8_t> key) {
    if (key.empty()) {
        return;
    }
    size_t j = 0;
    for (uint8_t& b : bytes) {
        b ^= key[j];
        // Back to the first key byte after the last: for three bytes j runs 0, 1, 2, 0.
        j = j + 1 == key.size() ? 0 : j + 1;
    }
}

} // namespace Lumo
