/*
 * Checks a repeating-key XOR over bytes and the text form built on it. Encrypt scrambles the bytes
 * of the text and writes them as Base64; Decrypt goes the other way and gives an empty result for
 * text that is not Base64. XOR undoes itself, so one Encode function serves both directions.
 */
#include "core/XOREncryption.h"

#include "engine/core/Base64.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Lumo::XOREncryption;

TEST(XOREncryptionTest, EncodeReusesTheKeyFromItsFirstByteAndUndoesItself) {
    std::vector<uint8_t> bytes = {0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x0F};
    const std::vector<uint8_t> key = {0x01, 0x02, 0x04};
    XOREncryption::Encode(bytes, key);
    // Zero bytes show the key itself: 01 02 04 01 02. The sixth byte meets 04, giving FF ^ 04 =
    // FB, and the seventh wraps to 01, giving 0F ^ 01 = 0E.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0x02, 0x04, 0x01, 0x02, 0xFB, 0x0E}));
    XOREncryption::Encode(bytes, key);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x0F}));
}

TEST(XOREncryptionTest, EncodeWithAnEmptyKeyLeavesTheBytesAlone) {
    std::vector<uint8_t> bytes = {1, 2, 3};
    XOREncryption::Encode(bytes, {});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(XOREncryptionTest, EncryptIsBase64OfTheScrambledUtf8Bytes) {
    // 'A' ^ 0x01 = 0x40, 'B' ^ 0x01 = 0x43.
    EXPECT_EQ(XOREncryption::Encrypt("AB", "\x01"), "QEM=");
    EXPECT_EQ(XOREncryption::Encrypt("", "key"), "");
}

TEST(XOREncryptionTest, DecryptReturnsWhatWasEncrypted) {
    const std::string key = "0123456789abcdef0123456789abcdef0123-suffix-11";
    const std::string cases[] = {
        "",
        "x",
        R"({"Name":"Orb","Level":3})",
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", // Cyrillic text, several bytes per letter
        std::string(500, 'z'),                              // far longer than the key
    };
    for (const std::string& text : cases) {
        const std::string stored = XOREncryption::Encrypt(text, key);
        // XOR can yield unprintable bytes; Base64 keeps the stored text in plain ASCII.
        EXPECT_EQ(
            stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        EXPECT_EQ(XOREncryption::Decrypt(stored, key), text);
    }
}

TEST(XOREncryptionTest, DecryptRefusesTextThatIsNotBase64) {
    EXPECT_FALSE(XOREncryption::Decrypt("not base64!", "key"));
    // This is the valid "QEM=" without its padding, so its length is not a multiple of four.
    EXPECT_FALSE(XOREncryption::Decrypt("QEM", "key"));
}

} // namespace
