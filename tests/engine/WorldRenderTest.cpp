// The camera, the world draw list and the visual components the game sets.

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Kind = WorldDrawCommand::Kind;

class WorldRenderTest : public testing::Test {
protected:
    WorldRenderTest() {
        eng.input().screenSize = {1080, 1920};
        GameObject* g = eng.CreateObject("Main Camera");
        // The tag is what makes this the main camera. Without a main camera the world draw list
        // stays empty.
        g->tag = Camera::kMainTag;
        cam = g->AddComponent<Camera>();
        cam->fieldOfView = 40;
        cam->distance = 30;
    }
    // The object's name is also what its draw command reports, so tests can find a sprite's
    // command by the name given here.
    SpriteRenderer* Sprite(const std::string& name, Vec2 at, int layer = 0, int order = 0) {
        GameObject* g = eng.CreateObject(name);
        g->transform().SetPosition(Vec3{at});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = "art/" + name + ".svg";
        s->sortingLayer = layer;
        s->sortingOrder = order;
        return s;
    }
    // Names come out in draw order, the first being furthest back.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const auto& c : CollectWorldDrawList(eng)) {
            names.push_back(c.object);
        }
        return names;
    }
    // The result points into the given list and is valid only while that list exists. It is null
    // when no command has that name.
    const WorldDrawCommand* Command(const WorldDrawList& list, const std::string& name) {
        for (const auto& c : list) {
            if (c.object == name) {
                return &c;
            }
        }
        return nullptr;
    }

    Engine eng{EngineConfig{}};
    // Points at a component held by the camera's object in the engine; the fixture doesn't delete
    // it.
    Camera* cam = nullptr;
};

TEST_F(WorldRenderTest, CameraConvertsBothWaysAndDerivesItsSizeFromTheFieldOfView) {
    // Moved away from the origin, so a conversion that ignored the camera's position would fail.
    cam->transform().SetPosition({2, 3, 0});
    const float half = 30 * std::tan(20.f * 3.14159265f / 180.f);
    EXPECT_NEAR(cam->OrthographicSize(), half, 1e-4f);
    // The field of view sets the vertical half size, and the width follows from the screen's
    // shape: 10.92 * 1080 / 1920 is about 6.14.
    const float halfW = half * 1080.f / 1920.f;
    // World y points up and screen y down, so the view's top right corner is pixel 1080, 0 but
    // viewport 1, 1. Three half widths to the left gives viewport 0.5 - 1.5 = -1, which is pixel
    // -1080.
    struct Case {
        Vec3 world;
        Vec2 screen;
        Vec2 viewport;
    } cases[] = {
        {{2, 3, 0}, {540, 960}, {0.5f, 0.5f}},
        {{2 + halfW, 3 + half, 0}, {1080, 0}, {1, 1}},
        {{2 - halfW, 3 - half, 0}, {0, 1920}, {0, 0}},
        {{2 + halfW / 2, 3 - half / 2, 0}, {810, 1440}, {0.75f, 0.25f}},
        {{2 - 3 * halfW, 3, 0}, {-1080, 960}, {-1, 0.5f}}, // off screen still converts
        {{2, 3, 4}, {540, 960}, {0.5f, 0.5f}},             // depth does not move an orthographic point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        // The depth has to be carried along in z, because ScreenToWorldPoint gets the world z back
        // from it.
        EXPECT_NEAR(s.z, 30 + c.world.z, 1e-4f) << "z is the depth in front of the eye";
        Vec3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
        Vec3 fromViewport = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(fromViewport.x, c.world.x, 1e-3f);
        EXPECT_NEAR(fromViewport.y, c.world.y, 1e-3f);
    }
    // The half width grows to about 14.2 units, so the point that was on the right edge at 1080
    // moves in to about 774.
    cam->fieldOfView = 80; // wider view: the same point moves toward the centre
    EXPECT_LT(cam->WorldToScreenPoint({2 + halfW, 3, 0}).x, 1080 * 0.8f);
}

TEST_F(WorldRenderTest, MainCameraComesFromTheRegistryByTag) {
    EXPECT_EQ(Camera::Main(eng), cam);
    GameObject* other = eng.CreateObject("Minimap");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(eng), cam) << "an untagged camera is not the main one";
    // A disabled camera no longer counts, and since the other one is still untagged there is no
    // main camera at all.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(eng), nullptr);
    // The tag is changed on an object that already exists, and the next lookup must see it.
    other->tag = Camera::kMainTag;
    EXPECT_EQ(Camera::Main(eng), other->GetComponent<Camera>());
    GameObject::DestroyImmediate(other);
    EXPECT_EQ(Camera::Main(eng), nullptr);
    EXPECT_TRUE(CollectWorldDrawList(eng).empty());
}

TEST_F(WorldRenderTest, DrawOrderIsLayerThenOrderThenCreation) {
    // The creation order differs from the draw order on purpose. Layers come first: the floor's
    // order of 5 stays below Ground's 0, and the effect's -10 is still drawn above the pawn.
    Sprite("pawn", {0, 0}, SortingLayer::Pawns, 0);
    Sprite("floor", {0, 0}, SortingLayer::Floor, 5);
    Sprite("ringB", {0, 0}, SortingLayer::Ground, 1);
    Sprite("ringA", {0, 0}, SortingLayer::Ground, 0);
    // Shares its layer and order with ringB and tie2, so only the order of creation separates the
    // three.
    SpriteRenderer* tieFirst = Sprite("tie1", {0, 0}, SortingLayer::Ground, 1);
    Sprite("tie2", {0, 0}, SortingLayer::Ground, 1);
    Sprite("fx", {0, 0}, SortingLayer::Effects, -10);
    // Leaving and coming back keeps its place among equals.
    tieFirst->SetEnabled(false);
    tieFirst->SetEnabled(true);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"floor", "ringA", "ringB", "tie1", "tie2", "pawn", "fx"}));
}

TEST_F(WorldRenderTest, OnlyVisibleEnabledRenderersAreDrawnAndTheViewCulls) {
    const float half = cam->OrthographicSize(), halfW = half * cam->Aspect();
    Sprite("centre", {0, 0});
    Sprite("edge", {halfW + 0.4f, 0});    // half of it pokes in
    Sprite("outside", {halfW + 0.8f, 0}); // wholly beyond the right edge
    Sprite("above", {0, half + 5});
    // This sprite and the next two lie in full view, so they can be missing only because of a
    // disabled component, an inactive object or a destroyed one.
    Sprite("off", {0, 0})->SetEnabled(false);
    Sprite("hidden", {0, 0})->gameObject().SetActive(false);
    GameObject::Destroy(&Sprite("gone", {0, 0})->gameObject());
    // Destroy is deferred, so the object needs a tick to be gone.
    eng.Tick(1 / 60.f);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"centre", "edge"}));
    // Centres the view on the sprite above. The origin is now 5 units below the lower edge, so the
    // two sprites drawn before drop out.
    cam->transform().SetPosition({0, half + 5, 0});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"above"})) << "culling follows the camera";
}

TEST_F(WorldRenderTest, SpriteCommandCarriesPlacementFlipTintAndMaterial) {
    SpriteRenderer* s = Sprite("orb", {1, 2});
    s->size = {2, 1};
    s->color = {1, 0.5f, 1, 1};
    // The size of the scale multiplies the sprite's size, 2 * 1.5 = 3 units, and its sign becomes
    // flipX, so the command's size stays positive.
    s->gameObject().transform().SetLocalScale({-1.5f, 1, 1});
    s->gameObject().transform().SetLocalEulerAngles({0, 0, 30});
    auto shared = std::make_shared<Material>("Shared");
    // The material colour multiplies the sprite's own: {1, 0.5, 1, 1} times {0.5, 1, 1, 0.5} gives
    // {0.5, 0.5, 1, 0.5}. The added colour travels in a field of its own.
    shared->SetColor("_Color", {0.5f, 1, 1, 0.5f});
    shared->SetColor("_AddColor", {0.2f, 0, 0, 1});
    s->material = shared;
    WorldDrawList list = CollectWorldDrawList(eng);
    ASSERT_EQ(list.size(), 1u);
    const WorldDrawCommand& c = list[0];
    float ppu = cam->PixelsPerUnit();
    EXPECT_EQ(c.kind, Kind::Sprite);
    EXPECT_EQ(c.sprite, "art/orb.svg");
    EXPECT_NEAR(c.center.x, 540 + 1 * ppu, 0.01f);
    // Subtracted because a higher world position means a smaller screen y.
    EXPECT_NEAR(c.center.y, 960 - 2 * ppu, 0.01f);
    EXPECT_NEAR(c.size.x, 3 * ppu, 0.01f);
    EXPECT_NEAR(c.size.y, 1 * ppu, 0.01f);
    EXPECT_FLOAT_EQ(c.rotation, 30);
    EXPECT_TRUE(c.flipX) << "a negative scale mirrors";
    EXPECT_FALSE(c.flipY);
    EXPECT_EQ(c.color, (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(c.addColor.r, 0.2f);
    shared->SetColor("_Color", Color::White()); // shared: the change shows at once
    // White leaves a product unchanged, so the sprite's own colour remains.
    EXPECT_EQ(CollectWorldDrawList(eng)[0].color, s->color);
    SpriteRenderer* twin = Sprite("twin", {-1, 2});
    twin->material = shared;
    // InstanceMaterial gives the twin a material of its own. Writing to the shared one would have
    // changed the orb too.
    twin->InstanceMaterial().SetColor("_AddColor", {1, 1, 1, 1}); // a blink on one fighter only
    // The temporary list lives until the end of the full expression, so the pointer may be read
    // here but not stored.
    EXPECT_EQ(Command(CollectWorldDrawList(eng), "twin")->addColor, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(Command(CollectWorldDrawList(eng), "orb")->addColor.r, 0.2f);
    EXPECT_EQ(&twin->InstanceMaterial(), twin->material.get()) << "made once";
    // Leaves the orb as the only command, which lets the checks below use index 0.
    twin->gameObject().SetActive(false);
    EXPECT_EQ(CollectWorldDrawList(eng)[0].tile, (Vec2{})) << "stretched once by default";
    s->tileSize = {0.5f, 0.25f};
    Vec2 tile = CollectWorldDrawList(eng)[0].tile;
    // The tile uses the size of the scale without its sign: 0.5 * 1.5 = 0.75 units wide, even
    // though the sprite is mirrored.
    EXPECT_NEAR(tile.x, 0.5f * 1.5f * ppu, 0.01f) << "tiles scale with the object";
    EXPECT_NEAR(tile.y, 0.25f * ppu, 0.01f);
}

TEST_F(WorldRenderTest, ShapesAndLinesAreInPixels) {
    GameObject* orb = eng.CreateObject("orb");
    auto* circle = orb->AddComponent<ShapeRenderer>();
    // A radius of 0.5 makes the circle one unit across, so its size in pixels equals the pixels
    // per unit.
    circle->radius = 0.5f;
    circle->color = {0, 1, 0, 1};
    GameObject* zone = eng.CreateObject("safe");
    auto* ring = zone->AddComponent<ShapeRenderer>();
    ring->shape = ShapeRenderer::Shape::Ring;
    ring->radius = 20; // bigger than the view: still drawn
    ring->thickness = 0.25f;
    auto ground = std::make_shared<Material>();
    // The ring's own colour is left unset, and the command must show this one.
    ground->SetColor("_CenterColor", {1, 0, 0, 1});
    ring->material = ground;
    GameObject* aim = eng.CreateObject("aim");
    auto* line = aim->AddComponent<LineRenderer>();
    // The segments are 3 and 4 units long, so the middle point lies at 3/7 of the line's length,
    // not at half of it.
    line->SetPositions({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0;
    line->startColor = {1, 1, 1, 1};
    line->endColor = {1, 1, 1, 0};
    WorldDrawList list = CollectWorldDrawList(eng);
    float ppu = cam->PixelsPerUnit();
    const WorldDrawCommand* c = Command(list, "orb");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, Kind::Circle);
    EXPECT_NEAR(c->size.x, ppu, 0.01f);
    const WorldDrawCommand* r = Command(list, "safe");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, Kind::Ring);
    EXPECT_NEAR(r->thickness, 0.25f * ppu, 0.01f);
    EXPECT_EQ(r->color, (Color{1, 0, 0, 1})) << "the material's centre colour wins";
    const WorldDrawCommand* l = Command(list, "aim");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->points.size(), 3u);
    EXPECT_NEAR(l->points[2].x, 540 + 3 * ppu, 0.01f);
    // The width falls from 0.2 to 0 along the length: 0.2 * 4/7 is about 0.114 units, or 10
    // pixels, at the middle point. The alpha there is 4/7 in the same way.
    EXPECT_NEAR(l->widths[1], 0.2f * (1 - 3.f / 7.f) * ppu, 0.01f) << "width tapers along the length";
    EXPECT_NEAR(l->colors[1].a, 1 - 3.f / 7.f, 1e-4f);
}

TEST_F(WorldRenderTest, AnimatorParametersAndTheirMotion) {
    SpriteRenderer* body = Sprite("body", {0, 0});
    auto* anim = body->gameObject().AddComponent<Animator>();
    anim->SetBool("bMoving", true);
    anim->SetFloat("Speed", 2.5f);
    anim->SetInteger("Form", 3);
    // A parameter set by name can be read by its hash, so both ways must reach the same entry.
    const int id = Animator::StringToHash("bMoving");
    EXPECT_TRUE(anim->GetBool(id));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(anim->GetInteger("Form"), 3);
    // A name that was never set reads as false and isn't an error.
    EXPECT_FALSE(anim->GetBool("unknown"));
    anim->SetTrigger("Wave");
    anim->SetTrigger("Hit");
    // Triggers are consumed during a tick, so neither would be cleared before this.
    eng.Tick(1 / 60.f);
    EXPECT_TRUE(anim->GetTrigger("Wave")) << "a trigger nothing consumes stays set";
    EXPECT_FALSE(anim->GetTrigger("Hit")) << "the hit flash consumes its trigger";
    anim->ResetTrigger("Wave");
    EXPECT_FALSE(anim->GetTrigger("Wave"));
    EXPECT_GT(CollectWorldDrawList(eng)[0].addColor.r, 0.5f) << "the flash shows";
    // Twenty ticks, a third of a second, outlast the flash. bMoving is still set, so the movement
    // pose goes on after it.
    eng.Run(20, 1 / 60.f);
    EXPECT_EQ(CollectWorldDrawList(eng)[0].addColor.r, 0.f) << "and is over";
    EXPECT_NE(anim->Pose().scale.x, anim->Pose().scale.y) << "moving squashes";

    anim->SetBool("bDead", true);
    // One second is enough for the fade to finish, after which the sprite gives no command at all.
    eng.Run(60, 1 / 60.f);
    EXPECT_TRUE(CollectWorldDrawList(eng).empty()) << "faded out when dead";
    anim->SetBool("bDead", false);
    anim->speed = 0; // frozen: nothing comes back
    eng.Run(60, 1 / 60.f);
    EXPECT_TRUE(CollectWorldDrawList(eng).empty());
}

TEST_F(WorldRenderTest, PostProcessingEntriesBecomeOverlaysAboveTheWorld) {
    // The very high layer and order show that overlays follow the world whatever its sorting
    // values are.
    Sprite("top", {0, 0}, 1000, 1000);
    GameObject* g = eng.CreateObject("PostProcessing");
    auto* volume = g->AddComponent<PostProcessVolume>();
    // The reference is still used after a second effect has been added, so adding entries must not
    // move the earlier ones.
    PostProcessEffect& vignette = volume->AddEffect(PostProcessEffect::kVignette);
    PostProcessEffect& lens = volume->AddEffect(PostProcessEffect::kLensDistortion);
    EXPECT_EQ(volume->Find("Vignette").Get(), &vignette);
    EXPECT_FALSE(volume->Find("Bloom"));
    EXPECT_EQ(CollectWorldDrawList(eng).size(), 1u) << "inactive entries draw nothing";

    vignette.active = true;
    vignette.intensity = 0.4f;
    vignette.color = {1, 0, 0, 1};
    lens.active = true;
    lens.intensity = -0.5f;
    // The volume's weight scales each intensity and keeps its sign: 0.4 becomes 0.2 and -0.5
    // becomes -0.25.
    volume->weight = 0.5f;
    WorldDrawList list = CollectWorldDrawList(eng);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].object, "top");
    EXPECT_EQ(list[1].kind, Kind::Vignette);
    EXPECT_FLOAT_EQ(list[1].intensity, 0.2f);
    EXPECT_EQ(list[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list[2].kind, Kind::LensDistortion);
    EXPECT_FLOAT_EQ(list[2].intensity, -0.25f);
    vignette.intensity = 0;
    // The lens entry is still active with an intensity, so it is the disabled volume that removes
    // it.
    volume->SetEnabled(false);
    EXPECT_EQ(CollectWorldDrawList(eng).size(), 1u);
}

// The particle positions after a second of a looping effect.
std::vector<float> ParticleRun(uint64_t seed) {
    // Each run has its own engine, so the seed is the only thing that can differ between two runs.
    Engine e{EngineConfig{.seed = seed}};
    GameObject* g = e.CreateObject("Sparks");
    auto* ps = g->AddComponent<ParticleSystem>();
    // The pairs are ranges to draw from, which makes the result depend on the random numbers.
    ps->startSpeed = {1, 4};
    ps->startLifetime = {0.5f, 1.5f};
    ps->radius = 0.3f;
    ps->rateOverTime = 30;
    e.Run(60, 1 / 60.f);
    std::vector<float> out;
    for (const Particle& p : ps->Particles()) {
        // Flattened into plain floats so that two runs can be compared exactly with ==.
        out.insert(out.end(), {p.position.x, p.position.y, p.lifetime});
    }
    return out;
}

TEST(ParticleSystemTest, ReplaysFromTheSeed) {
    std::vector<float> a = ParticleRun(7), b = ParticleRun(7), c = ParticleRun(8);
    // Two empty runs would also be equal, so this has to hold before the comparison means
    // anything.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(WorldRenderTest, ParticleBurstsDurationAndOverLife) {
    GameObject* g = eng.CreateObject("Burst");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    // With no steady rate the bursts are the only source, so the particle counts are exact.
    ps->rateOverTime = 0;
    // Twelve particles at the start and three more at 0.25 seconds.
    ps->bursts = {{0, 12}, {0.25f, 3}};
    ps->startLifetime = 1;
    ps->startSpeed = 0;
    ps->startSize = 0.4f;
    ps->sizeOverLifeEnd = 0;
    ps->colorOverLifeEnd = {1, 1, 1, 0};
    eng.Tick(0.1f);
    EXPECT_EQ(ps->particleCount(), 12u);
    // The clock goes from 0.1 to 0.3 and passes the second burst, which must fire although no tick
    // lands on 0.25.
    eng.Tick(0.2f);
    EXPECT_EQ(ps->particleCount(), 15u);
    ASSERT_TRUE(ps->isEmitting());
    // At 0.55 seconds the duration of 0.5 is over, but particles that live for one second are
    // still there.
    eng.Tick(0.25f);
    EXPECT_FALSE(ps->isEmitting()) << "a one-shot stops at its duration";
    EXPECT_TRUE(ps->isPlaying()) << "while particles live";
    const Particle& first = ps->Particles().front();
    // Size and alpha fall in a straight line to 0 over a particle's life: at a quarter of it the
    // size is 0.3 and the alpha 0.75.
    EXPECT_NEAR(ps->SizeOf(first), 0.4f * (1 - first.Life01()), 1e-5f);
    EXPECT_NEAR(ps->ColorOf(first).a, 1 - first.Life01(), 1e-5f);
    const WorldDrawCommand* c = nullptr;
    // Kept in a variable because the command pointer below refers into it.
    WorldDrawList list = CollectWorldDrawList(eng);
    c = Command(list, "Burst");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, Kind::Particles);
    EXPECT_EQ(c->particles.size(), 15u);
    // One more second outlasts the youngest particles, so the effect ends and its draw command
    // disappears.
    eng.Run(10, 0.1f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(Command(CollectWorldDrawList(eng), "Burst"), nullptr);

    // Playing a finished effect restarts its clock, so the burst at time 0 fires again.
    ps->Play();
    eng.Tick(0.01f);
    EXPECT_EQ(ps->particleCount(), 12u);
    // Brings the count past the second burst, so 12 after the reactivation, not 15 or more, means
    // the old particles are gone and the clock is back at 0.
    eng.Tick(0.3f);
    g->SetActive(false); // back to its pool, and taken again: it plays from the start
    g->SetActive(true);
    eng.Tick(0.01f);
    EXPECT_EQ(ps->particleCount(), 12u);
    // The true argument removes the living particles too, so the effect stops playing at once and
    // doesn't wait for them to die out.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

} // namespace
