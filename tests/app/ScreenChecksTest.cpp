// The screen check catches each fault it is there for, on a small screen built to show just that fault,
// and passes a screen without one: the tours that rely on it are only as good as this.

#include "tests/app/ScreenChecks.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr Color kNight{0.08f, 0.1f, 0.18f, 1};

// Built first in each case, so that everything after it is drawn on top and labels have a known
// colour behind them.
Image* Backdrop(GameObject* Root, Color Tint = kNight) {
    Image* Back = CreateImage("Backdrop", Root, Tint);
    Back->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1080, 1920});
    return Back;
}

// The label's size goes on a parent box, not on the text itself; that box is the room the words
// must fit.
Text* Label(GameObject* Parent, const char* Name, const std::string& Words, Vec2 At, Vec2 Size,
            Color Tint = Color::White()) {
    GameObject* Box = CreateUiObject(std::string(Name) + "Box", Parent);
    Box->GetComponent<RectTransform>()->Place(At, Size);
    Text* T = CreateText(Name, Box, Words, 48);
    T->color = Tint;
    return T;
}

Button* Tap(GameObject* Parent, const char* Name, Vec2 At, Vec2 Size) {
    return CreateButton(Name, Parent, "OK", At, Size);
}

// A dimming cover over the whole screen, as a dialog puts behind itself.
GameObject* Dim(GameObject* Root, float Alpha) {
    // Alpha is the cover's opacity, so 0.5 leaves half of the picture below visible. The object is
    // returned for a dialog to be parented to it.
    Image* Cover = CreateImage("Dim", Root, Color{0, 0, 0, Alpha});
    Cover->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1080, 1920});
    return &Cover->gameObject();
}

// Name also becomes the test's name, so it must stay unique once its punctuation is dropped.
struct Case {
    const char* Name;
    std::function<void(GameObject* Root)> Build;
    // A word of a problem the check must report; empty for a screen that passes.
    const char* Expected;
};

const Case kCases[] = {
    {"a clean screen passes",
     [](GameObject* Root) {
         Backdrop(Root);
         Label(Root, "Title", "ARENA", {0.5f, 0.8f}, {800, 160});
         Tap(Root, "Play", {0.5f, 0.3f}, {400, 140});
         Tap(Root, "Shop", {0.5f, 0.15f}, {400, 140});
     },
     ""},
    {"two buttons on top of each other",
     [](GameObject* Root) {
         Backdrop(Root);
         Tap(Root, "Play", {0.5f, 0.3f}, {400, 140});
         // The centres are 0.05 * 1080 = 54 units apart across and 0.02 * 1920 = 38 down, well
         // under the 400 by 140 size.
         Tap(Root, "Shop", {0.55f, 0.32f}, {400, 140});
     },
     "overlaps"},
    {"a label wider than its box",
     [](GameObject* Root) {
         Backdrop(Root);
         Text* T = Label(Root, "Name", "WWWWWWWWWWWWWWWWWWWWWWWWWW", {0.5f, 0.5f}, {300, 80});
         // Keeps the whole run on one line, far wider than 300 units.
         T->wrap = false;
     },
     "needs"},
    {"grey text on grey",
     [](GameObject* Root) {
         // The two greys give a contrast of about 1.7, below even the 3.0 allowed for large
         // titles.
         Backdrop(Root, Color{0.45f, 0.45f, 0.45f, 1});
         Label(Root, "Hint", "tap to go on", {0.5f, 0.5f}, {800, 120}, Color{0.6f, 0.6f, 0.6f, 1});
     },
     "contrast"},
    {"a button past the screen's edge",
     [](GameObject* Root) {
         Backdrop(Root);
         // The centre is at 1.02 * 1080 = 1102 and the right edge at 1302, some 222 units outside.
         Tap(Root, "Play", {1.02f, 0.5f}, {400, 140});
     },
     "leaves the screen"},
    {"a locale key shown raw",
     [](GameObject* Root) {
         Backdrop(Root);
         Label(Root, "Title", "SID_PLAY", {0.5f, 0.5f}, {800, 120});
     },
     "raw key"},
    {"a dialog's text straight on a light dim",
     [](GameObject* Root) {
         Backdrop(Root);
         // Sits exactly under the reward text, so its digits show through the half-transparent
         // dim.
         Label(Root, "Behind", "12345", {0.5f, 0.5f}, {800, 160});
         GameObject* Cover = Dim(Root, 0.5f);
         Label(Cover, "Reward", "YOU GOT 300", {0.5f, 0.5f}, {800, 160});
     },
     "show through"},
    {"a dialog's text on a see-through window",
     [](GameObject* Root) {
         Backdrop(Root);
         GameObject* Cover = Dim(Root, 0.6f);
         // The layers multiply: the dim passes 0.4 and the window half of that, so 0.2 shows
         // through against the 0.1 allowed.
         Image* Window = CreateImage("Window", Cover, Color{0.2f, 0.25f, 0.4f, 0.5f});
         Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {900, 700});
         Label(&Window->gameObject(), "Reward", "YOU GOT 300", {0.5f, 0.5f}, {800, 160});
     },
     "show through"},
    {"a dialog on an opaque window passes",
     [](GameObject* Root) {
         Backdrop(Root);
         Label(Root, "Behind", "12345", {0.5f, 0.5f}, {800, 160});
         GameObject* Cover = Dim(Root, 0.5f);
         // Same dim and same label behind as in the failing case; only the opaque window makes
         // this one pass.
         Image* Window = CreateImage("Window", Cover, Color{0.2f, 0.25f, 0.4f, 1});
         Window->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {900, 700});
         Label(&Window->gameObject(), "Reward", "YOU GOT 300", {0.5f, 0.5f}, {800, 160});
     },
     ""},
};

class ScreenChecksTest : public testing::TestWithParam<Case> {};

TEST_P(ScreenChecksTest, FindsTheFaultItWasBuiltWith) {
    const Case& C = GetParam();
    Engine Eng{EngineConfig{}};
    // CreateCanvas takes no engine, so Eng has to be constructed before it.
    Canvas* Screen = CreateCanvas("Canvas");
    C.Build(&Screen->gameObject());
    // The shape keeps the 9:16 ratio of the 1080 by 1920 layout. The empty path means no
    // screenshot is kept.
    const std::vector<std::string> Found = app::test::DrawAndCheckScreen(Eng, {"portrait", 540, 960}, {}, 2);
    if (std::string(C.Expected).empty()) {
        EXPECT_TRUE(Found.empty()) << testing::PrintToString(Found);
        return;
    }
    // One matching problem is enough; others reported beside it don't fail the case.
    EXPECT_TRUE(std::any_of(Found.begin(), Found.end(), [&](const std::string& P) {
        return P.find(C.Expected) != std::string::npos;
    })) << testing::PrintToString(Found);
}

// GoogleTest accepts only letters, digits and underscores here, so "a dialog's text" becomes
// "a_dialogs_text".
INSTANTIATE_TEST_SUITE_P(Faults, ScreenChecksTest, testing::ValuesIn(kCases), [](const auto& Info) {
    std::string Name;
    for (const char* P = Info.param.Name; *P; ++P) {
        // The cast matters because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*P))) {
            Name += *P;
        } else if (*P == ' ') {
            Name += '_';
        }
    }
    return Name;
});

} // namespace
