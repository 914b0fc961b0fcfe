// The SDL front end drawing the UI into an offscreen surface: no display needed.

#include "app/SdlFrontEnd.h"

#include "engine/Engine.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A test builds a UI tree in the engine's world, calls Frame once, and then samples the picture
// with At. The engine is declared before the front end, so it is built first and destroyed last.
class SdlFrontEndTest : public testing::Test {
protected:
    SdlFrontEndTest() : front(Config()) {}
    // Static, because it runs in the constructor's initializer list, before the fixture's members
    // exist.
    static app::SdlFrontEndConfig Config() {
        app::SdlFrontEndConfig c;
        c.offscreen = true;
        return c;
    }
    // Runs one whole frame and keeps the result in pixels, width and height; reading has to come
    // last, after Present has drawn. A failed ASSERT leaves only this helper, not the test that
    // called it, so a test must check the size before it uses At.
    void Frame() {
        InputFrame input;
        ASSERT_TRUE(front.Poll(eng, input));
        eng.Tick(1.f / 60.f);
        ASSERT_TRUE(front.Present(eng));
        ASSERT_TRUE(front.ReadPixels(pixels, width, height));
    }
    // Rows lie one after another from the top, with no bounds check: in a 540 wide picture (270,
    // 300) is index 300 * 540 + 270 = 162270.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    Engine eng{EngineConfig{}};
    app::SdlFrontEnd front;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(SdlFrontEndTest, DrawsRectsFillsAlphaAndText) {
    ASSERT_TRUE(front.Ok()) << front.Error();
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* root = &canvas->gameObject();
    Image* bar = CreateImage("Bar", root, Color{1, 0, 0, 1});
    // Sizes are in canvas units, two to a pixel here: 1080 by 200 becomes 540 by 100 pixels.
    bar->gameObject().GetComponent<RectTransform>()->Place({0, 1}, {1080, 200}); // top strip
    bar->fillAmount = 0.5f;
    Image* faded = CreateImage("Faded", root, Color{0, 1, 0, 1});
    faded->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {400, 400}); // bottom centre
    // The image's own colour is opaque, so the blending checked below can come only from the
    // group's alpha.
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* labelBox = CreateUiObject("LabelBox", root);
    labelBox->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {800, 200});
    Text* label = CreateText("Label", labelBox, "HELLO", 120);
    label->color = Color::White();
    Frame();

    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    // A point that no element covers: the bar ends at y = 100, the label box starts at 430 and the
    // faded square at 760.
    const uint32_t background = At(270, 300);
    // The mask drops the top byte; red sits in bits 16 to 23. The fill ends at x = 270, so 135 and
    // 405 are the middles of the two halves.
    EXPECT_EQ(At(135, 50) & 0xffffff, 0xff0000u) << "left half of the bar is filled";
    EXPECT_EQ(At(405, 50), background) << "right half is cut by the fill";
    // The square covers x 170 to 370 and y 760 to 960. Half of 255 is about 128, and the range
    // leaves room for the background's share.
    uint32_t green = (At(270, 900) >> 8) & 0xff;
    EXPECT_GT(green, 100u);
    EXPECT_LT(green, 160u) << "half alpha blends with the background";
    if (!front.FontPath().empty()) {
        int lit = 0;
        // The label box in pixels: 800 by 200 units is 400 by 100, centred on (270, 480).
        for (int y = 430; y < 530; ++y) {
            for (int x = 70; x < 470; ++x) {
                lit += (At(x, y) & 0xff) > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 200) << "the label's glyphs are drawn";
    }
}

// A font without Cyrillic (Computer Modern, from fonts-lyx) draws Russian text in the fallback font
// instead of empty boxes, and Latin text still in its own face.
class FontFallbackTest : public testing::Test {
protected:
    static constexpr const char* kLatinOnly = "/usr/share/fonts/truetype/lyx/cmr10.ttf";

    // The picture of one white label drawn with the font (empty: the default one).
    static std::vector<uint32_t> Draw(const std::string& Font, const std::string& Words,
                                      std::filesystem::path* Fallback = nullptr) {
        // Each call has its own engine and front end, so two pictures can differ only through the
        // font and the words.
        Engine Eng{EngineConfig{}};
        app::SdlFrontEndConfig Config;
        Config.offscreen = true;
        Config.font = Font;
        app::SdlFrontEnd Front(Config);
        // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(Front.Ok()) << Front.Error();
        if (Fallback) {
            *Fallback = Front.FallbackFontPath();
        }
        Canvas* Screen = CreateCanvas("Canvas");
        GameObject* Box = CreateUiObject("Box", &Screen->gameObject());
        Box->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1000, 300});
        CreateText("Label", Box, Words, 120)->color = Color::White();
        InputFrame Input;
        Front.Poll(Eng, Input);
        Eng.Tick(1.f / 60.f);
        Front.Present(Eng);
        std::vector<uint32_t> Pixels;
        int W = 0, H = 0;
        EXPECT_TRUE(Front.ReadPixels(Pixels, W, H));
        return Pixels;
    }
    // Counts pixels whose blue byte, the lowest one, is above 200, which white glyphs reach.
    static int Lit(const std::vector<uint32_t>& Pixels) {
        return static_cast<int>(
            std::count_if(Pixels.begin(), Pixels.end(), [](uint32_t P) { return (P & 0xff) > 200; }));
    }
};

TEST_F(FontFallbackTest, TextTheFontCannotShowIsDrawnInTheFallbackFont) {
    if (!std::filesystem::exists(kLatinOnly) || app::SdlFrontEnd::FindFont({}).empty()) {
        GTEST_SKIP() << "needs fonts-lyx and fonts-dejavu-core (scripts/setup.sh installs them)";
    }
    std::filesystem::path Fallback;
    const std::vector<uint32_t> RussianInLatinFont = Draw(kLatinOnly, "ЖИЗНЬ", &Fallback);
    EXPECT_FALSE(Fallback.empty());
    const std::vector<uint32_t> RussianInDefault = Draw("", "ЖИЗНЬ");
    // Checked before the comparison, because two pictures without any letters would be equal as
    // well.
    EXPECT_GT(Lit(RussianInLatinFont), 500) << "the letters are drawn";
    EXPECT_EQ(RussianInLatinFont, RussianInDefault) << "in the fallback font, not as boxes of the chosen one";
    // Guards the other direction: if the fallback took over the whole text, these two pictures
    // would be the same.
    EXPECT_NE(Draw(kLatinOnly, "HELLO"), Draw("", "HELLO")) << "Latin text keeps the chosen font";

    std::filesystem::path NoFallback;
    Draw("", "HELLO", &NoFallback);
    EXPECT_TRUE(NoFallback.empty()) << "the default font needs no fallback";
}

} // namespace
