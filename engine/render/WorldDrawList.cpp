/*
 * Turns the registry's enabled renderers into a sorted list of screen-space draw commands. The
 * main camera's mapping and an index of animators are built once; each renderer then goes to the
 * builder for its type, which fills a command and returns false when there is nothing to show.
 * Kept commands get their sort keys and object name, and are sorted. Screen effects are appended
 * after the sort, so they come last, and they are collected even when there is no main camera.
 */
#include "engine/render/WorldDrawList.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Kind = WorldDrawCommand::Kind;

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The main camera's mapping, computed once per collection.
struct View {
    Vec2 screen;
    float ppu;
    Vec2 center; // of the view, world units
    Vec2 ToScreen(Vec2 world) const {
        // Screen y grows downwards, so the world's y offset is subtracted. On an 800 by 600 screen
        // with ppu 50 and the view centred on (0, 0), world (2, 1) lands on (500, 250).
        return {screen.x * 0.5f + (world.x - center.x) * ppu, screen.y * 0.5f - (world.y - center.y) * ppu};
    }
    // Whether a box of this half-extent around a screen point touches the screen.
    bool Sees(Vec2 c, float half) const {
        return c.x + half >= 0 && c.x - half <= screen.x && c.y + half >= 0 && c.y - half <= screen.y;
    }
};

// Animators by object, so each renderer finds the nearest one above it without touching components.
class AnimatorIndex {
public:
    explicit AnimatorIndex(const std::vector<Animator*>& animators) {
        entries_.reserve(animators.size());
        for (const Animator* a : animators) {
            entries_.emplace_back(&a->gameObject(), a);
        }
        // The binary search in For needs this order. It sorts by object address, which means
        // nothing beyond that.
        std::sort(entries_.begin(), entries_.end());
    }
    const Animator* For(const GameObject* g) const {
        if (entries_.empty()) {
            return nullptr;
        }
        // Starts at the object itself and climbs, so an object without an animator takes the pose
        // of its closest animated ancestor.
        for (; g; g = g->transform().Parent()) {
            // The null animator only fills out the key. When the object has no entry, lower_bound
            // gives a later object's entry or the end, so both must be ruled out before use.
            auto it = std::lower_bound(entries_.begin(), entries_.end(),
                                       std::make_pair(g, static_cast<const Animator*>(nullptr)));
            if (it != entries_.end() && it->first == g) {
                return it->second;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<const GameObject*, const Animator*>> entries_;
};

// The drawn colour is the product of base, material tint and pose tint. The added colour comes
// from the material first; a flash then raises each channel to the larger of the two, so it can't
// dim what the material adds. An added (0.5, 0, 0) with a white flash of 0.3 gives (0.5, 0.3,
// 0.3).
void ApplyLook(WorldDrawCommand& cmd, const Renderer& r, const AnimatorPose* pose, Color base) {
    Color tint = r.material ? r.material->GetColor("_Color") : Color::White();
    cmd.color = Mul(base, tint);
    if (r.material) {
        if (auto add = r.material->FindColor("_AddColor")) {
            cmd.addColor = {add->r, add->g, add->b, 1};
        }
    }
    if (pose) {
        cmd.color = Mul(cmd.color, pose->tint);
        if (pose->flash > 0) {
            Color f = pose->flashColor * pose->flash;
            cmd.addColor = {std::max(cmd.addColor.r, f.r), std::max(cmd.addColor.g, f.g),
                            std::max(cmd.addColor.b, f.b), 1};
        }
    }
}

bool Sprite(const View& v, const SpriteRenderer& s, const AnimatorPose* pose, WorldDrawCommand& cmd) {
    const Transform& t = s.transform();
    Vec3 scale = t.LossyScale();
    Vec2 poseScale = pose ? pose->scale : Vec2{1, 1};
    Vec2 offset = pose ? pose->offset : Vec2{};
    cmd.kind = Kind::Sprite;
    cmd.center = v.ToScreen(t.Position().XY() + offset);
    // A negative size or scale mirrors the picture. The extent drops the sign here, and the flips
    // below pick it up.
    cmd.size = {std::fabs(s.size.x * scale.x * poseScale.x) * v.ppu,
                std::fabs(s.size.y * scale.y * poseScale.y) * v.ppu};
    // Half the diagonal reaches the corners at any rotation, so a turned sprite isn't culled while
    // a corner still shows.
    if (cmd.size.x <= 0 || cmd.size.y <= 0 || !v.Sees(cmd.center, cmd.size.Length() * 0.5f)) {
        return false;
    }
    cmd.rotation = t.WorldRotationZ();
    cmd.sprite = s.sprite;
    if (s.tileSize.x > 0 && s.tileSize.y > 0) {
        // Tiles scale along with the picture, so the number of repeats stays the same: size 4 with
        // tileSize 1 repeats four times at any scale.
        cmd.tile = {s.tileSize.x * std::fabs(scale.x * poseScale.x) * v.ppu,
                    s.tileSize.y * std::fabs(scale.y * poseScale.y) * v.ppu};
    }
    // The inequality works as an exclusive or: flipX on an object already mirrored by a negative
    // scale cancels out.
    cmd.flipX = s.flipX != (scale.x * s.size.x < 0);
    cmd.flipY = s.flipY != (scale.y * s.size.y < 0);
    ApplyLook(cmd, s, pose, s.color);
    return cmd.color.a > 0;
}

bool Shape(const View& v, const ShapeRenderer& s, const AnimatorPose* pose, WorldDrawCommand& cmd) {
    const Transform& t = s.transform();
    Vec3 scale = t.LossyScale();
    Vec2 poseScale = pose ? pose->scale : Vec2{1, 1};
    Vec2 k{std::fabs(scale.x * poseScale.x) * v.ppu, std::fabs(scale.y * poseScale.y) * v.ppu};
    cmd.center = v.ToScreen(t.Position().XY() + (pose ? pose->offset : Vec2{}));
    cmd.rotation = t.WorldRotationZ();
    switch (s.shape) {
    case ShapeRenderer::Shape::Circle:
        cmd.kind = Kind::Circle;
        cmd.size = {2 * s.radius * k.x, 2 * s.radius * k.y};
        break;
    case ShapeRenderer::Shape::Ring:
        cmd.kind = Kind::Ring;
        cmd.size = {2 * s.radius * k.x, 2 * s.radius * k.y};
        break;
    case ShapeRenderer::Shape::Rect:
        cmd.kind = Kind::Rect;
        cmd.size = {std::fabs(s.size.x) * k.x, std::fabs(s.size.y) * k.y};
        break;
    }
    if (cmd.size.x <= 0 || cmd.size.y <= 0 || !v.Sees(cmd.center, cmd.size.Length() * 0.5f)) {
        return false;
    }
    // A ring is drawn by its thickness, so `filled` has no effect on it.
    cmd.filled = s.filled && s.shape != ShapeRenderer::Shape::Ring;
    // Line widths follow the horizontal scale alone, since the command holds one width for the
    // whole shape.
    cmd.thickness = std::max(s.thickness, 0.f) * k.x;
    cmd.outlineWidth = std::max(s.outlineWidth, 0.f) * k.x;
    Color fill = s.color, outline = s.outlineColor;
    if (s.material) {
        fill = s.material->GetColor("_CenterColor", fill);
        outline = s.material->GetColor("_BorderColor", outline);
    }
    ApplyLook(cmd, s, pose, fill);
    // Unlike the fill, the outline takes the pose's tint but not the material's "_Color".
    cmd.outlineColor = Mul(outline, pose ? pose->tint : Color::White());
    // A shape with a clear fill is still kept while its outline would show.
    return cmd.color.a > 0 || (cmd.outlineWidth > 0 && cmd.outlineColor.a > 0);
}

bool Line(const View& v, const LineRenderer& l, WorldDrawCommand& cmd) {
    size_t n = l.points.size();
    if (n < 2) {
        return false;
    }
    cmd.kind = Kind::Line;
    cmd.loop = l.loop;
    std::vector<Vec2> world(n);
    for (size_t i = 0; i < n; ++i) {
        world[i] = l.useWorldSpace ? l.points[i].XY() : l.transform().TransformPoint(l.points[i]).XY();
    }
    // Distance from the first point, so that width and colour change evenly along the length and
    // not per point. Points at distances 0, 1 and 4 get fractions 0, 0.25 and 1.
    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + Vec2::Distance(world[i - 1], world[i]);
    }
    // When all points coincide the length is 0; dividing by 1 instead leaves every fraction at 0.
    float total = along.back() > 0 ? along.back() : 1.f;
    // The box starts inside out, so the first point sets both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    float widest = 0;
    Color tint = l.material ? l.material->GetColor("_Color") : Color::White();
    cmd.points.resize(n);
    cmd.widths.resize(n);
    cmd.colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float f = along[i] / total;
        cmd.points[i] = v.ToScreen(world[i]);
        cmd.widths[i] = std::max(0.f, math::LerpUnclamped(l.startWidth, l.endWidth, f)) * v.ppu;
        cmd.colors[i] = Mul(l.startColor + (l.endColor - l.startColor) * f, tint);
        lo = {std::min(lo.x, cmd.points[i].x), std::min(lo.y, cmd.points[i].y)};
        hi = {std::max(hi.x, cmd.points[i].x), std::max(hi.y, cmd.points[i].y)};
        widest = std::max(widest, cmd.widths[i]);
    }
    cmd.center = (lo + hi) * 0.5f;
    cmd.size = hi - lo;
    // The test uses the box around all points, so a line that crosses the screen with both ends
    // outside is kept. Half the greatest width is added because the stroke reaches beyond its
    // points.
    float half = widest * 0.5f;
    return hi.x + half >= 0 && lo.x - half <= v.screen.x && hi.y + half >= 0 && lo.y - half <= v.screen.y;
}

// One command carries all visible particles of a system, so they sort as a unit against other
// renderers. Positions are already in world units, so the emitter's transform isn't applied.
bool Particles(const View& v, const ParticleSystem& ps, WorldDrawCommand& cmd) {
    if (ps.Particles().empty()) {
        return false;
    }
    cmd.kind = Kind::Particles;
    cmd.sprite = ps.sprite;
    Color tint = ps.material ? ps.material->GetColor("_Color") : Color::White();
    cmd.particles.reserve(ps.Particles().size());
    for (const Particle& p : ps.Particles()) {
        ParticleQuad q;
        q.center = v.ToScreen(p.position);
        q.size = ps.SizeOf(p) * v.ppu;
        q.rotation = p.rotation;
        q.color = Mul(ps.ColorOf(p), tint);
        // 0.71 of the side is just over half a square's diagonal (about 0.707), enough for any
        // rotation.
        if (q.size > 0 && q.color.a > 0 && v.Sees(q.center, q.size * 0.71f)) {
            cmd.particles.push_back(q);
        }
    }
    return !cmd.particles.empty();
}

bool Label(const View& v, const TextRenderer& t, WorldDrawCommand& cmd) {
    if (t.text.empty()) {
        return false;
    }
    const Transform& tr = t.transform();
    cmd.kind = Kind::Text;
    cmd.center = v.ToScreen(tr.Position().XY());
    cmd.fontSize = t.fontSize * std::fabs(tr.LossyScale().y) * v.ppu;
    // A rough box for the cull: half an em per character.
    float half = cmd.fontSize * (0.3f * static_cast<float>(t.text.size()) + 0.5f);
    // Ten characters at font size 20 give a half-extent of 20 * 3.5 = 70 pixels. Text smaller than
    // one pixel is dropped as well.
    if (cmd.fontSize < 1 || !v.Sees(cmd.center, half)) {
        return false;
    }
    cmd.text = t.text;
    cmd.bold = t.bold;
    cmd.shadowColor = t.shadowColor;
    // No pose is passed, so animators don't tint or flash labels.
    ApplyLook(cmd, t, nullptr, t.color);
    // Has to follow ApplyLook, which sets the final text colour. The shadow then fades with the
    // text: alpha 0.75 under text at 0.5 becomes 0.375.
    cmd.shadowColor.a *= cmd.color.a;
    return cmd.color.a > 0;
}

void Overlays(RenderWorld& world, WorldDrawList& out) {
    for (const PostProcessVolume* vol : world.Volumes()) {
        float weight = math::Clamp01(vol->weight);
        for (const auto& e : vol->Profile()) {
            if (!e->active || weight <= 0) {
                continue;
            }
            WorldDrawCommand cmd;
            cmd.object = vol->gameObject().Name();
            cmd.overlayCenter = e->center;
            if (e->Name() == PostProcessEffect::kVignette) {
                cmd.kind = Kind::Vignette;
                cmd.intensity = math::Clamp01(e->intensity) * weight;
                cmd.color = e->color;
                cmd.smoothness = math::Clamp01(e->smoothness);
            } else if (e->Name() == PostProcessEffect::kLensDistortion) {
                cmd.kind = Kind::LensDistortion;
                cmd.intensity = math::Clamp(e->intensity, -1.f, 1.f) * weight;
            } else {
                continue;
            }
            // Compared with zero and not tested for being above it, because lens distortion may be
            // negative.
            if (cmd.intensity != 0) {
                out.push_back(std::move(cmd));
            }
        }
    }
}

} // namespace

WorldDrawList CollectWorldDrawList(Engine& engine) {
    WorldDrawList out;
    RenderWorld* world = RenderWorld::Find(engine);
    if (!world) {
        return out;
    }
    if (const Camera* cam = world->MainCamera()) {
        View view{cam->ScreenSize(), cam->PixelsPerUnit(), cam->ViewCenter()};
        AnimatorIndex animators(world->Animators());
        out.reserve(world->Renderers().size());
        for (const Renderer* r : world->Renderers()) {
            const Animator* anim = animators.For(&r->gameObject());
            const AnimatorPose* pose = anim ? &anim->Pose() : nullptr;
            WorldDrawCommand cmd;
            bool keep = false;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(r)) {
                keep = Sprite(view, *s, pose, cmd);
            } else if (auto* sh = dynamic_cast<const ShapeRenderer*>(r)) {
                keep = Shape(view, *sh, pose, cmd);
            } else if (auto* l = dynamic_cast<const LineRenderer*>(r)) {
                keep = Line(view, *l, cmd);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(r)) {
                keep = Particles(view, *ps, cmd);
            } else if (auto* t = dynamic_cast<const TextRenderer*>(r)) {
                keep = Label(view, *t, cmd);
            }
            if (!keep) {
                continue;
            }
            cmd.sortingLayer = r->sortingLayer;
            cmd.sortingOrder = r->sortingOrder;
            cmd.sequence = r->Sequence();
            cmd.object = r->gameObject().Name();
            out.push_back(std::move(cmd));
        }
        std::sort(out.begin(), out.end(), [](const WorldDrawCommand& a, const WorldDrawCommand& b) {
            if (a.sortingLayer != b.sortingLayer) {
                return a.sortingLayer < b.sortingLayer;
            }
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder < b.sortingOrder;
            }
            // Sequence numbers differ between renderers of one registry, so ties are settled the
            // same way each frame, even though std::sort isn't stable and removals reorder the
            // registry's list.
            return a.sequence < b.sequence;
        });
    }
    Overlays(*world, out);
    return out;
}

} // namespace engine
