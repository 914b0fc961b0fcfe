#pragma once
// The byte scrambling used for saved records: every byte XORed with a key repeated from its first
// byte, then Base64. It keeps save files from being edited by hand; it is not cryptography.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Lumo {

class XOREncryption {
public:
    // Base64 of the UTF-8 bytes of value scrambled with the UTF-8 bytes of key.
    static std::string Encrypt(std::string_view value, std::string_view key);
    // The inverse of Encrypt; nullopt when value is not Base64.
    static std::optional<std::string> Decrypt(std::string_view value, std::string_view key);
    // bytes[i] ^= key[i mod key size], in place; its own inverse. An empty key leaves bytes unchanged.
    static void Encode(std::span<uint8_t> bytes, std::span<const uint8_t> key);
};

} // namespace Lumo
