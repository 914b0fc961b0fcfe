// The per-frame input record written as a line and read back: exact round trips, and refusal of
// anything that is not a whole record of this version.

#include "engine/input/InputRecord.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kind = PointerEvent::Kind;

// Fills each field the record stores with awkward values: skills out of order, a very small float,
// a key name with a space and one with a two-byte UTF-8 character. The move is normalised because
// a record whose move is longer than 1 is refused.
InputFrame BusyFrame() {
    InputFrame f;
    f.move = Vec2{1, 1}.Normalized(); // not exactly representable in short decimals
    f.fire = true;
    f.back = true;
    f.skills = {2, 0};
    f.pointer = {{Kind::Down, {540.25f, 960.f}, 0}, {Kind::Move, {0.1f, 1e-7f}, 3}, {Kind::Up, {1, 2}, 3}};
    f.keysDown = {"W", "Left Shift", "\xc3\xa9"};
    f.keysHeld = {"W", "Space"};
    return f;
}

// Copies the bytes so that floats compare by representation. With ==, 0 and -0 would count as
// equal.
uint32_t Bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(InputRecordTest, FramesRoundTripBitForBit) {
    for (const InputFrame& f : {InputFrame{}, BusyFrame()}) {
        std::string line = InputRecord::Serialize(f);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one record is one line";
        std::string error;
        std::optional<InputFrame> back = InputRecord::Deserialize(line, &error);
        ASSERT_TRUE(back) << error << " in " << line;
        EXPECT_EQ(*back, f);
        EXPECT_EQ(Bits(back->move.x), Bits(f.move.x));
        // Writing the frame again must give the same text, so a stored record does not drift when
        // it is read and saved repeatedly.
        EXPECT_EQ(InputRecord::Serialize(*back), line);
    }
    // Fields at their default value are left out, and only the version remains.
    EXPECT_EQ(InputRecord::Serialize({}), R"({"v":1})") << "an idle frame stays small";
}

TEST(InputRecordTest, AStreamReplaysFrameForFrame) {
    std::vector<InputFrame> recorded;
    for (int i = 0; i < 50; ++i) {
        InputFrame f;
        // y is never 0 here, so there is always a direction to normalise.
        f.move = Vec2{static_cast<float>(i) * 0.37f - 3.f, 1.f / static_cast<float>(i + 3)}.Normalized();
        f.fire = i % 3 == 0;
        if (i % 7 == 0) {
            f.pointer.push_back({Kind::Down, {static_cast<float>(i) / 3.f, 17.7f}, i % 4});
        }
        recorded.push_back(f);
    }
    std::string stream;
    for (const InputFrame& f : recorded) {
        stream += InputRecord::Serialize(f) + "\n";
    }
    std::vector<InputFrame> replayed;
    size_t start = 0;
    // Each record ends with a newline, so the loop also reaches the last one. The range passed on
    // stops before the newline.
    for (size_t end; (end = stream.find('\n', start)) != std::string::npos; start = end + 1) {
        std::optional<InputFrame> f =
            InputRecord::Deserialize(std::string_view(stream).substr(start, end - start));
        ASSERT_TRUE(f);
        replayed.push_back(*f);
    }
    EXPECT_EQ(replayed, recorded);
}

TEST(InputRecordTest, EveryTruncationIsRefusedWithAReason) {
    const std::string line = InputRecord::Serialize(BusyFrame());
    // Stops one short of the full length, since the whole line is valid. Length 0 is the empty
    // text.
    for (size_t n = 0; n < line.size(); ++n) {
        std::string error;
        EXPECT_FALSE(InputRecord::Deserialize(line.substr(0, n), &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// One bad field refuses the whole record. The move [3,4] has length 5, 1e300 fits a double but not
// a float, and 99999999999 does not fit in 32 bits.
TEST(InputRecordTest, GarbledRecordsAreRefused) {
    struct Case {
        const char* line;
        const char* reason; // part of the error
    } cases[] = {
        {"", "not valid JSON"},
        {"\xff\xfe garbage", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"m":[0,1]})", "no version"},
        {R"({"v":"1"})", "no version"},
        {R"({"v":2,"m":[0,1]})", "version 2"},
        {R"({"v":1,"m":[0]})", "move"},
        {R"({"v":1,"m":[3,4]})", "longer than 1"},
        {R"({"v":1,"m":["a",0]})", "not a number"},
        {R"({"v":1,"m":[1e300,0]})", "out of range"},
        {R"({"v":1,"f":2})", "fire"},
        {R"({"v":1,"s":[-1]})", "negative"},
        {R"({"v":1,"s":[1.5]})", "not an integer"},
        {R"({"v":1,"s":{"a":1}})", "not a list"},
        {R"({"v":1,"p":[["x",0,0,0]]})", "unknown kind"},
        {R"({"v":1,"p":[["d",0,0]]})", "[kind, x, y, id]"},
        {R"({"v":1,"p":[["d",0,0,99999999999]]})", "out of range"},
        {R"({"v":1,"kd":[1]})", "key name"},
        {R"({"v":1,"kh":"W"})", "not a list"},
        {R"({"v":1,"zz":0})", "unknown field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecord::Deserialize(c.line, &error)) << c.line;
        // Looks for the reason as well as the refusal, so a case cannot pass by failing on some
        // other rule.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

} // namespace
