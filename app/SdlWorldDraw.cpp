// The world draw list on SDL: sprites (turned, flipped, tinted, with an added flash), shapes and
// lines as triangle geometry, particles batched into one geometry call, then the screen overlays:
// lens distortion redraws the world through a bent grid, the vignette darkens towards the edges.

#include "app/SdlFrontEnd.h"
#include "app/SdlTexture.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

using engine::Color;
using engine::Vec2;
using engine::WorldDrawCommand;
using Kind = engine::WorldDrawCommand::Kind;

namespace {

constexpr float kPi = 3.14159265f;
const Color kPlaceholder{1, 0, 1, 1}; // magenta: a picture is missing
// How far from its own size a settled raster may be drawn unfiltered (a few pixels on a floor tile).
constexpr float kExactSlack = 0.006f;

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(engine::math::Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(engine::math::Clamp01(v) * 255.f));
}

Color Plus(Color a, Color add) {
    return {a.r + add.r, a.g + add.g, a.b + add.b, a.a};
}

// Counter-clockwise on screen, whose y points down.
Vec2 Turn(Vec2 offset, float degrees) {
    if (degrees == 0) {
        return offset;
    }
    float rad = degrees * kPi / 180.f, c = std::cos(rad), s = std::sin(rad);
    return {offset.x * c + offset.y * s, -offset.x * s + offset.y * c};
}

// Rasterised at the width it covers on screen (in steps, see SpriteTexture), so it stays sharp.
int SpriteRasterWidth(const WorldDrawCommand& c) {
    const bool tiled = c.tile.x > 0 && c.tile.y > 0;
    return static_cast<int>(std::ceil(tiled ? c.tile.x : c.size.x));
}

// Turns that leave a rect's edges on the screen's axes.
bool Upright(float degrees) {
    return std::abs(std::remainder(degrees, 360.f)) < 1e-3f;
}
bool HalfTurn(float degrees) {
    return std::abs(std::abs(std::remainder(degrees, 360.f)) - 180.f) < 1e-3f;
}

int Segments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.6f)), 12, 96);
}

// Triangles collected for one SDL_RenderGeometry call.
struct Mesh {
    std::vector<SDL_Vertex> v;
    std::vector<int> i;
    int Add(Vec2 p, SDL_Color c, Vec2 uv = {}) {
        v.push_back({SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}});
        return static_cast<int>(v.size()) - 1;
    }
    void Tri(int a, int b, int c) { i.insert(i.end(), {a, b, c}); }
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    void Draw(SDL_Renderer* r, SDL_Texture* t = nullptr) {
        if (!i.empty()) {
            SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), i.data(),
                               static_cast<int>(i.size()));
        }
        v.clear();
        i.clear();
    }

    void Ellipse(Vec2 c, Vec2 radii, float rotation, SDL_Color colour) {
        int n = Segments(std::max(radii.x, radii.y));
        int centre = Add(c, colour);
        int first = static_cast<int>(v.size());
        for (int k = 0; k < n; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
            Add(c + Turn({std::cos(a) * radii.x, std::sin(a) * radii.y}, rotation), colour);
        }
        for (int k = 0; k < n; ++k) {
            Tri(centre, first + k, first + (k + 1) % n);
        }
    }
    void EllipseBand(Vec2 c, Vec2 outer, float width, float rotation, SDL_Color colour) {
        int n = Segments(std::max(outer.x, outer.y));
        Vec2 inner{std::max(outer.x - width, 0.f), std::max(outer.y - width, 0.f)};
        int first = static_cast<int>(v.size());
        for (int k = 0; k < n; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
            Vec2 d{std::cos(a), std::sin(a)};
            Add(c + Turn({d.x * outer.x, d.y * outer.y}, rotation), colour);
            Add(c + Turn({d.x * inner.x, d.y * inner.y}, rotation), colour);
        }
        for (int k = 0; k < n; ++k) {
            int a = first + 2 * k, b = first + 2 * ((k + 1) % n);
            Quad(a, b, b + 1, a + 1);
        }
    }
    void Box(Vec2 c, Vec2 half, float rotation, SDL_Color colour) {
        int a = Add(c + Turn({-half.x, -half.y}, rotation), colour);
        int b = Add(c + Turn({half.x, -half.y}, rotation), colour);
        int d = Add(c + Turn({half.x, half.y}, rotation), colour);
        int e = Add(c + Turn({-half.x, half.y}, rotation), colour);
        Quad(a, b, d, e);
    }
    void BoxBand(Vec2 c, Vec2 half, float width, float rotation, SDL_Color colour) {
        Vec2 in{std::max(half.x - width, 0.f), std::max(half.y - width, 0.f)};
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        int first = static_cast<int>(v.size());
        for (Vec2 k : corners) {
            Add(c + Turn({k.x * half.x, k.y * half.y}, rotation), colour);
            Add(c + Turn({k.x * in.x, k.y * in.y}, rotation), colour);
        }
        for (int k = 0; k < 4; ++k) {
            int a = first + 2 * k, b = first + 2 * ((k + 1) % 4);
            Quad(a, b, b + 1, a + 1);
        }
    }
};

} // namespace

void SdlFrontEnd::DrawWorld(const engine::WorldDrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const WorldDrawCommand* lens = nullptr;
    for (const WorldDrawCommand& c : list) {
        if (c.kind == Kind::LensDistortion) {
            lens = &c;
        }
    }
    if (lens) {
        if (!sceneTarget_ || sceneTargetW_ != outputW_ || sceneTargetH_ != outputH_) {
            if (sceneTarget_) {
                SDL_DestroyTexture(sceneTarget_);
            }
            sceneTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             outputW_, outputH_);
            sceneTargetW_ = outputW_;
            sceneTargetH_ = outputH_;
        }
        if (sceneTarget_ && SDL_SetRenderTarget(renderer_, sceneTarget_) == 0) {
            // Start from what is on screen (the cleared background).
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
            SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
            SDL_RenderClear(renderer_);
        } else {
            lens = nullptr; // no render targets here: draw undistorted
        }
    }
    CollectCovers(list);
    for (size_t index = 0; index < list.size(); ++index) {
        const WorldDrawCommand& c = list[index];
        if (c.kind != Kind::Vignette && c.kind != Kind::LensDistortion) {
            DrawWorldCommand(c, index);
        }
    }
    if (lens) {
        SDL_SetRenderTarget(renderer_, nullptr);
        DrawLensDistortion(*lens);
    }
    for (const WorldDrawCommand& c : list) {
        if (c.kind == Kind::Vignette) {
            DrawVignette(c);
        }
    }
}

SdlFrontEnd::Texture* SdlFrontEnd::WorldSpriteTexture(const WorldDrawCommand& c, bool* missing) {
    const int width = SpriteRasterWidth(c);
    // Settled rasters are for unturned tiles (the ground, walls): large, steady and drawn at their
    // own size. Everything else is filtered as always.
    const bool tiled = c.tile.x > 0 && c.tile.y > 0;
    const bool settle = tiled && (Upright(c.rotation) || HalfTurn(c.rotation));
    Texture* t = SpriteTexture(c.sprite, width, missing, settle);
    if (t && t->exact) {
        // Unfiltered only where it lands texel for texel (a tile has a pixel of overlap); a tile of
        // another shape than the picture keeps the filtered raster.
        const float sx = (c.tile.x + 1) / static_cast<float>(t->width);
        const float sy = (c.tile.y + 1) / static_cast<float>(t->height);
        if (std::abs(sx - 1) > kExactSlack || std::abs(sy - 1) > kExactSlack) {
            RejectSettled(c.sprite, width);
            t = SpriteTexture(c.sprite, width, missing, false);
        }
    }
    return t;
}

void SdlFrontEnd::CollectCovers(const engine::WorldDrawList& list) {
    covers_.clear();
    // Only pictures of some size are worth the test; small ones rarely hide anything whole.
    const float minArea = static_cast<float>(outputW_) * static_cast<float>(outputH_) / 16.f;
    for (size_t index = 0; index < list.size(); ++index) {
        const WorldDrawCommand& c = list[index];
        if (c.kind != Kind::Sprite || c.sprite.empty() || !(Upright(c.rotation) || HalfTurn(c.rotation)) ||
            c.color.a < 1 || c.size.x * c.size.y < minArea) {
            continue;
        }
        Texture* t = WorldSpriteTexture(c);
        if (!t || !t->opaque) {
            continue;
        }
        // A pixel in from each edge: the picture's filtered border is not trusted to hide.
        covers_.push_back({index, c.center.x - c.size.x * 0.5f + 1, c.center.y - c.size.y * 0.5f + 1,
                           c.center.x + c.size.x * 0.5f - 1, c.center.y + c.size.y * 0.5f - 1});
    }
}

bool SdlFrontEnd::TrimUnderCovers(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY, size_t index) const {
    for (const Cover& k : covers_) {
        if (k.index <= index || src.w <= 0 || src.h <= 0) {
            continue;
        }
        const float x1 = dst.x + dst.w, y1 = dst.y + dst.h;
        if (k.x0 >= x1 || k.x1 <= dst.x || k.y0 >= y1 || k.y1 <= dst.y) {
            continue; // apart
        }
        const bool acrossX = k.x0 <= dst.x && k.x1 >= x1, acrossY = k.y0 <= dst.y && k.y1 >= y1;
        if (acrossX && acrossY) {
            return false; // wholly hidden
        }
        // A cover across the whole width or height cuts one side off, in whole texels: those that
        // straddle its edge stay. Screen sides map to the picture's mirrored ones when flipped.
        const float ux = dst.w / static_cast<float>(src.w), uy = dst.h / static_cast<float>(src.h);
        if (acrossX && (k.y1 >= y1 || k.y0 <= dst.y)) {
            const bool lower = k.y1 >= y1;
            const int keep = lower ? static_cast<int>(std::ceil((k.y0 - dst.y) / uy))
                                   : src.h - static_cast<int>(std::floor((k.y1 - dst.y) / uy));
            const int cut = src.h - std::clamp(keep, 0, src.h);
            if (!lower) {
                dst.y += static_cast<float>(cut) * uy;
            }
            if (lower == flipY) {
                src.y += cut; // the picture's top rows go
            }
            src.h -= cut;
            dst.h = static_cast<float>(src.h) * uy;
        } else if (acrossY && (k.x1 >= x1 || k.x0 <= dst.x)) {
            const bool right = k.x1 >= x1;
            const int keep = right ? static_cast<int>(std::ceil((k.x0 - dst.x) / ux))
                                   : src.w - static_cast<int>(std::floor((k.x1 - dst.x) / ux));
            const int cut = src.w - std::clamp(keep, 0, src.w);
            if (!right) {
                dst.x += static_cast<float>(cut) * ux;
            }
            if (right == flipX) {
                src.x += cut; // the picture's left columns go
            }
            src.w -= cut;
            dst.w = static_cast<float>(src.w) * ux;
        }
    }
    return src.w > 0 && src.h > 0;
}

void SdlFrontEnd::DrawWorldCommand(const WorldDrawCommand& c, size_t index) {
    Mesh mesh;
    Vec2 half = c.size * 0.5f;
    SDL_Color fill = ToSdl(Plus(c.color, c.addColor));
    SDL_Color outline = ToSdl(c.outlineColor);
    switch (c.kind) {
    case Kind::Sprite:
        DrawWorldSprite(c, index);
        return;
    case Kind::Circle:
        if (c.filled) {
            mesh.Ellipse(c.center, half, c.rotation, fill);
        } else {
            mesh.EllipseBand(c.center, half, std::max(c.thickness, 1.f), c.rotation, fill);
        }
        if (c.outlineWidth > 0) {
            mesh.EllipseBand(c.center, half, c.outlineWidth, c.rotation, outline);
        }
        break;
    case Kind::Ring:
        mesh.EllipseBand(c.center, half, std::max(c.thickness, 1.f), c.rotation, fill);
        if (c.outlineWidth > 0) {
            mesh.EllipseBand(c.center, half, c.outlineWidth, c.rotation, outline);
            Vec2 inner{std::max(half.x - c.thickness + c.outlineWidth, 0.f),
                       std::max(half.y - c.thickness + c.outlineWidth, 0.f)};
            mesh.EllipseBand(c.center, inner, c.outlineWidth, c.rotation, outline);
        }
        break;
    case Kind::Rect:
        if (c.filled) {
            mesh.Box(c.center, half, c.rotation, fill);
        } else {
            mesh.BoxBand(c.center, half, std::max(c.thickness, 1.f), c.rotation, fill);
        }
        if (c.outlineWidth > 0) {
            mesh.BoxBand(c.center, half, c.outlineWidth, c.rotation, outline);
        }
        break;
    case Kind::Line: {
        size_t n = c.points.size();
        for (size_t k = 0; k + 1 < n || (c.loop && k < n && n > 2); ++k) {
            size_t j = (k + 1) % n;
            Vec2 a = c.points[k], b = c.points[j];
            Vec2 d = (b - a).Normalized();
            Vec2 nrm{-d.y, d.x};
            SDL_Color ca = ToSdl(c.colors[k]), cb = ToSdl(c.colors[j]);
            int p0 = mesh.Add(a + nrm * (c.widths[k] * 0.5f), ca);
            int p1 = mesh.Add(b + nrm * (c.widths[j] * 0.5f), cb);
            int p2 = mesh.Add(b - nrm * (c.widths[j] * 0.5f), cb);
            int p3 = mesh.Add(a - nrm * (c.widths[k] * 0.5f), ca);
            mesh.Quad(p0, p1, p2, p3);
            if (k > 0 || c.loop) {
                // A round joint hides the gap between two segments.
                float r = c.widths[k] * 0.5f;
                mesh.Ellipse(a, {r, r}, 0, ca);
            }
        }
        break;
    }
    case Kind::Particles:
        DrawParticles(c);
        return;
    case Kind::Text:
        DrawWorldText(c);
        return;
    case Kind::Vignette:
    case Kind::LensDistortion:
        return;
    }
    mesh.Draw(renderer_);
}

void SdlFrontEnd::DrawWorldText(const WorldDrawCommand& c) {
    int size = std::clamp(static_cast<int>(std::lround(c.fontSize)), 1, 512);
    Texture* t = TextTexture({c.text, size, c.bold, 0, 1});
    if (!t) {
        return;
    }
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    SDL_FRect out{std::round(c.center.x - w / 2), std::round(c.center.y - h / 2), w, h};
    if (c.shadowColor.a > 0) {
        // A shadow on four sides reads as an outline and keeps small text legible on any floor.
        float d = std::max(1.f, std::round(static_cast<float>(size) / 14.f));
        SDL_SetTextureColorMod(t->texture, ToByte(c.shadowColor.r), ToByte(c.shadowColor.g),
                               ToByte(c.shadowColor.b));
        SDL_SetTextureAlphaMod(t->texture, ToByte(c.shadowColor.a));
        for (Vec2 o : {Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}}) {
            SDL_FRect s{out.x + o.x, out.y + o.y, w, h};
            SDL_RenderCopyF(renderer_, t->texture, nullptr, &s);
        }
    }
    SDL_SetTextureColorMod(t->texture, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b));
    SDL_SetTextureAlphaMod(t->texture, ToByte(c.color.a));
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &out);
}

void SdlFrontEnd::DrawWorldSprite(const WorldDrawCommand& c, size_t index) {
    Vec2 half = c.size * 0.5f;
    if (c.sprite.empty()) {
        Mesh mesh;
        mesh.Box(c.center, half, c.rotation, ToSdl(Plus(c.color, c.addColor)));
        mesh.Draw(renderer_);
        return;
    }
    bool missing = false;
    bool tiled = c.tile.x > 0 && c.tile.y > 0;
    Texture* t = WorldSpriteTexture(c, &missing);
    if (!t) {
        if (missing) {
            Mesh mesh;
            mesh.Box(c.center, half, c.rotation, ToSdl(kPlaceholder));
            mesh.BoxBand(c.center, half, std::max(2.f, std::min(half.x, half.y) * 0.15f), c.rotation,
                         SDL_Color{40, 0, 40, 255});
            mesh.Draw(renderer_);
        }
        return; // still loading: nothing yet
    }
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // Each piece turns about its own centre: a half turn is the same pixels as both flips, and an
    // unturned piece can be trimmed under covers and, when opaque, copied without blending.
    float angle = c.rotation;
    if (HalfTurn(c.rotation)) {
        angle = 0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    } else if (Upright(c.rotation)) {
        angle = 0;
    }
    SDL_Color tint = ToSdl(c.color);
    SDL_Color add = ToSdl(c.addColor);
    bool flash = c.addColor.r > 0 || c.addColor.g > 0 || c.addColor.b > 0;
    // An opaque picture replaces what is under it: no blending, which a software rasteriser feels.
    const SDL_BlendMode blend =
        t->opaque && tint.a == 255 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // One piece of the picture: the whole of it, or a tile cut at the far edges.
    auto copy = [&](Texture* tex, const SDL_Rect* whole, Vec2 centre, Vec2 size) {
        SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        SDL_Rect part = whole ? *whole : SDL_Rect{0, 0, tex->width, tex->height};
        if (angle == 0 && !covers_.empty()) {
            // SDL's software renderer scales a part of a picture on its own grid, so there a piece is
            // only left out whole; elsewhere it is trimmed to what shows.
            SDL_Rect trimmed = part;
            SDL_FRect shown = dst;
            if (!TrimUnderCovers(trimmed, shown, (flip & SDL_FLIP_HORIZONTAL) != 0,
                                 (flip & SDL_FLIP_VERTICAL) != 0, index)) {
                return;
            }
            if (!softwareRenderer_) {
                part = trimmed;
                dst = shown;
            }
        }
        SDL_SetTextureBlendMode(tex->texture, blend);
        SDL_SetTextureColorMod(tex->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex->texture, tint.a);
        SDL_RenderCopyExF(renderer_, tex->texture, &part, &dst, -angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        if (flash) {
            // The flash: the same shape again, added on top in the flash colour.
            SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_ADD);
            SDL_SetTextureColorMod(tex->texture, add.r, add.g, add.b);
            SDL_RenderCopyExF(renderer_, tex->texture, &part, &dst, -angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
        }
    };
    if (!tiled) {
        copy(t, nullptr, c.center, c.size);
        return;
    }
    // Tiles from the top left corner of the unturned rect; each is turned about the rect's centre.
    float diagonal = c.tile.Length();
    float sw = static_cast<float>(outputW_), sh = static_cast<float>(outputH_);
    for (float y = 0; y < c.size.y; y += c.tile.y) {
        for (float x = 0; x < c.size.x; x += c.tile.x) {
            Vec2 piece{std::min(c.tile.x, c.size.x - x), std::min(c.tile.y, c.size.y - y)};
            Vec2 centre = c.center + Turn(Vec2{x + piece.x * 0.5f, y + piece.y * 0.5f} - half, c.rotation);
            if (centre.x + diagonal < 0 || centre.x - diagonal > sw || centre.y + diagonal < 0 ||
                centre.y - diagonal > sh) {
                continue;
            }
            SDL_Rect src{
                0, 0,
                std::max(1, static_cast<int>(std::lround(static_cast<float>(t->width) * piece.x / c.tile.x))),
                std::max(1,
                         static_cast<int>(std::lround(static_cast<float>(t->height) * piece.y / c.tile.y)))};
            // A pixel of overlap, so rounding never opens a seam between neighbours.
            copy(t, &src, centre, piece + Vec2{1, 1});
        }
    }
}

void SdlFrontEnd::DrawParticles(const WorldDrawCommand& c) {
    Mesh mesh;
    Texture* t = nullptr;
    if (!c.sprite.empty()) {
        float biggest = 0;
        for (const auto& p : c.particles) {
            biggest = std::max(biggest, p.size);
        }
        t = SpriteTexture(c.sprite, static_cast<int>(std::ceil(biggest)));
    }
    for (const engine::ParticleQuad& p : c.particles) {
        SDL_Color colour = ToSdl(p.color);
        float h = p.size * 0.5f;
        if (t) {
            int a = mesh.Add(p.center + Turn({-h, -h}, p.rotation), colour, {0, 0});
            int b = mesh.Add(p.center + Turn({h, -h}, p.rotation), colour, {1, 0});
            int d = mesh.Add(p.center + Turn({h, h}, p.rotation), colour, {1, 1});
            int e = mesh.Add(p.center + Turn({-h, h}, p.rotation), colour, {0, 1});
            mesh.Quad(a, b, d, e);
        } else {
            // Small discs do not need many sides.
            int n = std::clamp(static_cast<int>(h * 0.8f), 6, 16);
            int centre = mesh.Add(p.center, colour);
            int first = centre + 1;
            for (int k = 0; k < n; ++k) {
                float ang = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
                mesh.Add(p.center + Vec2{std::cos(ang) * h, std::sin(ang) * h}, colour);
            }
            for (int k = 0; k < n; ++k) {
                mesh.Tri(centre, first + k, first + (k + 1) % n);
            }
        }
    }
    if (t) {
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->texture, 255);
    }
    mesh.Draw(renderer_, t ? t->texture : nullptr);
}

void SdlFrontEnd::DrawVignette(const WorldDrawCommand& c) {
    // Concentric ellipses through the screen corners; darkness grows from an inner radius (set by the
    // smoothness) to the full intensity at the corners.
    const int rings = 8, sides = 48;
    float w = static_cast<float>(outputW_), h = static_cast<float>(outputH_);
    Vec2 centre{c.overlayCenter.x * w, (1 - c.overlayCenter.y) * h};
    Vec2 radii{w * 0.5f * 1.4143f, h * 0.5f * 1.4143f};
    float inner = 1 - std::clamp(c.smoothness, 0.05f, 1.f) * 0.8f;
    Mesh mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        float r = inner + (1 - inner) * static_cast<float>(ring) / rings;
        float f = static_cast<float>(ring) / rings;
        Color col = c.color;
        col.a = c.intensity * f * f * (3 - 2 * f) * 1.25f;
        for (int k = 0; k < sides; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / sides;
            mesh.Add(centre + Vec2{std::cos(a) * radii.x * r, std::sin(a) * radii.y * r}, ToSdl(col));
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int k = 0; k < sides; ++k) {
            int a = ring * sides + k, b = ring * sides + (k + 1) % sides;
            mesh.Quad(a, b, b + sides, a + sides);
        }
    }
    mesh.Draw(renderer_);
}

void SdlFrontEnd::DrawLensDistortion(const WorldDrawCommand& c) {
    // The world as drawn, through a grid whose texture coordinates bend about the centre: positive
    // intensity magnifies the middle (barrel), negative pinches it.
    const int cells = 24;
    float w = static_cast<float>(outputW_), h = static_cast<float>(outputH_);
    float k = 0.45f * c.intensity;
    Vec2 mid = c.overlayCenter;
    mid.y = 1 - mid.y;
    Mesh mesh;
    SDL_Color white{255, 255, 255, 255};
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            Vec2 uv{static_cast<float>(x) / cells, static_cast<float>(y) / cells};
            Vec2 d = uv - mid;
            float r2 = std::min(2 * d.SqrLength(), 1.f);
            Vec2 src = mid + d * (1 - k * r2);
            src = {engine::math::Clamp01(src.x), engine::math::Clamp01(src.y)};
            mesh.Add({uv.x * w, uv.y * h}, white, src);
        }
    }
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            int a = y * (cells + 1) + x;
            mesh.Quad(a, a + 1, a + cells + 2, a + cells + 1);
        }
    }
    SDL_SetTextureBlendMode(sceneTarget_, SDL_BLENDMODE_NONE);
    mesh.Draw(renderer_, sceneTarget_);
}

} // namespace app
