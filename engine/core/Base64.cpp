/*
 * Converts bytes to padded Base64 text and back. Encode packs three bytes into four characters
 * from kAlphabet, and Decode looks characters up in kReverse, a table built from that same
 * alphabet at compile time. Decode is strict: wrong length, foreign characters such as spaces or
 * line breaks, misplaced padding and stray final bits all give nullopt.
 */
#include "engine/core/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies outside the valid values 0 to 63, and needs the table's element type to be signed.
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

// char may be signed, so without the cast a byte above 127 would become a negative index.
int ValueOf(char c) {
    return kReverse[static_cast<unsigned char>(c)];
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const size_t rest = bytes.size() - i;
    // One byte fills two characters and two bytes fill three; the unused low bits are zero. "M"
    // gives "TQ==" and "Ma" gives "TWE=".
    if (rest == 1) {
        const uint32_t n = uint32_t{bytes[i]} << 16;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Empty text is valid and gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // At most two '=' are taken as padding; a further one stays in the data and fails the
        // lookup.
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const size_t dataChars = text.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const int v = ValueOf(text[i]);
        if (v == kInvalid) {
            return std::nullopt; // also catches '=' before the end
        }
        // Old bits run off the top of acc without harm, since at most the lowest 12 are still
        // needed.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Leftover bits must be zero, or two texts would decode to the same bytes.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) {
        // "TQ==" leaves four zero bits and decodes to "M"; "TR==" leaves 0001 and is refused.
        return std::nullopt;
    }
    return out;
}

} // namespace engine
