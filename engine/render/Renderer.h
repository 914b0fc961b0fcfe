#pragma once
// Base of what is drawn in the world. The draw list sorts by sorting layer, then order in the layer,
// then the order in which renderers woke up; it reads only enabled renderers of active objects, from
// the engine's render registry.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"

#include <cstdint>

namespace engine {

// Layers the game draws in, lowest first. Any int works; these name the usual ones.
namespace SortingLayer {
constexpr int Floor = -100;
constexpr int Ground = -50; // shadows, rings, safe area
constexpr int Default = 0;
constexpr int Pawns = 50;
constexpr int Effects = 100;
constexpr int Overhead = 150; // health bars, emoji
} // namespace SortingLayer

class Renderer : public Component {
public:
    int sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    // Shared: several renderers may hold the same one. "_Color" tints, "_AddColor" adds.
    MaterialPtr material;
    // This renderer's own copy of its material, made on first use (and again after `material` is
    // replaced), so a blink or tint set through it stays on this renderer.
    Material& InstanceMaterial();

    // Creation order among renderers, for stable ties.
    uint64_t Sequence() const { return sequence_; }

protected:
    // Overrides must call these: they keep the registry.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    uint64_t sequence_ = 0;
    size_t slot_ = SIZE_MAX; // index in the registry while enabled
    MaterialPtr instance_;
};

} // namespace engine
