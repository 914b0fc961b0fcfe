// Screens as data: a layout file is read through the screen's declared field list, a wrong file is
// refused as a whole (the built-in layout and one log line), the content check reports each fault,
// and a real screen draws what its file says.
//
// ORB_WRITE_SCREEN_LAYOUTS=<content folder> writes every screen's built-in layout into its ui/ (how
// content/ui/ is made when a screen moves onto a file).

#include "core/ConfigAssets.h"
#include "core/ContentCheck.h"
#include "core/game/LobbyGameMode.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/BottomButtons.h"
#include "ui/KeyBindingsPanel.h"
#include "ui/ScreenLayouts.h"
#include "ui/SettingsPanel.h"
#include "ui/UILobby.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Orb {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

// The built-in layout holds a default row, and the built-in text is read back through the same
// range checks, so these defaults must stay inside the ranges given below.
struct FRow {
    float Y = 0.5f;
    float Font = 40;
};
// The unnamed pointer only picks the overload by type and is never read. The names given here are
// the JSON keys, and they come back in problem texts such as "Rows[0].Font".
constexpr auto JsonFieldsOf(const FRow*) {
    using namespace ScreenLayout;
    return Lumo::JsonFields::Record("Row", Anchor("Y", &FRow::Y), ScreenLayout::Font("Font", &FRow::Font));
}

// A small screen: one of each kind of value.
struct FTinyLayout {
    Vec2 Window{900, 1200};
    float TitleY = 0.9f;
    std::array<float, 2> ButtonsX{0.1f, 0.9f};
    Color Back{0.1f, 0.2f, 0.3f, 1};
    // The two rows differ, so a reader that repeated or swapped entries would fail the comparison
    // in Same.
    std::vector<FRow> Rows{FRow{}, FRow{0.25f, 30}};
};
constexpr auto JsonFieldsOf(const FTinyLayout*) {
    using namespace ScreenLayout;
    using L = FTinyLayout;
    // The tests edit these keys and expect them in the messages, so renaming one means changing
    // the Cases table as well.
    return Lumo::JsonFields::Record("Tiny", Size("Window", &L::Window), Anchor("TitleY", &L::TitleY),
                                    Anchor("ButtonsX", &L::ButtonsX), Colour("Back", &L::Back),
                                    ScreenLayout::Field("Rows", &L::Rows));
}

// Floats are compared exactly, with no tolerance: the built-in text has to give back the very same
// values, not close ones.
bool Same(const FTinyLayout& A, const FTinyLayout& B) {
    auto SameColor = [](Color X, Color Y) { return X.r == Y.r && X.g == Y.g && X.b == Y.b && X.a == Y.a; };
    bool bRows = A.Rows.size() == B.Rows.size();
    // The size comparison guards the indexing. With two rows against one, bRows is already false
    // and the loop is not entered; otherwise it stops at the first row that differs.
    for (size_t i = 0; bRows && i < A.Rows.size(); ++i) {
        bRows = A.Rows[i].Y == B.Rows[i].Y && A.Rows[i].Font == B.Rows[i].Font;
    }
    return bRows && A.Window.x == B.Window.x && A.Window.y == B.Window.y && A.TitleY == B.TitleY &&
           A.ButtonsX == B.ButtonsX && SameColor(A.Back, B.Back);
}

// Joins the captured lines of whatever level, one per row, to search for a phrase and to show what
// was logged when an expectation fails.
std::string TextOf(const engine::LogCapture& Log) {
    std::string Text;
    for (const engine::LogLine& Line : Log.Lines()) {
        Text += Line.text + "\n";
    }
    return Text;
}

// Tests start from this complete document because a file that lacks a field is refused. Each edit
// then brings in just the one difference under test.
nlohmann::ordered_json DefaultJson() {
    return nlohmann::ordered_json::parse(ScreenLayout::DefaultText<FTinyLayout>());
}

// A content folder of its own for the layouts the engine reads.
class ScreenLayoutTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // engine and the scope take its path and is removed after both are gone.
    test::TempDir Dir{"orb-layouts"};
    engine::Engine Eng{engine::EngineConfig{.dataDir = Dir.path() / "data", .contentDir = Dir.path()}};
    ConfigAssets::ScopedContentDir Scope{Dir.path()};

    void Write(const std::string& Screen, const std::string& Text) {
        fs::create_directories(Dir.path() / "ui");
        // The temporary stream is flushed and closed at the end of this statement, so the text is
        // on disk before a later Get reads it.
        std::ofstream(ScreenLayout::FileOf(Dir.path(), Screen)) << Text;
        // A layout is kept once read, so without this the next Get would still answer with the
        // earlier result.
        ScreenLayout::Reset();
    }
};

TEST_F(ScreenLayoutTest, AFileChangesTheLayoutInEveryWrittenForm) {
    nlohmann::ordered_json J = DefaultJson();
    // Nested pairs that start with a string become a JSON object, so this tests the x/y form of a
    // size. The wrong-file cases use the two-number list form.
    J["Window"] = {{"x", 800}, {"y", 1000}};
    J["Back"] = "#FF000080";
    J["Rows"][1]["Font"] = 52;
    Write("Tiny", J.dump());
    // The capture starts before Get because the file is read, and a fault logged, inside that
    // call.
    engine::LogCapture Log;
    const FTinyLayout& L = ScreenLayout::Get<FTinyLayout>("Tiny");
    EXPECT_EQ(Log.CountAt(engine::LogLevel::Error), 0u) << TextOf(Log);
    EXPECT_EQ(L.Window.x, 800);
    EXPECT_EQ(L.Window.y, 1000);
    EXPECT_EQ(L.Back.r, 1);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, which has
    // no exact float, hence the tolerance.
    EXPECT_NEAR(L.Back.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(L.Rows[1].Font, 52);
    // A field that was not edited keeps its built-in value.
    EXPECT_EQ(L.TitleY, 0.9f);
}

// Goes the whole way round: struct to text, text to file, file back to struct. A value rounded
// while being written would show up here.
TEST_F(ScreenLayoutTest, TheBuiltInTextReadsBackExactly) {
    Write("Tiny", ScreenLayout::DefaultText<FTinyLayout>());
    EXPECT_TRUE(Same(ScreenLayout::Get<FTinyLayout>("Tiny"), FTinyLayout{}));
}

TEST_F(ScreenLayoutTest, AWrongFileFallsBackToTheBuiltInLayoutWithOneLogLine) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* What;
        std::function<std::string()> Text; // the file; empty: no file
        std::string Expected;              // in the log line and in the check's problems
    };
    // Edit is captured by value because the returned function runs later, when this parameter is
    // gone. Each call parses a fresh default document, so one case's edit cannot leak into the
    // next.
    auto Edited = [](std::function<void(Json&)> Edit) {
        return [Edit] {
            Json J = DefaultJson();
            Edit(J);
            return J.dump();
        };
    };
    // Each entry carries a single fault, so Expected can name it precisely. For example, a font of
    // 2 in the first row must be reported as "Rows[0].Font: 2 is outside", with the index and the
    // field in the path.
    const std::vector<Case> Cases = {
        {"misspelt field", Edited([](Json& J) { J["TitelY"] = 0.5; }),
         "unknown field 'TitelY' (did you mean 'TitleY'?)"},
        {"anchor past the edge", Edited([](Json& J) { J["TitleY"] = 1.5; }), "TitleY: 1.5 is outside"},
        {"negative size", Edited([](Json& J) {
             J["Window"] = {-10, 100};
         }),
         "Window: -10 is outside"},
        {"list entry out of range", Edited([](Json& J) {
             J["ButtonsX"] = {0.1, 2};
         }),
         "ButtonsX: 2 is outside"},
        {"nested field out of range", Edited([](Json& J) { J["Rows"][0]["Font"] = 2; }),
         "Rows[0].Font: 2 is outside"},
        {"missing field", Edited([](Json& J) { J.erase("Back"); }), "has no 'Back'"},
        {"missing nested field", Edited([](Json& J) { J["Rows"][1].erase("Y"); }), "Rows[1]: has no 'Y'"},
        {"colour above one", Edited([](Json& J) {
             J["Back"] = {1, 1.2, 0, 1};
         }),
         "within 0..1"},
        {"colour text", Edited([](Json& J) { J["Back"] = "red"; }), "'red' is not a #RRGGBB"},
        {"text for a number", Edited([](Json& J) { J["TitleY"] = "high"; }), "TitleY must be a number"},
        {"not an object", [] { return std::string("[1, 2]"); }, "must be an object"},
        {"not JSON", [] { return std::string("{\"Window\": [900,"); }, "parse error"},
        {"no file", [] { return std::string(); }, "file not found"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // Removes the previous case's file; otherwise the "no file" case would find the text that
        // is not JSON from the case before it.
        fs::remove(ScreenLayout::FileOf(Dir.path(), "Tiny"));
        const std::string Text = C.Text();
        if (Text.empty()) {
            // Write is skipped here, so the kept layout has to be dropped by hand or the file
            // would not be looked for again.
            ScreenLayout::Reset();
        } else {
            Write("Tiny", Text);
        }
        // A new capture per case starts the error count at zero, which the exact count of one
        // below depends on.
        engine::LogCapture Log;
        EXPECT_TRUE(Same(ScreenLayout::Get<FTinyLayout>("Tiny"), FTinyLayout{}));
        // A wrong count ends the whole test here, so the cases after it do not run.
        ASSERT_EQ(Log.CountAt(engine::LogLevel::Error), 1u) << TextOf(Log);
        EXPECT_NE(TextOf(Log).find("ui/Tiny.json is not used"), std::string::npos) << TextOf(Log);
        EXPECT_NE(TextOf(Log).find(C.Expected), std::string::npos) << TextOf(Log);
        // Read once per engine: asking again logs nothing more.
        ScreenLayout::Get<FTinyLayout>("Tiny");
        EXPECT_EQ(Log.CountAt(engine::LogLevel::Error), 1u);
    }
}

// Every screen on a file: its built-in text passes its own check (the field list covers the table
// and the ranges admit the built-in values), and the shipped file is clean.
TEST(ScreenLayouts, EveryScreensBuiltInLayoutAndShippedFilePassTheirCheck) {
    // Null when the variable is not set, and then nothing is written.
    const char* WriteTo = std::getenv("ORB_WRITE_SCREEN_LAYOUTS");
    const fs::path Shipped = engine::Engine::FindContentDir({});
    for (const ScreenLayout::Entry& E : AllScreenLayouts()) {
        SCOPED_TRACE(E.Screen);
        const std::string Text = E.Default();
        const std::vector<std::string> Problems = E.Check(nlohmann::ordered_json::parse(Text));
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Problems.empty()) << Problems.front();
        if (WriteTo) {
            // Written before the shipped file is read, so when both folders are the same the check
            // below already sees the new text. The ui folder must exist, since a stream creates no
            // folders.
            std::ofstream(ScreenLayout::FileOf(WriteTo, E.Screen)) << Text;
        }
        nlohmann::ordered_json J;
        std::string Error;
        ASSERT_TRUE(ConfigAssets::ReadJson(ScreenLayout::FileOf(Shipped, E.Screen), J, Error)) << Error;
        const std::vector<std::string> ShippedProblems = E.Check(J);
        EXPECT_TRUE(ShippedProblems.empty()) << ShippedProblems.front();
    }
}

// Works on a full copy of the content, so the faults planted here do not touch the shipped files.
TEST(ScreenLayouts, TheContentCheckReportsBrokenMissingAndStrayFiles) {
    const test::TempDir Dir("orb-layout-check");
    fs::copy(engine::Engine::FindContentDir({}), Dir.path(), fs::copy_options::recursive);
    const fs::path Ui = Dir.path() / "ui";
    const std::string Settings = SettingsPanel::LayoutFile().Screen;
    const std::string Keys = KeyBindingsPanel::LayoutFile().Screen;
    {
        std::ifstream In(ScreenLayout::FileOf(Dir.path(), Settings));
        nlohmann::ordered_json J = nlohmann::ordered_json::parse(In);
        // Moving the value to a misspelt key makes two problems out of one typo: an unknown
        // 'Windw' and a missing 'Window'. Both are expected below.
        J["Windw"] = J["Window"];
        J.erase("Window");
        std::ofstream(ScreenLayout::FileOf(Dir.path(), Settings)) << J.dump(2);
    }
    fs::remove(ScreenLayout::FileOf(Dir.path(), Keys));
    // The contents do not matter here: the file is reported because no screen goes by that name.
    std::ofstream(Ui / "Nobody.json") << "{}";
    std::ostringstream Out;
    engine::LogCapture Log;
    CheckContent(Dir.path(), Out);
    const std::string Text = Out.str();
    // The lines may come in any order and among others, since each is only searched for. The last
    // entry is spelled as std::string because the list needs one element type.
    for (const std::string& Line :
         {"ui/" + Settings + ".json: " + Settings + ": unknown field 'Windw' (did you mean 'Window'?)",
          "ui/" + Settings + ".json: " + Settings + ": has no 'Window'",
          "ui/" + Keys + ".json: cannot be read (file not found)",
          std::string("ui/Nobody.json: is the layout of no screen")}) {
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
    }
}

// A real screen draws what its file says once the file is edited (no rebuild).
class ScreenFromFileTest : public test::WorldFixture {};

TEST_F(ScreenFromFileTest, TheSettingsWindowTakesItsSizeAndColourFromItsFile) {
    const test::TempDir Dir("orb-layout-content");
    fs::copy(engine::Engine::FindContentDir({}), Dir.path(), fs::copy_options::recursive);
    const fs::path File = ScreenLayout::FileOf(Dir.path(), SettingsPanel::LayoutFile().Screen);
    nlohmann::ordered_json J;
    {
        // The inner block closes the reader before the same file is opened again for writing.
        std::ifstream In(File);
        J = nlohmann::ordered_json::parse(In);
    }
    J["Window"] = {880, 1500};
    J["Close"] = {0.5, 0.1, 0.1, 1};
    std::ofstream(File) << J.dump(2);
    // Must be in place before the game starts, so the screens read the edited copy. Declared after
    // Dir, it also ends before the folder is removed.
    ConfigAssets::ScopedContentDir Scope(Dir.path());
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    UILobby& Lobby = *LobbyGameMode::I()->UILobby;
    ASSERT_TRUE(world().ClickButton(&Lobby.SideButtons->Entry("Settings")->gameObject()));
    // Gives the dialog time to finish popping in before its window is measured.
    world().StepSeconds(0.8);
    ASSERT_TRUE(Lobby.Settings);
    engine::GameObject* Window = Lobby.Settings->gameObject().transform().Find("Window");
    ASSERT_NE(Window, nullptr);
    const Vec2 Size = Window->GetComponent<engine::RectTransform>()->RectSize();
    EXPECT_EQ(Size.x, 880);
    EXPECT_EQ(Size.y, 1500);
    ASSERT_TRUE(Lobby.Settings->CloseButton);
    // 0.5 has an exact float form, so the colour can be compared without a tolerance.
    EXPECT_EQ(Lobby.Settings->CloseButton->gameObject().GetComponent<engine::Image>()->color.r, 0.5f);
}

} // namespace
} // namespace Orb
