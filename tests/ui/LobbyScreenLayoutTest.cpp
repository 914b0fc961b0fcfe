// The lobby's screens on layout files: each draws what its file says (no rebuild), and a broken file
// leaves it on its built-in layout with a log line naming the file.

#include "core/ConfigAssets.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/ScreenLayout.h"
#include "ui/UINameEditPanel.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UITasksPanel.h"
#include "ui/UITasksRoadmap.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace Orb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Each case builds one lobby screen twice from a scratch copy of the content and compares the size
// of one widget. Shipped reads the screen's JSON, Edit changes it, Write puts it back on disk, and
// SizeOf builds the screen and measures it. Break is then applied on top of the edit, so a faulty
// file that was still partly obeyed would show the edited size instead of the built-in one. The
// untouched JSON is written back at the end of each case, because two cases share the RatingRoad
// file.
struct Case {
    const char* Screen;
    std::function<engine::GameObject*(engine::GameObject*)> Build;
    const char* Widget;               // path from the screen's root
    std::function<void(Json&)> Edit;  // a new size for that widget
    std::function<void(Json&)> Break; // a fault that makes the file unusable
    engine::Vec2 Edited;              // the widget's size with the edited file
    engine::Vec2 BuiltIn;             // and with the broken one
};

class LobbyScreenLayoutTest : public test::WorldFixture {
protected:
    test::TempDir Dir{"orb-lobby-layouts"};

    void SetUp() override {
        WorldFixture::SetUp();
        // Write overwrites layout files, so the tests work on a full copy and leave the real
        // content as it was.
        fs::copy(engine::Engine::FindContentDir({}), Dir.path(), fs::copy_options::recursive);
    }
    // Gives the shipped text only until Write has run for that screen, since both use the same
    // path in Dir.
    Json Shipped(const std::string& Screen) {
        std::ifstream In(ScreenLayout::FileOf(Dir.path(), Screen));
        return Json::parse(In);
    }
    void Write(const std::string& Screen, const Json& J) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before Reset runs.
        std::ofstream(ScreenLayout::FileOf(Dir.path(), Screen)) << J.dump(2);
        ScreenLayout::Reset();
    }
    // A missing root or a wrong widget path gives an empty Vec2, which fails the size checks
    // instead of crashing.
    engine::Vec2 SizeOf(const Case& C) {
        engine::GameObject* Canvas = &engine::CreateCanvas("MainCanvas")->gameObject();
        engine::GameObject* Root = C.Build(Canvas);
        engine::GameObject* Widget = Root ? Root->transform().Find(C.Widget) : nullptr;
        const engine::Vec2 Size =
            Widget ? Widget->GetComponent<engine::RectTransform>()->sizeDelta : engine::Vec2{};
        // Size is already a copy here; the step afterwards clears this canvas away before the next
        // MainCanvas is made.
        engine::GameObject::Destroy(Canvas);
        world().Step();
        return Size;
    }
};

TEST_F(LobbyScreenLayoutTest, EachScreenDrawsItsFileAndKeepsItsBuiltInLayoutWhenTheFileIsBroken) {
    const std::vector<Case> Cases = {
        {"RatingRoad",
         [](engine::GameObject* P) { return &UIRatingRoadmap::Build(P)->gameObject(); },
         "Title",
         [](Json& J) {
             J["Title"]["Size"] = {700, 100};
         },
         [](Json& J) {
             J["Title"]["Anchor"] = {0.5, 1.5};
         },
         {700, 100},
         {760, 110}},
        {"RatingRoad",
         [](engine::GameObject* P) { return &UIRatingRoadmap::Build(P)->gameObject(); },
         "Title",
         [](Json& J) {
             // The same edit as the case before, but its fault is a missing key rather than a bad
             // value.
             J["Title"]["Size"] = {700, 100};
         },
         [](Json& J) { J["Dot"].erase("ClaimColour"); },
         {700, 100},
         {760, 110}},
        {"Tasks",
         [](engine::GameObject* P) { return &UITasksPanel::Build(P)->gameObject(); },
         "Window",
         [](Json& J) {
             J["Window"] = {980, 1700};
         },
         [](Json& J) {
             // The fault is in Rows while Window is measured: Window must return to 1000 by 1760
             // although its own entry still holds a valid 980 by 1700.
             J["Rows"]["Size"] = {-960, 1080};
         },
         {980, 1700},
         {1000, 1760}},
        {"TasksRoad",
         [](engine::GameObject* P) { return &UITasksRoadmap::Build(P)->gameObject(); },
         "RoadProgress",
         [](Json& J) {
             J["HeaderSize"] = {800, 40};
         },
         [](Json& J) {
             J["BarAnchor"] = {0.5, 2};
         },
         {800, 40},
         {900, 44}},
        {"NameEdit",
         [](engine::GameObject* P) { return &UINameEditPanel::Build(P)->gameObject(); },
         "Window/OkButton",
         [](Json& J) {
             // The OK button has no size of its own here: it spans two keys and a gap of 8, so a
             // key width of 80 gives 2 * 80 + 8 = 168.
             J["KeySize"] = {80, 90};
         },
         [](Json& J) { J["OkColor"] = J["Ok"]; },
         {2 * 80 + 8, 90},
         {2 * 92 + 8, 100}},
    };
    const ConfigAssets::ScopedContentDir Scope(Dir.path());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Screen);
        const Json Original = Shipped(C.Screen);
        Json J = Original;
        C.Edit(J);
        Write(C.Screen, J);
        {
            engine::LogCapture Log;
            const engine::Vec2 Size = SizeOf(C);
            EXPECT_EQ(Size.x, C.Edited.x);
            EXPECT_EQ(Size.y, C.Edited.y);
            // Without this check, a file that was read but also complained about would pass on its
            // size alone.
            EXPECT_EQ(Log.CountAt(engine::LogLevel::Error), 0u);
        }
        C.Break(J);
        Write(C.Screen, J);
        {
            engine::LogCapture Log;
            const engine::Vec2 Size = SizeOf(C);
            EXPECT_EQ(Size.x, C.BuiltIn.x);
            EXPECT_EQ(Size.y, C.BuiltIn.y);
            // One fault must give one error line, not one for each widget that falls back.
            ASSERT_EQ(Log.CountAt(engine::LogLevel::Error), 1u);
            bool bNamed = false;
            for (const engine::LogLine& Line : Log.Lines()) {
                bNamed |=
                    Line.text.find("ui/" + std::string(C.Screen) + ".json is not used") != std::string::npos;
            }
            EXPECT_TRUE(bNamed);
        }
        Write(C.Screen, Original);
    }
}

} // namespace
} // namespace Orb
