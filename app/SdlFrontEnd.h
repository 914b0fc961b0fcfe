#pragma once
// The desktop front end on SDL2: a resizable portrait window (or an offscreen surface for headless
// screenshots), mouse, touch and keyboard into engine input, and the UI draw list onto the screen with
// SDL_image sprites (PNG and SVG) and SDL_ttf text. HiDPI: everything is in the renderer's output
// pixels, which is also the engine's screen size.

#include "app/FrontEnd.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldDrawList.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
struct _TTF_Font;

namespace app {

class SdlInput;

struct SdlFrontEndConfig {
    int width = 540;
    int height = 960;
    bool offscreen = false;         // draw into a surface, no window (works without a display)
    bool vsync = true;              // false: present at once (benchmarks time the frame, not the display)
    std::filesystem::path font;     // empty: $ORB_FONT, then DejaVu Sans
    std::filesystem::path boldFont; // empty: the bold face beside the regular one, else the regular one
    std::string title = "Orb Arena";
};

class SdlFrontEnd final : public FrontEnd {
public:
    // A single-line label wider than its box is drawn smaller to fit, down to this share of its size
    // (a long name in a kill feed line); wrapped text breaks into lines instead.
    static constexpr float kSingleLineMinScale = 0.6f;

    explicit SdlFrontEnd(SdlFrontEndConfig config = {});
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // False when SDL, the window or the renderer could not be set up (the reason is in Error()).
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    bool Poll(engine::Engine& engine, engine::InputFrame& frame) override;
    bool Present(engine::Engine& engine, const std::filesystem::path& screenshot = {}) override;
    float NextFrameDelta() override;

    // What was last drawn offscreen, as 0xAARRGGBB pixels row by row (for tests); false without a renderer.
    bool ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const;

    // The fonts in use (empty when none was found; text is then not drawn).
    const std::filesystem::path& FontPath() const { return fontPath_; }
    // A label with a character the font lacks is drawn whole in this one (DejaVu Sans, Latin and
    // Cyrillic), never as empty boxes; empty when the font is that one already.
    const std::filesystem::path& FallbackFontPath() const { return fallbackPath_; }
    // Whether the font has a glyph for every character of the UTF-8 text (line breaks aside).
    static bool HasGlyphs(_TTF_Font* font, const std::string& text);
    // The default font: $ORB_FONT, else the DejaVu Sans of the system.
    static std::filesystem::path FindFont(const std::filesystem::path& given);
    // The user's preferred locales as SDL reports them ("ru_RU", "en"), most preferred first.
    static std::vector<std::string> PreferredLocales();

private:
    struct Texture;
    struct TextKey {
        std::string text;
        int size;
        bool bold;
        int wrapWidth;
        int align;
        auto operator<=>(const TextKey&) const = default;
    };

    void Draw(const engine::DrawList& list);
    void DrawImage(const engine::DrawCommand& c);
    void DrawText(const engine::DrawCommand& c);
    void FillQuad(const engine::DrawCommand& c, float x, float y, float w, float h);
    // Null while the loader is still at it, or when there is no usable picture (then *missing).
    // settled: the caller copies the picture at targetWidth, so a steady width may get a raster of
    // exactly that width, drawn unfiltered (Texture::exact).
    Texture* SpriteTexture(const std::string& address, int targetWidth, bool* missing = nullptr,
                           bool settled = false);
    // A settled raster that does not fit how the picture is drawn: dropped, and not made again
    // until the width asked for changes.
    void RejectSettled(const std::string& address, int targetWidth);
    // A world sprite's picture, as both the covers and the draw take it.
    Texture* WorldSpriteTexture(const engine::WorldDrawCommand& c, bool* missing = nullptr);
    // The world (SdlWorldDraw.cpp): sprites, shapes, lines, particles, then screen overlays.
    void DrawWorld(const engine::WorldDrawList& list);
    void DrawWorldCommand(const engine::WorldDrawCommand& c, size_t index);
    void DrawWorldSprite(const engine::WorldDrawCommand& c, size_t index);
    // Opaque, unturned pictures drawn later hide what lies under them (the floor over the ground
    // around the arena). Collected once a frame.
    void CollectCovers(const engine::WorldDrawList& list);
    // Cuts an unturned copy of src to dst down to what no later cover hides, on whole texels so the
    // picture maps exactly as before; false when nothing is left to draw.
    bool TrimUnderCovers(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY, size_t index) const;
    void DrawWorldText(const engine::WorldDrawCommand& c);
    void DrawParticles(const engine::WorldDrawCommand& c);
    void DrawVignette(const engine::WorldDrawCommand& c);
    void DrawLensDistortion(const engine::WorldDrawCommand& c);
    Texture* TextTexture(const TextKey& key);
    // A single-line label as drawn to fit its box's width: at a smaller size, and when it may, cut to
    // whole characters that end in "…".
    struct FittedLine {
        std::string text;
        int size = 0;
    };
    const FittedLine& FitLine(const std::string& text, int size, bool bold, float width, bool ellipsize);
    _TTF_Font* Font(int size, bool bold, bool fallback = false);
    // The font a text is drawn in: the chosen one, or the fallback when that lacks a glyph of it.
    _TTF_Font* FontFor(const std::string& text, int size, bool bold);
    bool SaveScreenshot(const std::filesystem::path& file);
    void EndFrameCaches();

    SdlFrontEndConfig config_;
    std::string error_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr; // offscreen only
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool softwareRenderer_ = false;
    int outputW_ = 0, outputH_ = 0;
    std::filesystem::path fontPath_, boldFontPath_;
    std::filesystem::path fallbackPath_, fallbackBoldPath_;
    bool fontWarned_ = false;
    bool fallbackNoted_ = false;
    std::map<std::tuple<int, bool, bool>, _TTF_Font*> fonts_; // size, bold, fallback
    using SpriteKey = std::tuple<std::string, int, bool>;     // address, raster width, settled
    std::map<SpriteKey, std::unique_ptr<Texture>> sprites_;
    struct Settling {
        int width = 0; // the width last asked for at this raster step
        uint64_t since = 0, lastSeen = 0;
        bool rejected = false;
    };
    std::map<std::pair<std::string, int>, Settling> settling_; // address, raster step
    struct Cover {
        size_t index; // in the world list
        float x0, y0, x1, y1;
    };
    std::vector<Cover> covers_;
    std::map<std::string, bool> missingSprites_; // warned once each
    std::set<std::string> brokenSprites_;        // failed to parse
    SDL_Texture* sceneTarget_ = nullptr;         // the world drawn off screen while lens distortion is on
    int sceneTargetW_ = 0, sceneTargetH_ = 0;
    std::map<TextKey, std::unique_ptr<Texture>> texts_;
    std::map<std::tuple<std::string, int, bool, int, bool>, FittedLine> fittedLines_;
    uint64_t lastCounter_ = 0;
    bool quit_ = false;
    std::unique_ptr<SdlInput> input_;
    uint64_t frame_ = 0;
};

} // namespace app
