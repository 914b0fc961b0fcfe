/*
 * Opens a window, or a memory surface when offscreen, and paints the engine's draw lists on it
 * through an SDL renderer. A frame starts with Poll, which gathers input and the screen size, and
 * ends with Present, which clears, draws the world, draws the interface over it, saves a
 * screenshot if asked and drops stale cache entries. Pictures, labels, fonts and fitted lines are
 * cached; textures carry the number of the frame that last used them, and that decides when they
 * go. When the constructor fails it leaves a reason in error_ and no renderer, and Poll and
 * Present then return false.
 */
#include "app/SdlFrontEnd.h"

#include "app/SdlInput.h"
#include "app/SdlTexture.h"
#include "app/TextFit.h"
#include "engine/assets/ImageSize.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

namespace fs = std::filesystem;
using engine::DrawCommand;
using engine::Log;
using engine::TextAnchor;

namespace {

// After a stall, such as a dragged window, the game advances by at most this many seconds.
constexpr float kMaxFrameDelta = 0.1f;
constexpr uint64_t kTextCacheFrames = 300;   // a label unused this long is rendered again when it comes back
constexpr uint64_t kSpriteCacheFrames = 600; // the same for a picture at one raster size
constexpr uint64_t kSettleFrames = 30;       // drawn this long at one width, a picture is rasterised at it
const char* const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(engine::math::Clamp01(v) * 255.f));
}

// Column and Row rely on the anchors being numbered row by row, three to a row: 5 is column 2, row
// 1, the right end of the middle row.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower

void Rotate(float& x, float& y, engine::Vec2 centre, float degrees) {
    // Counter-clockwise on screen, whose y points down.
    float rad = degrees * 3.14159265f / 180.f;
    // A point 10 to the right of the centre, turned by 90 degrees, lands 10 above it: dx = 10 and
    // dy = 0 give x = centre.x and y = centre.y - 10.
    float c = std::cos(rad), s = std::sin(rad);
    float dx = x - centre.x, dy = y - centre.y;
    x = centre.x + dx * c + dy * s;
    y = centre.y - dx * s + dy * c;
}

// The width an SVG is rasterised at for a given width on screen: the next step of 64 pixels.
int RasterStep(int targetWidth) {
    // Widths 1 to 64 give 64, 65 gives 128, and anything above 2048 stays at 2048 and is stretched
    // when drawn.
    return std::clamp((std::max(targetWidth, 1) + 63) / 64 * 64, 64, 2048);
}

// True when no pixel lets anything through (pictures without an alpha channel always).
bool Opaque(SDL_Surface* s) {
    if (!s->format->Amask) {
        return true;
    }
    // A pixel layout this loop cannot read, or a surface that will not lock, counts as not opaque.
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) {
        return false;
    }
    const Uint32 mask = s->format->Amask;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the
        // width.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

} // namespace

// SDL keeps a D-Bus connection for the life of the process; its buffers are not ours to free. Read by
// the leak checker of sanitizer builds, unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// The given path wins, then ORB_FONT if it is set and not empty, then the default. The result may
// not exist; the constructor checks that.
fs::path SdlFrontEnd::FindFont(const fs::path& given) {
    if (!given.empty()) {
        return given;
    }
    if (const char* env = std::getenv("ORB_FONT"); env && *env) {
        return env;
    }
    return kDefaultFont;
}

std::vector<std::string> SdlFrontEnd::PreferredLocales() {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at an entry with a null language. A language with a country becomes
        // "en_US", one without stays "en". The list is a single allocation, released by one
        // SDL_free.
        for (const SDL_Locale* l = list; l->language; ++l) {
            out.push_back(l->country ? std::string(l->language) + "_" + l->country
                                     : std::string(l->language));
        }
        SDL_free(list);
    }
    return out;
}

SdlFrontEnd::SdlFrontEnd(SdlFrontEndConfig config)
    : config_(std::move(config)), input_(std::make_unique<SdlInput>()) {
    // These callbacks look up onSuspend and onPause only when an event arrives, so the owner can
    // assign them after construction. They hold this, so the object must stay at its address.
    input_->onQuit = [this] {
        // Further quit events find quit_ already set, so quitting triggers the suspend handler
        // only once.
        if (!quit_ && onSuspend) {
            onSuspend();
        }
        quit_ = true;
    };
    input_->onSuspend = [this] {
        if (onSuspend) {
            onSuspend();
        }
    };
    input_->onPause = [this](bool bPaused) {
        if (onPause) {
            onPause(bPaused);
        }
    };
#ifdef __GLIBC__
    // Pictures and labels come and go as buffers of megabytes (ours, SDL's and the GL driver's). glibc
    // raises its mmap threshold each time such a buffer is freed, after which freed ones stay in the
    // heap for good; a fixed threshold hands them back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Offscreen needs neither video nor events, so SDL starts without any subsystem and no display
    // is required.
    Uint32 systems = config_.offscreen ? 0u : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_Init(systems) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    // Set before the steps that can still fail, so the destructor shuts SDL down after an early
    // return as well.
    sdlStarted_ = true;
    if (!config_.offscreen) {
        // With no display SDL falls back to a driver whose window nobody can see; a player would take
        // that for a hang. Asking for such a driver by name (SDL_VIDEODRIVER) is still allowed.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        if ((name == "offscreen" || name == "dummy") && !(wanted && name == wanted)) {
            error_ = "there is no display to open the window on (SDL chose its \"" + name +
                     "\" driver); run under xvfb-run, or without a window: --headless --autoplay";
            return;
        }
    }
    IMG_Init(IMG_INIT_PNG);
    // Missing text support does not stop the start: Font returns null while SDL_ttf is not
    // running, and labels are skipped.
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf could not start, text will not be drawn: ") + TTF_GetError());
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    if (config_.offscreen) {
        target_ =
            SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // The software renderer draws straight into target_, which must therefore outlive it.
        renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    } else {
        window_ =
            SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config_.width, config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error_ = std::string("The window could not be opened: ") + SDL_GetError();
            return;
        }
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        // Without a usable graphics driver the window still works through SDL's software renderer.
        if (!renderer_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        error_ = std::string("No renderer could be created: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Taken from the renderer and not from the configuration, since vertical sync may have
        // been asked for and not granted. NextFrameDelta paces the loop itself when it is off.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Lets FillQuad's plain rectangles honour their alpha; textures carry a blend mode of their
    // own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);

    std::error_code ec;
    fontPath_ = FindFont(config_.font);
    if (!fs::is_regular_file(fontPath_, ec)) {
        Log::Error("Font not found, text will not be drawn (use --font FILE or ORB_FONT)",
                   fontPath_.string());
        // An empty path is the mark for no font, which Font tests before anything else.
        fontPath_.clear();
    } else if (!config_.boldFont.empty() && fs::is_regular_file(config_.boldFont, ec)) {
        boldFontPath_ = config_.boldFont;
    } else {
        // Looks for a bold sibling in the same folder: Some.ttf leads to Some-Bold.ttf. If there
        // is none, bold text uses the regular face.
        fs::path bold =
            fontPath_.parent_path() / (fontPath_.stem().string() + "-Bold" + fontPath_.extension().string());
        boldFontPath_ = fs::is_regular_file(bold, ec) ? bold : fontPath_;
    }
    // A fallback is kept only when it is a different file from the main font. Comparing with
    // equivalent sees through links and differently spelled paths.
    if (!fontPath_.empty() && fs::is_regular_file(kDefaultFont, ec) &&
        !fs::equivalent(kDefaultFont, fontPath_, ec)) {
        fallbackPath_ = kDefaultFont;
        fallbackBoldPath_ =
            fs::is_regular_file(kDefaultBoldFont, ec) ? fs::path(kDefaultBoldFont) : fallbackPath_;
    }
}

// Tears down in dependency order: textures before the renderer that made them, fonts before
// SDL_ttf quits, the renderer before the surface or window it draws to, and SDL itself last.
SdlFrontEnd::~SdlFrontEnd() {
    input_.reset(); // its controllers close before SDL goes
    sprites_.clear();
    texts_.clear();
    if (sceneTarget_) {
        SDL_DestroyTexture(sceneTarget_);
    }
    for (auto& [key, font] : fonts_) {
        // Sizes that failed to open are stored as null.
        if (font) {
            TTF_CloseFont(font);
        }
    }
    fonts_.clear();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) {
        SDL_FreeSurface(target_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        if (TTF_WasInit()) {
            TTF_Quit();
        }
        IMG_Quit();
        SDL_Quit();
    }
}

// Returns false when the loop should end, either because there is nothing to draw with or because
// a quit was asked for.
bool SdlFrontEnd::Poll(engine::Engine& engine, engine::InputFrame& frame) {
    if (!renderer_) {
        return false;
    }
    if (!config_.offscreen) {
        input_->Poll(engine, window_, outputW_, outputH_, frame);
    }
    // Asked again after the events, since one of them may have resized the window. The engine is
    // never told a size below 1 by 1.
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    engine.input().screenSize = {static_cast<float>(std::max(outputW_, 1)),
                                 static_cast<float>(std::max(outputH_, 1))};
    return !quit_;
}

float SdlFrontEnd::NextFrameDelta() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier reading to measure from, so it reports one ordinary frame.
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return 1.f / 60.f;
    }
    double dt = static_cast<double>(now - lastCounter_) / freq;
    if (!vsync_ && dt < 1.0 / 60.0) {
        // Without vertical sync, pace to about 60 frames a second instead of spinning.
        SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - dt) * 1000.0));
        // Measured again because SDL_Delay can sleep longer than asked; the game should get the
        // time that really passed.
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - lastCounter_) / freq;
    }
    lastCounter_ = now;
    // lastCounter_ already holds the real time, so whatever the cap cuts off is dropped and not
    // caught up in later frames.
    return std::min(static_cast<float>(dt), kMaxFrameDelta);
}

bool SdlFrontEnd::Present(engine::Engine& engine, const fs::path& screenshot) {
    if (!renderer_) {
        return false;
    }
    // Advanced before any drawing, so each texture used below is stamped with this frame's number.
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    CollectLists(engine);
    const engine::Camera* cam = engine::Camera::Main(engine);
    engine::Color bg = cam ? cam->backgroundColor : engine::Color{0.094f, 0.11f, 0.157f, 1};
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    DrawWorld(lastWorld_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Draw(lastUi_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Read before presenting, because the back buffer's contents are undefined afterwards.
    bool ok = screenshot.empty() || SaveScreenshot(screenshot);
    // Offscreen there is nothing to present; the finished picture is already in target_.
    if (window_) {
        SDL_RenderPresent(renderer_);
    }
    EndFrameCaches();
    return ok;
}

void SdlFrontEnd::Draw(const engine::DrawList& list) {
    // List order is paint order, later commands covering earlier ones. Each command sets or clears
    // the clip itself, so none inherits its predecessor's.
    for (const DrawCommand& c : list) {
        if (c.clip) {
            SDL_Rect clip{static_cast<int>(std::floor(c.clip->x)), static_cast<int>(std::floor(c.clip->y)),
                          std::max(1, static_cast<int>(std::ceil(c.clip->width))),
                          std::max(1, static_cast<int>(std::ceil(c.clip->height)))};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        if (c.kind == DrawCommand::Kind::Image) {
            DrawImage(c);
        } else {
            DrawText(c);
        }
    }
}

// Fills part or all of the command's rectangle with its colour. A rotated part turns about the
// centre of the whole rectangle, not its own, so a half-filled bar stays in line with a full one.
void SdlFrontEnd::FillQuad(const DrawCommand& c, float x, float y, float w, float h) {
    SDL_Color colour{ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)};
    if (c.rotation == 0) {
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_FRect r{x, y, w, h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    float px[4] = {x, x + w, x + w, x};
    float py[4] = {y, y, y + h, y + h};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Rotate(px[i], py[i], c.rect.Center(), c.rotation);
        v[i] = SDL_Vertex{SDL_FPoint{px[i], py[i]}, colour, SDL_FPoint{0, 0}};
    }
    // Two triangles sharing the diagonal from the upper left corner to the lower right one.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlFrontEnd::DrawImage(const DrawCommand& c) {
    float f = engine::math::Clamp01(c.fillAmount);
    Texture* t =
        c.sprite.empty() ? nullptr : SpriteTexture(c.sprite, static_cast<int>(std::ceil(c.rect.width)));
    // No sprite, one still loading or one that cannot be drawn all end up as a flat rectangle in
    // the command's colour.
    if (!t) {
        // Filling from the right moves the left edge: a bar at x 100, 200 wide and a quarter full,
        // starts at 250 and is 50 wide.
        float x = c.fillFromRight ? c.rect.x + c.rect.width * (1 - f) : c.rect.x;
        FillQuad(c, x, c.rect.y, c.rect.width * f, c.rect.height);
        return;
    }
    engine::Rect dst = c.rect;
    if (c.preserveAspect && t->width > 0 && t->height > 0) {
        // The smaller ratio makes both sides fit: a 200 by 100 picture in a 100 by 100 rectangle
        // is scaled by 0.5 to 100 by 50 and moved down by 25.
        float scale = std::min(c.rect.width / static_cast<float>(t->width),
                               c.rect.height / static_cast<float>(t->height));
        dst.width = static_cast<float>(t->width) * scale;
        dst.height = static_cast<float>(t->height) * scale;
        dst.x = c.rect.x + (c.rect.width - dst.width) / 2;
        dst.y = c.rect.y + (c.rect.height - dst.height) / 2;
    }
    // The picture is cropped to the filled part and not squeezed into it. At least one column is
    // taken, so the source is never empty.
    int srcW = std::max(1, static_cast<int>(std::lround(static_cast<float>(t->width) * f)));
    SDL_Rect src{c.fillFromRight ? t->width - srcW : 0, 0, srcW, t->height};
    SDL_FRect out{c.fillFromRight ? dst.x + dst.width * (1 - f) : dst.x, dst.y, dst.width * f, dst.height};
    // SDL wants the pivot relative to the output rectangle. Taking it from the command's rectangle
    // keeps the pivot in place when the picture is cropped or narrowed.
    SDL_FPoint centre{c.rect.Center().x - out.x, c.rect.Center().y - out.y};
    // The texture is shared by all commands showing this picture at this size, so the tint is set
    // before every draw; otherwise the previous one would stick.
    SDL_SetTextureColorMod(t->texture, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b));
    SDL_SetTextureAlphaMod(t->texture, ToByte(c.color.a));
    // SDL turns clockwise for positive angles while the commands turn counter-clockwise, hence the
    // minus sign.
    SDL_RenderCopyExF(renderer_, t->texture, &src, &out, -c.rotation, &centre, SDL_FLIP_NONE);
}

// Fits a single line into a width by shrinking its font, down to kSingleLineMinScale at most, and
// then shortening the text if allowed. The returned reference lives in the cache and a later call
// may clear it, so use it before fitting another line.
const SdlFrontEnd::FittedLine& SdlFrontEnd::FitLine(const std::string& text, int size, bool bold, float width,
                                                    bool ellipsize) {
    // The width is rounded to whole pixels, so tiny layout changes do not cause another
    // measurement.
    const auto key = std::make_tuple(text, size, bold, static_cast<int>(std::lround(width)), ellipsize);
    if (auto it = fittedLines_.find(key); it != fittedLines_.end()) {
        return it->second;
    }
    if (fittedLines_.size() > 4096) {
        fittedLines_.clear(); // labels come and go; the cache only saves a measure per frame
    }
    FittedLine fitted{text, size};
    int w = 0, h = 0;
    if (TTF_Font* font = FontFor(text, size, bold);
        font && width > 0 && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && static_cast<float>(w) > width) {
        const float scale = std::max(kSingleLineMinScale, width / static_cast<float>(w));
        // Text 200 wide at size 20 in a space of 150 gets scale 0.75 and size 15, if the minimum
        // scale permits. Rounding down keeps the result from growing back over the width.
        fitted.size = std::max(1, static_cast<int>(std::floor(static_cast<float>(size) * scale)));
        TTF_Font* smaller = FontFor(text, fitted.size, bold);
        if (ellipsize && smaller) {
            fitted.text = Ellipsized(text, width, [smaller](const std::string& candidate) {
                int cw = 0, ch = 0;
                return TTF_SizeUTF8(smaller, candidate.c_str(), &cw, &ch) == 0 ? static_cast<float>(cw) : 0.f;
            });
        }
    }
    // Lines that already fit are stored as well, with text and size unchanged, so they too are
    // measured only once.
    return fittedLines_[key] = std::move(fitted);
}

// Wrapped text keeps its size and breaks at the rectangle's width. Other text goes through FitLine
// and has wrap 0, which SDL_ttf takes as breaking only at newlines.
void SdlFrontEnd::DrawText(const DrawCommand& c) {
    int size = std::clamp(static_cast<int>(std::lround(c.fontSize)), 1, 512);
    int wrap = c.wrap ? std::max(1, static_cast<int>(std::lround(c.rect.width))) : 0;
    const std::string* text = &c.text;
    if (!c.wrap) {
        const FittedLine& line = FitLine(c.text, size, c.bold, c.rect.width, c.ellipsize);
        size = line.size;
        text = &line.text;
    }
    // Colour is not part of the key: labels are rendered white and tinted when copied, so one
    // texture serves every colour of the same text.
    Texture* t = TextTexture({*text, size, c.bold, wrap, Column(c.alignment)});
    if (!t) {
        return;
    }
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // Text larger than its rectangle spills over according to its anchor: centred text 120 wide in
    // 100 starts 10 to the left and ends 10 to the right.
    float x = Column(c.alignment) == 0   ? c.rect.x
              : Column(c.alignment) == 1 ? c.rect.x + (c.rect.width - w) / 2
                                         : c.rect.xMax() - w;
    float y = Row(c.alignment) == 0   ? c.rect.y
              : Row(c.alignment) == 1 ? c.rect.y + (c.rect.height - h) / 2
                                      : c.rect.yMax() - h;
    // Whole pixel positions keep the linear filter from blurring the glyphs.
    SDL_FRect out{std::round(x), std::round(y), w, h};
    SDL_FPoint centre{c.rect.Center().x - out.x, c.rect.Center().y - out.y};
    SDL_SetTextureColorMod(t->texture, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b));
    SDL_SetTextureAlphaMod(t->texture, ToByte(c.color.a));
    SDL_RenderCopyExF(renderer_, t->texture, nullptr, &out, -c.rotation, &centre, SDL_FLIP_NONE);
}

// Decodes the UTF-8 text and asks the font for each character, stopping at the first one it lacks.
bool SdlFrontEnd::HasGlyphs(TTF_Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. A byte that cannot start a sequence
        // counts as a character of its own, so the loop always moves on.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 1;
        // The mask keeps the lead byte's payload, five bits for length 2, four for 3 and three for
        // 4. For the bytes C3 A9, C3 leaves 3, and 3 shifted by six with 29 from A9 added gives
        // E9, the letter é.
        Uint32 point = length == 1 ? lead : lead & (0x7Fu >> length);
        // The size test stops a sequence cut off at the end from reading past the text.
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        i += length;
        // Control characters such as newlines need no glyph and must not force the fallback font.
        if (point >= 0x20 && TTF_GlyphIsProvided32(font, point) == 0) {
            return false;
        }
    }
    return true;
}

// Chooses one font for the whole text, so a single missing character moves all of it to the
// fallback. Measuring in FitLine and rendering in TextTexture both come through here and so agree
// on the font.
TTF_Font* SdlFrontEnd::FontFor(const std::string& text, int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    if (!font || fallbackPath_.empty() || HasGlyphs(font, text)) {
        return font;
    }
    TTF_Font* fallback = Font(size, bold, true);
    if (!fallback) {
        return font;
    }
    if (!fallbackNoted_) {
        fallbackNoted_ = true;
        Log::Warning("The font lacks characters of a text; such texts are drawn in " + fallbackPath_.string(),
                     fontPath_.string());
    }
    return fallback;
}

// Opens each combination of size, weight and fallback once. The cache owns the font until the
// destructor closes it, so callers must not.
TTF_Font* SdlFrontEnd::Font(int size, bool bold, bool fallback) {
    if (fontPath_.empty() || !TTF_WasInit()) {
        return nullptr;
    }
    auto key = std::make_tuple(size, bold, fallback);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    const fs::path& path =
        fallback ? (bold ? fallbackBoldPath_ : fallbackPath_) : (bold ? boldFontPath_ : fontPath_);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !fontWarned_) {
        fontWarned_ = true;
        Log::Error(std::string("Font could not be opened, text will not be drawn: ") + TTF_GetError(),
                   path.string());
    }
    // A null is stored too, so a file that will not open is not tried again every frame.
    fonts_[key] = font;
    return font;
}

// Returns the cached label or renders it, null when there is no font or rendering fails. A failure
// is not remembered, so it is tried again at the next draw.
SdlFrontEnd::Texture* SdlFrontEnd::TextTexture(const TextKey& key) {
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second->lastUsed = frame_;
        return it->second.get();
    }
    TTF_Font* font = FontFor(key.text, key.size, key.bold);
    if (!font) {
        return nullptr;
    }
    // Alignment is a setting of the font, which labels of the same size share, so it is set before
    // each render.
    TTF_SetFontWrappedAlign(font, key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(key.wrapWidth));
    if (!s) {
        return nullptr;
    }
    auto t = std::make_unique<Texture>();
    t->texture = SDL_CreateTextureFromSurface(renderer_, s);
    t->width = s->w;
    t->height = s->h;
    t->lastUsed = frame_;
    SDL_FreeSurface(s);
    if (!t->texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    return (texts_[key] = std::move(t)).get();
}

// Returns the texture for a picture, or null when there is none to draw. The missing flag tells
// the null cases apart: it stays false while the picture is still loading and becomes true when it
// is absent or broken.
SdlFrontEnd::Texture* SdlFrontEnd::SpriteTexture(const std::string& address, int targetWidth, bool* missing,
                                                 bool settled) {
    if (missing) {
        *missing = false;
    }
    if (brokenSprites_.contains(address)) {
        if (missing) {
            *missing = true;
        }
        return nullptr;
    }
    SpriteFile file = resolveSprite ? resolveSprite(address) : SpriteFile{};
    if (file.state == SpriteFile::State::Pending) {
        return nullptr; // a flat rect until the loader has it
    }
    if (file.state == SpriteFile::State::Missing) {
        if (missing) {
            *missing = true;
        }
        // Only the warning is remembered. The resolver is asked again each time, so a picture that
        // turns up later is drawn.
        if (!missingSprites_[address]) {
            missingSprites_[address] = true;
            Log::Warning("Sprite has no picture, drawn as a placeholder", address);
        }
        return nullptr;
    }
    const fs::path* path = &file.path;
    bool svg = path->extension() == ".svg";
    // SVGs are rasterised near the size they are drawn at, in steps, so scaling stays sharp and a
    // zooming camera does not rasterise every frame. A caller that draws at the width it asks for may
    // have a settled raster: once the picture has been asked for at one width for a while (the ground
    // under a steady camera), it is rasterised at exactly that width and copied pixel for pixel,
    // unfiltered, which is sharper and far cheaper for a software rasteriser.
    int width = svg ? RasterStep(targetWidth) : 0;
    bool exact = false;
    if (svg && settled) {
        // Tracked per raster step, so a picture drawn at two widths of different steps can settle
        // at both.
        Settling& settling = settling_[{address, width}];
        if (settling.width != targetWidth) {
            // A new width restarts the wait and also lifts an earlier rejection. A picture first
            // asked for at frame 100 and held at one width becomes exact at frame 130.
            settling = {targetWidth, frame_, frame_, false};
        } else if (!settling.rejected && frame_ - settling.since >= kSettleFrames && targetWidth >= 16 &&
                   targetWidth <= 2048) {
            width = targetWidth;
            exact = true;
        }
        settling.lastSeen = frame_;
    }
    // The exact flag belongs to the key because a settled raster can have the same width as a
    // stepped one, yet is drawn with another filter.
    const SpriteKey key{address, width, exact};
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second->lastUsed = frame_;
        return it->second.get();
    }
    SDL_Surface* s = nullptr;
    if (svg) {
        // SDL_image keeps what it parsed of a document without a size, so such a file stops here.
        engine::ImageSize size;
        std::string why;
        if (!engine::ReadImageSize(*path, size, why) || size.width <= 0 || size.height <= 0) {
            // Puts the reason where the shared failure branch below reads it with IMG_GetError.
            IMG_SetError("%s", why.empty() ? "the SVG gives no size" : why.c_str());
        } else if (SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb")) {
            // Height 0 lets SDL_image derive it from the width and the picture's proportions. The
            // call leaves the stream open, so it is closed here.
            s = IMG_LoadSizedSVG_RW(rw, width, 0);
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(path->c_str());
    }
    std::unique_ptr<Texture> t;
    if (s) {
        t = std::make_unique<Texture>();
        t->texture = SDL_CreateTextureFromSurface(renderer_, s);
        t->width = s->w;
        t->height = s->h;
        // Worked out now because the pixels are gone once the surface is freed.
        t->opaque = Opaque(s);
        t->exact = exact;
        t->lastUsed = frame_;
        SDL_FreeSurface(s);
        if (t->texture) {
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
            if (exact) {
                SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeNearest);
            }
        } else {
            t.reset();
        }
    }
    if (!t) {
        // A picture that does not parse at one size parses at none: remember it, say it once.
        Log::Error(std::string("Sprite could not be loaded, drawn as a placeholder: ") + IMG_GetError(),
                   path->string());
        brokenSprites_.insert(address);
        if (missing) {
            *missing = true;
        }
        return nullptr;
    }
    // The sizes of this picture that are no longer drawn go: a zooming camera would otherwise keep a
    // raster of every step it passed (the ground alone at a dozen sizes up to 2048 pixels).
    for (auto it = sprites_.lower_bound({address, 0, false});
         it != sprites_.end() && std::get<0>(it->first) == address;) {
        // Rasters used in this frame or the one before stay, since the previous frame's may still
        // be drawn in this one: at frame 50, one last used at 49 stays and one from 48 goes.
        // Pointers handed out during this frame therefore remain valid.
        it = frame_ - it->second->lastUsed > 1 ? sprites_.erase(it) : std::next(it);
    }
    return (sprites_[key] = std::move(t)).get();
}

// Turns down the exact raster for a width, so SpriteTexture goes back to the stepped one until the
// width changes or the record expires. The raster is destroyed here, so a pointer to it must not
// be used afterwards.
void SdlFrontEnd::RejectSettled(const std::string& address, int targetWidth) {
    // The record is filed under the step and not the exact width, so the step is computed just as
    // SpriteTexture does.
    if (auto it = settling_.find({address, RasterStep(targetWidth)}); it != settling_.end()) {
        it->second.rejected = true;
    }
    sprites_.erase(SpriteKey{address, targetWidth, true});
}

// Copies the current output as rows of 32-bit ARGB without padding, width times 4 bytes each.
// Without a renderer the arguments are left untouched.
bool SdlFrontEnd::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const {
    if (!renderer_) {
        return false;
    }
    width = outputW_;
    height = outputH_;
    argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
}

bool SdlFrontEnd::SaveScreenshot(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // An error here is not checked by itself: if the folder is missing, saving the PNG fails
        // and is logged below.
        fs::create_directories(file.parent_path(), ec);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError(), file.string());
        return false;
    }
    // Nothing is written to the file when reading the pixels fails.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError(), file.string());
    } else {
        Log::Info("Screenshot saved", file.string());
    }
    SDL_FreeSurface(s);
    return ok;
}

// Runs after drawing, so whatever this frame used has age 0. A label goes once its age passes 300
// frames and a picture once it passes 600, about 5 and 10 seconds at 60 frames a second.
void SdlFrontEnd::EndFrameCaches() {
    std::erase_if(texts_,
                  [this](const auto& entry) { return frame_ - entry.second->lastUsed > kTextCacheFrames; });
    std::erase_if(sprites_,
                  [this](const auto& entry) { return frame_ - entry.second->lastUsed > kSpriteCacheFrames; });
    // Settling records exist apart from their textures, so they are aged by when the picture was
    // last asked for.
    std::erase_if(settling_,
                  [this](const auto& entry) { return frame_ - entry.second.lastSeen > kSpriteCacheFrames; });
}

} // namespace app
