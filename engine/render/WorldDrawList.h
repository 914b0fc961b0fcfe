#pragma once
// What the front end draws for the world, under the UI: every enabled renderer seen by the main
// camera, in screen pixels (origin top left, y down), sorted by sorting layer, then order in the
// layer, then creation order; anything wholly outside the view is left out. Post-processing
// overlays of enabled volumes come last. Tests read exactly what is drawn.

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct ParticleQuad {
    Vec2 center; // pixels
    float size = 0;
    float rotation = 0; // degrees, counter-clockwise
    Color color;
};

struct WorldDrawCommand {
    enum class Kind { Sprite, Circle, Ring, Rect, Line, Particles, Text, Vignette, LensDistortion };
    Kind kind = Kind::Sprite;
    int sortingLayer = 0;
    int sortingOrder = 0;
    uint64_t sequence = 0;
    std::string object; // the renderer's object name (tests, debugging)

    Vec2 center;        // sprite, shapes
    Vec2 size;          // sprite and rect: width, height; circle and ring: both diameters
    float rotation = 0; // degrees, counter-clockwise on screen
    Color color = Color::White();
    Color addColor = Color::Clear(); // rgb added on top (hit flash, "_AddColor")

    // Sprite (an empty address is a plain quad); particles use it too (empty: discs)
    std::string sprite;
    bool flipX = false, flipY = false;
    Vec2 tile; // pixels; zero: the picture is stretched over size once

    // Shapes
    bool filled = true;
    float thickness = 0; // ring width, or the line width of an unfilled circle or rect
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    // Line: one width and colour per point
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    bool loop = false;

    // Particles
    std::vector<ParticleQuad> particles;

    // Text: centred on center, fontSize in pixels; shadowColor's alpha 0 draws no shadow
    std::string text;
    float fontSize = 0;
    bool bold = false;
    Color shadowColor = Color::Clear();

    // Overlays
    float intensity = 0;
    float smoothness = 0;
    Vec2 overlayCenter{0.5f, 0.5f}; // viewport
};

using WorldDrawList = std::vector<WorldDrawCommand>;

WorldDrawList CollectWorldDrawList(Engine& engine);

} // namespace engine
