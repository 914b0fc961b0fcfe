// A small arena drawn by the SDL front end: SVG sprites at their size on screen, shapes, an aim line,
// particles and the damage vignette, saved as a PNG. Runs offscreen, so it needs no display.

#include "app/SdlFrontEnd.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace engine;

// The build may compile with relative source paths (a compiler cache does), so not __FILE__.
const fs::path kData = fs::path(ORB_SOURCE_DIR) / "tests" / "app" / "data";

// Fixture that draws one engine's scene through a front end and keeps the latest picture. The
// camera exists from construction, but a test calls Open before front or Frame, because the front
// end is only made there. BuildArena just fills the engine, so nothing shows until Frame draws it.
// Frame refreshes pixels, width and height, which At reads, so a change to the scene becomes
// visible to At only after another Frame.
class WorldScreenshotTest : public testing::Test {
protected:
    WorldScreenshotTest() {
        GameObject* g = eng.CreateObject("Main Camera");
        g->tag = Camera::kMainTag;
        cam = g->AddComponent<Camera>();
        cam->fieldOfView = 40;
        cam->distance = 30;
    }
    // Offscreen needs no display; a window needs one (xvfb-run).
    void Open(bool offscreen = true) {
        app::SdlFrontEndConfig c;
        c.offscreen = offscreen;
        holder = std::make_unique<app::SdlFrontEnd>(c);
        // "art/..." is the game's art in the content folder, "test/<name>" a picture of this test.
        holder->resolveSprite = [content = eng.contentDir()](const std::string& address) {
            // Finding the prefix at position 0 tests how the address starts. "test/broken.svg"
            // becomes broken.svg in the test data folder, while "art/pickups/Heal.svg" keeps its
            // whole path under the content folder.
            fs::path file =
                address.rfind("test/", 0) == 0 ? kData / fs::path(address).filename() : content / address;
            // A path without a regular file gives the default SpriteFile, which ends in the
            // "Sprite has no picture" warning. A file that exists is Ready even when its content
            // is bad, so that failure shows later, at loading, as an error.
            if (!fs::is_regular_file(file)) {
                return app::SpriteFile{};
            }
            return app::SpriteFile{app::SpriteFile::State::Ready, file};
        };
    }
    app::SdlFrontEnd& front() { return *holder; }
    SpriteRenderer* Sprite(const std::string& name, const std::string& address, Vec2 at, Vec2 size,
                           int layer) {
        GameObject* g = eng.CreateObject(name);
        g->transform().SetPosition(Vec3{at});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = address;
        s->size = size;
        s->sortingLayer = layer;
        return s;
    }
    ShapeRenderer* Shape(const std::string& name, ShapeRenderer::Shape shape, Vec2 at, float radius, Color c,
                         int layer) {
        GameObject* g = eng.CreateObject(name);
        g->transform().SetPosition(Vec3{at});
        auto* s = g->AddComponent<ShapeRenderer>();
        s->shape = shape;
        s->radius = radius;
        s->color = c;
        s->sortingLayer = layer;
        return s;
    }
    // The forest arena: tiled floor inside tiled walls, obstacles, orbs and pickups, three fighters
    // with team rings, the safe area, an aim line and a burst of sparks.
    void BuildArena() {
        const std::string arena = "art/arenas/Arena_Forest/";
        SpriteRenderer* floor = Sprite("Floor", arena + "floor.svg", {0, 0}, {12, 21}, SortingLayer::Floor);
        // With tiles of 4 by 4, the 12 by 21 floor repeats its picture 3 times across and 5.25
        // times up.
        floor->tileSize = {4, 4};
        const struct {
            Vec2 at, size;
        } walls[] = {
            {{0, 10.5f}, {12.5f, 1}}, {{0, -10.5f}, {12.5f, 1}}, {{-6, 0}, {1, 21}}, {{6, 0}, {1, 21}}};
        // The index becomes part of the name, so the order of the table matters: Wall2 is the left
        // wall at x = -6, which the arena test looks up by name and samples at (-6, 3).
        for (int i = 0; i < 4; ++i) {
            SpriteRenderer* w = Sprite("Wall" + std::to_string(i), arena + "wall.svg", walls[i].at,
                                       walls[i].size, SortingLayer::Floor + 1);
            w->tileSize = {1, 1};
        }
        // The radius of 8.5 exceeds the 6 units to the side walls, so the ring crosses them at
        // about y = 6 and y = -6, and only its upper and lower arcs lie on the floor.
        ShapeRenderer* safe = Shape("SafeArea", ShapeRenderer::Shape::Ring, {0, 0}, 8.5f,
                                    {0.55f, 0.9f, 1, 0.55f}, SortingLayer::Ground);
        safe->thickness = 0.18f;
        const struct {
            const char* picture;
            Vec2 at;
            float size;
        } obstacles[] = {{"rock_1", {-3.5f, 5}, 2.2f}, {"tree_1", {3.6f, 3.2f}, 2.8f},
                         {"bush", {-2.6f, -4.5f}, 2},  {"crate", {3.8f, -6.5f}, 1.6f},
                         {"log", {-3.2f, 8}, 2.2f},    {"stump", {2, 7.6f}, 1.6f}};
        int i = 0;
        for (const auto& o : obstacles) {
            // Names follow the table order. Obstacle1 is the tree at (3.6, 3.2), and the arena
            // test samples that very point, so a new entry goes at the end.
            Sprite("Obstacle" + std::to_string(i++), arena + o.picture + ".svg", o.at, {o.size, o.size}, 0);
        }
        // Missing and Broken cover the two ways a picture can fail: no file at all, and a file
        // that does not parse. Both stand clear of the other objects, because the tests expect
        // pure magenta at their centres.
        Sprite("Missing", "art/no-such-picture.svg", {-4.5f, -8.5f}, {1.2f, 1.2f}, 0);
        Sprite("Broken", "test/broken.svg", {4.5f, 9}, {1.2f, 1.2f}, 0);
        const char* orbs[] = {"orb_small", "orb_medium", "orb_large"};
        for (int k = 0; k < 18; ++k) {
            // Turning 2.4 radians per step spreads the orbs around the centre instead of lining
            // them up, while the radius cycles from 2.2 to 6.7. The height is stretched by 1.4
            // below to suit the tall arena. Size and picture both follow k % 3, so small, medium
            // and large orbs measure 0.45, 0.6 and 0.75.
            float a = static_cast<float>(k) * 2.4f, r = 2.2f + static_cast<float>(k % 6) * 0.9f;
            float size = 0.45f + 0.15f * static_cast<float>(k % 3);
            Sprite("Orb" + std::to_string(k), std::string("art/pickups/") + orbs[k % 3] + ".svg",
                   {std::cos(a) * r, std::sin(a) * r * 1.4f}, {size, size}, SortingLayer::Ground + 1);
        }
        Sprite("Heal", "art/pickups/Heal.svg", {-1.5f, -7}, {0.9f, 0.9f}, SortingLayer::Ground + 1);
        Sprite("Mine", "art/pickups/mine_armed.svg", {1.5f, -7.5f}, {0.9f, 0.9f}, SortingLayer::Ground + 1);
        const struct {
            const char* form;
            Vec2 at;
            Color team;
            float heading, scale;
        } pawns[] = {{"WOLF_1", {0, -1}, {0.3f, 0.9f, 1, 1}, 60, 1},
                     {"BEAR_3", {-2.5f, 2.5f}, {1, 0.3f, 0.3f, 1}, -40, 0.9f},
                     {"SHARK_5", {2.8f, -2.2f}, {1, 0.3f, 0.3f, 1}, 160, 1.2f}};
        int n = 0;
        for (const auto& p : pawns) {
            std::string name = "Pawn" + std::to_string(n++);
            // The ring is an object of its own and does not inherit the body's scale, so its
            // radius is multiplied here. For the scale of 1.2 it is 1.26, against a body
            // half-width of 1.32.
            ShapeRenderer* ring = Shape(name + "Ring", ShapeRenderer::Shape::Ring, p.at, 1.05f * p.scale,
                                        p.team, SortingLayer::Ground + 2);
            ring->thickness = 0.14f;
            SpriteRenderer* body = Sprite(name, std::string("art/forms/") + p.form + ".svg", p.at,
                                          {2.2f, 2.2f}, SortingLayer::Pawns);
            body->gameObject().transform().SetLocalScale({p.scale, p.scale, 1});
            body->gameObject().transform().SetLocalEulerAngles({0, 0, p.heading});
            // n was already raised when the name was built, so it is 1 during the first pass:
            // Pawn0 is the one that moves.
            body->gameObject().AddComponent<Animator>()->SetBool("bMoving", n == 1);
        }
        auto* aim = eng.CreateObject("AimLine")->AddComponent<LineRenderer>();
        // The line runs from Pawn0 to the centre of Pawn2, getting thinner and fainter on the way.
        // The sparks below start at the same end point, where the arena test counts their pixels.
        aim->SetPositions({{0, -1, 0}, {2.8f, -2.2f, 0}});
        aim->startWidth = 0.16f;
        aim->endWidth = 0.04f;
        aim->startColor = {1, 1, 1, 0.9f};
        aim->endColor = {1, 1, 1, 0.1f};
        aim->sortingLayer = SortingLayer::Ground + 3;

        GameObject* sparks = eng.CreateObject("Sparks");
        sparks->transform().SetPosition({2.8f, -2.2f, 0});
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->sortingLayer = SortingLayer::Effects;
        ps->bursts = {{0, 40}};
        ps->rateOverTime = 20;
        ps->startSpeed = {3, 7};
        ps->startLifetime = {0.4f, 0.9f};
        ps->startSize = {0.12f, 0.3f};
        ps->startColor = {1, 0.9f, 0.3f, 1};
        ps->startColorAlt = {1, 0.4f, 0.1f, 1};
    }
    // Each call adds another volume to the scene. The returned reference points to the effect held
    // by that volume.
    PostProcessEffect& Vignette() {
        auto* volume = eng.CreateObject("PostProcessing")->AddComponent<PostProcessVolume>();
        PostProcessEffect& v = volume->AddEffect(PostProcessEffect::kVignette);
        v.active = true;
        v.intensity = 0.45f;
        v.color = {0.6f, 0, 0, 1};
        return v;
    }
    // Runs one whole turn of the game loop with a fixed step of 1/60 second, then reads the
    // picture back. A failed ASSERT leaves only this helper, not the calling test, and the pixels
    // may then still be those of an earlier frame.
    void Frame(const fs::path& shot = {}) {
        InputFrame input;
        ASSERT_TRUE(front().Poll(eng, input));
        eng.Tick(1.f / 60.f);
        ASSERT_TRUE(front().Present(eng, shot));
        ASSERT_TRUE(front().ReadPixels(pixels, width, height));
    }
    // Rounds to the nearest pixel and indexes row by row. The point must lie inside the last
    // picture read, as the index is not checked. Red is in bits 16 to 23, green in 8 to 15 and
    // blue in 0 to 7.
    uint32_t At(Vec2 p) const {
        return pixels[static_cast<size_t>(std::lround(p.y)) * static_cast<size_t>(width) +
                      static_cast<size_t>(std::lround(p.x))];
    }
    Vec2 ScreenOf(Vec2 world) const {
        Vec3 s = cam->WorldToScreenPoint(Vec3{world});
        return {s.x, s.y};
    }

    Orb::test::TempDir tmp{"orb-world-shot"};
    // Members are destroyed in reverse order, so declaring the engine before the front end keeps
    // it alive until the front end is gone.
    Engine eng{EngineConfig{}};
    std::unique_ptr<app::SdlFrontEnd> holder;
    Camera* cam = nullptr;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(WorldScreenshotTest, ArenaWithSpritesShapesParticlesAndVignette) {
    Open();
    ASSERT_TRUE(front().Ok()) << front().Error();
    BuildArena();
    // The capture has to start before the first frame, since each message is logged once, when its
    // picture is first needed.
    LogCapture log;
    Frame();
    Frame();
    // What the list says is what the pixels show.
    const WorldDrawList& list = front().LastWorldList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().object, "Floor");

    EXPECT_EQ(At(ScreenOf({-4.5f, -8.5f})) & 0xffffff, 0xff00ffu) << "a missing picture is a magenta box";
    EXPECT_EQ(At(ScreenOf({4.5f, 9})) & 0xffffff, 0xff00ffu) << "so is one that does not parse";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sprite has no picture"), 1u) << "said once over two frames";
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprite could not be loaded"), 1u);

    // Each picture shows where the list puts it: hiding it changes those pixels.
    auto shows = [this](const std::string& name, Vec2 world) {
        // The name is looked up in the draw list first, so an object that exists but was not drawn
        // gives false. Otherwise it is hidden for one frame and the pixel compared, then shown
        // again and redrawn so later checks see the full scene.
        GameObject* g = nullptr;
        for (const auto& c : front().LastWorldList()) {
            if (c.object == name) {
                g = eng.Find(name);
            }
        }
        if (!g) {
            return false;
        }
        uint32_t with = At(ScreenOf(world));
        g->SetActive(false);
        Frame();
        uint32_t without = At(ScreenOf(world));
        g->SetActive(true);
        Frame();
        return with != without;
    };
    EXPECT_TRUE(shows("Pawn0", {0, -1}));
    EXPECT_TRUE(shows("Obstacle1", {3.6f, 3.2f}));
    // For k = 0 the angle is 0 and the radius 2.2, which puts Orb0 at (2.2, 0).
    EXPECT_TRUE(shows("Orb0", {2.2f, 0}));
    EXPECT_TRUE(shows("Wall2", {-6, 3}));

    int sparks = 0;
    Vec2 at = ScreenOf({2.8f, -2.2f});
    for (int y = -60; y <= 60; ++y) {
        for (int x = -60; x <= 60; ++x) {
            uint32_t p = At(at + Vec2{static_cast<float>(x), static_cast<float>(y)});
            // The main spark colour is about (255, 230, 77) and passes. The alternative, about
            // (255, 102, 26), has too little green and is not counted.
            sparks += ((p >> 16) & 0xff) > 230 && ((p >> 8) & 0xff) > 120 && (p & 0xff) < 110 ? 1 : 0;
        }
    }
    EXPECT_GT(sparks, 50) << "sparks around the hit pawn";

    // Both samples come from the last frame drawn by the checks above, with every object visible
    // and no vignette yet.
    const uint32_t cornerBefore = At({12, 12}), middleBefore = At({270, 300});
    Vignette();
    for (int i = 0; i < 8; ++i) {
        Frame(); // let the sparks fly out
    }
    const fs::path shot = tmp.path() / "arena.png";
    Frame(shot);
    EXPECT_TRUE(fs::exists(shot));
    // Blue must fall below three quarters, for example from 100 to under 75, while red must rise.
    // Plain darkening would lower both, so the pair proves a blend towards the vignette's colour.
    EXPECT_LT(At({12, 12}) & 0xff, (cornerBefore & 0xff) * 3 / 4)
        << "the corners take the vignette's dark red";
    EXPECT_GT((At({12, 12}) >> 16) & 0xff, (cornerBefore >> 16) & 0xff);
    EXPECT_EQ(At({270, 300}), middleBefore) << "the middle stays clear";
    EXPECT_EQ(front().LastWorldList().back().kind, WorldDrawCommand::Kind::Vignette);
    if (const char* keep = std::getenv("ORB_KEEP_SCREENSHOT")) {
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    }
}

TEST_F(WorldScreenshotTest, LensDistortionBendsThePicture) {
    Open();
    ASSERT_TRUE(front().Ok()) << front().Error();
    BuildArena();
    Frame();
    // A copy is needed because the next Frame overwrites pixels.
    std::vector<uint32_t> straight = pixels;
    auto* volume = eng.CreateObject("PostProcessing")->AddComponent<PostProcessVolume>();
    PostProcessEffect& lens = volume->AddEffect(PostProcessEffect::kLensDistortion);
    lens.active = true;
    lens.intensity = 0.6f;
    Frame();
    size_t differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        differ += pixels[i] != straight[i] ? 1 : 0;
    }
    // The sparks also move between the two frames, so a few differing pixels would prove nothing;
    // a tenth of the picture must change.
    EXPECT_GT(differ, pixels.size() / 10);
    EXPECT_EQ(
        pixels[static_cast<size_t>(height / 2) * static_cast<size_t>(width) + static_cast<size_t>(width / 2)],
        straight[static_cast<size_t>(height / 2) * static_cast<size_t>(width) +
                 static_cast<size_t>(width / 2)])
        << "the centre stays put";
}

TEST_F(WorldScreenshotTest, UnderADisplayTheWindowShowsTheSameArena) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display (run under xvfb-run to cover the window)";
    }
#if defined(__SANITIZE_ADDRESS__)
    // The X11 and GL libraries SDL loads at run time leave allocations a leak checker cannot
    // attribute; the drawing code itself is leak-checked by the offscreen tests.
    __lsan_disable();
#endif
    Open(false);
    ASSERT_TRUE(front().Ok()) << front().Error();
    BuildArena();
    Frame();
    const fs::path shot = tmp.path() / "window.png";
    Frame(shot);
    EXPECT_TRUE(fs::exists(shot));
    // The suffix keeps this picture from overwriting the arena test's copy when both run with the
    // same setting.
    if (const char* keep = std::getenv("ORB_KEEP_SCREENSHOT")) {
        fs::copy_file(shot, std::string(keep) + ".window.png", fs::copy_options::overwrite_existing);
    }
    // The camera maps onto the window's drawable pixels, whatever their density.
    EXPECT_EQ(At(ScreenOf({-4.5f, -8.5f})) & 0xffffff, 0xff00ffu);
    EXPECT_EQ(front().LastWorldList().front().object, "Floor");
    // The front end is torn down while leak tracking is still off, so allocations made during its
    // shutdown are ignored too.
    holder.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace
