/*
 * Checks a Base64 codec against known pairs, the full byte range and malformed text, and then a
 * generator of GUID text. Decode returns an optional that is empty for text Encode would not
 * write, so a byte sequence has one accepted spelling.
 */
#include "engine/core/Base64.h"

#include "engine/core/Guid.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using engine::Base64;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, MatchesTheStandardVectorsBothWays) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        // Empty text must decode to a present but empty vector, not to a refusal.
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTripsThroughTheStandardAlphabet) {
    std::vector<uint8_t> all(256);
    for (size_t i = 0; i < all.size(); ++i) {
        // Counting down puts FF FE FD first, which encodes as "//79". 256 is 85 * 3 + 1, so the
        // text also ends in two padding characters.
        all[i] = static_cast<uint8_t>(255 - i);
    }
    const std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, RefusesTextItsEncoderWouldNotWrite) {
    const std::string_view cases[] = {
        "Zg",       // length not a multiple of four
        "Zg=",      // same, with padding
        "Zm9v!A==", // foreign character
        "Zm 9v",    // whitespace
        "Zm-_",     // URL-safe alphabet
        "Zg=A",     // padding before data
        "Z===",     // three padding characters
        "====",     // padding only
        "Zg==Zg==", // padding in the middle
        "Zh==",     // stray low bits after the last byte
        "Zm9=",     // same with one padding character
    };
    // In "Zh==" the h stands for 33, binary 100001, whose low four bits belong to no byte and must
    // be zero. In "Zm9=" the 9 stands for 61, binary 111101, which leaves two such bits, 01.
    for (std::string_view text : cases) {
        EXPECT_FALSE(Base64::Decode(text)) << text;
    }
}

TEST(GuidTest, IsALowerCaseVersionFourGuidAndNeverRepeats) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string guid = engine::NewGuidText();
        ASSERT_EQ(guid.size(), 36u);
        for (size_t k = 0; k < guid.size(); ++k) {
            // Hyphens split the text into groups of 8, 4, 4, 4 and 12 digits.
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(guid[k], '-') << guid;
            } else {
                EXPECT_NE(std::string_view("0123456789abcdef").find(guid[k]), std::string_view::npos) << guid;
            }
        }
        EXPECT_EQ(guid[14], '4') << guid;
        // The variant's top two bits are 10, which leaves 8, 9, a or b for this digit.
        EXPECT_NE(std::string_view("89ab").find(guid[19]), std::string_view::npos) << guid;
        seen.insert(guid);
    }
    // The set merges equal texts, so a repeat would make it smaller than 50.
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace
