// Keys to battle actions: the defaults, the keyboard's move, rebinding and the saved map.

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyMap.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// 1 / sqrt(2), the length of each axis when a diagonal move is scaled to length 1.
constexpr float kDiagonal = 0.70710678f;

// Opposite keys do not cancel out. Up beats down and left beats right, whatever the order of the
// held keys: Right is listed before Left in one case and Left still wins.
TEST(InputKeyMapTest, KeyboardMoveFollowsWinningKeysAndIsNormalised) {
    struct Case {
        std::vector<std::string> held;
        Vec2 want;
    } cases[] = {
        {{}, {0, 0}},
        {{"W"}, {0, 1}},
        {{"Down"}, {0, -1}},
        {{"A"}, {-1, 0}},
        {{"Right"}, {1, 0}},
        {{"W", "D"}, {kDiagonal, kDiagonal}},
        {{"Left", "S"}, {-kDiagonal, -kDiagonal}},
        {{"W", "S"}, {0, 1}},  // up wins over down
        {{"A", "D"}, {-1, 0}}, // left wins over right
        {{"W", "Down", "Right", "Left"}, {-kDiagonal, kDiagonal}},
        {{"w", "d"}, {kDiagonal, kDiagonal}}, // names compare without case
        {{"Space", "X"}, {0, 0}},
    };
    KeyMap map;
    for (const Case& c : cases) {
        Vec2 v = map.Move(c.held);
        EXPECT_NEAR(v.x, c.want.x, 1e-5f) << testing::PrintToString(c.held);
        EXPECT_NEAR(v.y, c.want.y, 1e-5f) << testing::PrintToString(c.held);
        // The small margin is for float rounding in the scaled diagonals.
        EXPECT_LE(v.Length(), 1.f + 1e-6f);
    }
}

TEST(InputKeyMapTest, ApplyAddsActionsToTheFrame) {
    KeyMap map;
    InputFrame f;
    f.keysHeld = {"W", "Space"};
    // Q and 2 pick skills 0 and 1. The list names 2 first and twice, yet the frame must hold each
    // skill once and in index order.
    f.keysDown = {"2", "Q", "Escape", "2"};
    map.Apply(f);
    EXPECT_EQ(f.move, (Vec2{0, 1}));
    EXPECT_TRUE(f.fire);
    EXPECT_TRUE(f.back);
    EXPECT_EQ(f.skills, (std::vector<int32_t>{0, 1}));

    // A longer move already in the frame (a controller's) is kept over a shorter one; keys are length 1.
    InputFrame g;
    g.move = {0.3f, 0};
    g.keysHeld = {"D"};
    map.Apply(g);
    EXPECT_EQ(g.move, (Vec2{1, 0}));
    InputFrame idle;
    idle.move = {0.3f, 0};
    map.Apply(idle);
    EXPECT_EQ(idle.move, (Vec2{0.3f, 0})) << "no key held leaves the move alone";
    EXPECT_FALSE(idle.fire);
    InputFrame tap;
    tap.keysDown = {"Space"}; // pressed and let go between two frames
    map.Apply(tap);
    EXPECT_TRUE(tap.fire);
}

// Bind replaces an action's whole key list and takes the keys away from the action that had them,
// so a key has one action at a time. Q therefore leaves skill 1, and Space is left without an
// action.
TEST(InputKeyMapTest, RebindingMovesAKeyToItsNewAction) {
    KeyMap map;
    map.Bind(InputAction::Fire, {"F", "Q"});
    EXPECT_EQ(map.ActionOf("q"), InputAction::Fire);
    EXPECT_EQ(map.Keys(InputAction::Skill1), (std::vector<std::string>{"1"})) << "Q left skill 1";
    EXPECT_FALSE(map.ActionOf("Space")) << "the old fire key does nothing now";
    map.Bind(InputAction::MoveUp, {"I"});
    EXPECT_EQ(map.Move({"W"}), (Vec2{}));
    EXPECT_EQ(map.Move({"I"}), (Vec2{0, 1}));
}

TEST(InputKeyMapTest, ChangedMapIsSavedAndReadByTheNextRun) {
    Orb::test::TestEngine t;
    EXPECT_EQ(t.Eng->input().keyMap, KeyMap{}) << "a first run has the default keys";
    KeyMap changed = t.Eng->input().keyMap;
    changed.Bind(InputAction::Fire, {"Return"});
    changed.Bind(InputAction::Skill3, {"Tab"});
    t.Eng->input().keyMap = changed;
    // The next run reads the map from the prefs, so Save has to come before Restart.
    changed.Save(t.Eng->prefs());
    t.Restart();
    EXPECT_EQ(t.Eng->input().keyMap, changed);
    EXPECT_EQ(t.Eng->input().keyMap.ActionOf("Return"), InputAction::Fire);
    // The JSON form has to hold the whole map, rebound keys and defaults alike.
    EXPECT_EQ(KeyMap::FromJson(changed.ToJson()), changed);
}

TEST(InputKeyMapTest, ABrokenSavedMapFallsBackToDefaultsAndLosesNothingElse) {
    struct Case {
        const char* saved;
        bool readable;
    } cases[] = {
        {"{not json", false},
        {"[]", false},
        {R"({"MoveUp":["W"]})", false}, // no version
        {R"({"version":9,"MoveUp":["W"]})", false},
        {R"({"version":1,"Fire":"Space"})", false},
        {R"({"version":1,"Fire":[7]})", false},
        // Readable: unknown actions are skipped, missing ones keep their defaults.
        {R"({"version":1,"Dance":["K"],"Fire":["F"]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Orb::test::TestEngine t;
        // Writes the raw text past KeyMap::Save, which is how unreadable content gets into the
        // prefs. The map is read at start-up, so it takes effect at Restart.
        t.Eng->prefs().SetString(KeyMap::kPrefsKey, c.saved);
        t.Eng->prefs().SetInt("Sound", 1);
        t.Eng->prefs().SetString("User_cr", "saved profile");
        // Has to exist before Restart, because the error is logged while the engine starts.
        LogCapture log;
        t.Restart();
        const KeyMap& map = t.Eng->input().keyMap;
        // Checks both directions: an unreadable map must log the error and a readable one must
        // not, even with an unknown action in it.
        EXPECT_EQ(log.Contains(LogLevel::Error, "The saved key map cannot be read, default keys are used"),
                  !c.readable);
        if (c.readable) {
            EXPECT_EQ(map.Keys(InputAction::Fire), (std::vector<std::string>{"F"}));
            EXPECT_EQ(map.Keys(InputAction::MoveUp), KeyMap{}.Keys(InputAction::MoveUp));
        } else {
            EXPECT_EQ(map, KeyMap{});
            // Falling back to defaults must not overwrite the saved text.
            EXPECT_EQ(t.Eng->prefs().GetString(KeyMap::kPrefsKey), c.saved)
                << "kept until the player rebinds";
        }
        // A bad key map must not cost the player other saved values.
        EXPECT_EQ(t.Eng->prefs().GetInt("Sound"), 1);
        EXPECT_EQ(t.Eng->prefs().GetString("User_cr"), "saved profile");
    }
}

} // namespace
