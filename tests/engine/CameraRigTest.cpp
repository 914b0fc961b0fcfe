// The camera rig: virtual camera priority and blends, the dolly cart, and shake.

#include "engine/render/CameraRig.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Dolly.h"
#include "engine/render/VirtualCamera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Puts the rig on the same object as the main camera. The tests then change virtual cameras, run
// frames and read the result from cam. The pointers cam and rig are borrowed from objects that eng
// holds.
class CameraRigTest : public testing::Test {
protected:
    CameraRigTest() {
        GameObject* g = eng.CreateObject("Main Camera");
        g->tag = Camera::kMainTag;
        cam = g->AddComponent<Camera>();
        rig = g->AddComponent<CameraRig>();
    }
    VirtualCamera* VCam(const std::string& name, Vec2 at, int priority, float fov) {
        GameObject* g = eng.CreateObject(name);
        g->transform().SetPosition(Vec3{at});
        auto* v = g->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    // Reads only the transform. Shake is kept apart in shakeOffset, so it does not show up here.
    Vec2 CamAt() const { return cam->transform().Position().XY(); }
    // With the default step, ten frames make up one second, the blend time used below.
    void Frames(int n, float dt = 0.1f) { eng.Run(n, dt); }

    Engine eng{EngineConfig{}};
    Camera* cam = nullptr;
    CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityIsLiveAndChangesBlendOverTheBlendTime) {
    VirtualCamera* start = VCam("Start", {0, 0}, 100, 30);
    VirtualCamera* battle = VCam("Battle", {10, 0}, 0, 50);
    rig->defaultBlend = 1;
    Frames(1);
    EXPECT_EQ(rig->ActiveVirtualCamera(), start);
    EXPECT_EQ(CamAt(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30) << "the first view cuts in";

    start->priority = 0;
    battle->priority = 100;
    // The frame that notices the change starts the blend at time zero, so the view has not moved
    // yet.
    Frames(1);
    EXPECT_EQ(rig->ActiveVirtualCamera(), battle);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_NEAR(CamAt().x, 0, 1e-4f) << "the blend starts where the view was";
    Frames(5); // half way, eased in and out
    // Five more steps are 0.5 of 1 second, where the easing gives one half: x is 5 and the field
    // of view is (30 + 50) / 2 = 40.
    EXPECT_NEAR(CamAt().x, 5, 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 40, 1e-3f);
    Frames(5);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_NEAR(CamAt().x, 10, 1e-4f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);

    rig->defaultBlend = 0; // a cut
    start->priority = 200;
    Frames(1);
    EXPECT_EQ(CamAt(), (Vec2{0, 0}));
    VirtualCamera* duel = VCam("Duel", {-4, 0}, 200, 35);
    Frames(1);
    EXPECT_EQ(rig->ActiveVirtualCamera(), duel) << "among equals the one enabled last";
    // An inactive object drops out of the choice, so the other camera with priority 200 takes
    // over.
    duel->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(rig->ActiveVirtualCamera(), start);
}

TEST_F(CameraRigTest, FollowTargetWithOffsetAndDamping) {
    GameObject* pawn = eng.CreateObject("Pawn");
    VirtualCamera* follow = VCam("Follow", {0, 0}, 10, 40);
    follow->follow = MakeRef(pawn);
    follow->followOffset = {0, -2, 0};
    Frames(1);
    // Damping has not been set yet, and the view is on the target plus the offset after a single
    // frame.
    EXPECT_EQ(CamAt(), (Vec2{0, -2}));
    follow->damping = 0.5f;
    pawn->transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_GT(CamAt().x, 0);
    EXPECT_LT(CamAt().x, 10) << "damped";
    Frames(20);
    EXPECT_NEAR(CamAt().x, 10, 0.01f);
    // The follow reference has to notice that its object is gone; using a stale pointer here would
    // be undefined behaviour.
    GameObject::DestroyImmediate(pawn);
    Frames(20); // a lost target leaves the view on the virtual camera's own place
    EXPECT_NEAR(CamAt().x, 0, 0.01f);
}

TEST_F(CameraRigTest, DollyCartRunsAlongTheTrackFromZeroToOne) {
    GameObject* t = eng.CreateObject("Track");
    t->transform().SetPosition({1, 1, 0});
    auto* track = t->AddComponent<DollyTrack>();
    // Two legs of 10 units make 20. Position 0.25 is 5 units along the first leg, plus the
    // object's own (1, 1), giving (6, 1); 0.75 is 15 units, half way up the second leg, giving
    // (11, 6). An open track clamps positions outside 0 to 1.
    track->waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    struct Case {
        float position;
        Vec3 expected;
    } cases[] = {{0, {1, 1, 0}},   {0.25f, {6, 1, 0}},  {0.5f, {11, 1, 0}}, {0.75f, {11, 6, 0}},
                 {1, {11, 11, 0}}, {1.7f, {11, 11, 0}}, {-1, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(track->EvaluatePosition(c.position), c.expected);
    }
    GameObject* g = eng.CreateObject("Cart");
    auto* cart = g->AddComponent<DollyCart>();
    cart->path = MakeRef(track);
    cart->speed = 0.5f;
    // Speed is in track fractions per second: 2 * 0.25 s * 0.5 = 0.25.
    eng.Run(2, 0.25f);
    EXPECT_FLOAT_EQ(cart->position, 0.25f);
    EXPECT_EQ(g->transform().Position(), (Vec3{6, 1, 0}));
    // This would add 6 * 0.3 * 0.5 = 0.9 and reach 1.15, but the cart is held at 1.
    eng.Run(6, 0.3f);
    EXPECT_FLOAT_EQ(cart->position, 1) << "stops at the end";
    track->looped = true;
    // Closed, the way back to the start counts: 0.25 of 34.14 units is 8.54 along the first leg.
    EXPECT_NEAR(track->EvaluatePosition(0.25f).x, 1 + 0.25f * (20 + std::sqrt(200.f)), 1e-3f);
    EXPECT_EQ(track->EvaluatePosition(1.25f), track->EvaluatePosition(0.25f)) << "and positions wrap";
}

TEST_F(CameraRigTest, ShakeFadesToZeroAndNoiseGainFollowsTheLiveView) {
    VirtualCamera* v = VCam("Battle", {0, 0}, 10, 40);
    Frames(1);
    rig->Shake(1, 3, 0.5f);
    float early = 0, late = 0;
    for (int i = 0; i < 5; ++i) {
        eng.Tick(0.05f);
        // Takes the peak over several frames, as a single sample of the noise may be close to
        // zero.
        early = std::max(early, rig->ShakeOffset().Length());
    }
    for (int i = 0; i < 4; ++i) {
        eng.Tick(0.05f);
        late = std::max(late, rig->ShakeOffset().Length());
        // The limit shrinks in a straight line over the 0.5 s shake: 0.6 at 0.3 s and 0.15 at 0.45
        // s. The factor 1.5 is a little above the square root of 2, the length of an offset of 1
        // on both axes.
        EXPECT_LE(rig->ShakeOffset().Length(), 1.5f * (1 - (0.3f + 0.05f * i) / 0.5f));
    }
    EXPECT_GT(early, 0.f);
    EXPECT_LT(late, early) << "it fades";
    // This brings the time to 0.55 s, past the end of the shake, so the offset must be exactly
    // zero and not just small.
    eng.Tick(0.1f);
    EXPECT_EQ(rig->ShakeOffset(), (Vec2{}));
    EXPECT_EQ(cam->shakeOffset, (Vec2{}));
    EXPECT_EQ(CamAt(), (Vec2{})) << "shake never moves the camera's own transform";

    // The live virtual camera's gain shakes the view with no Shake call, and keeps doing so until
    // it is set back to zero.
    v->amplitudeGain = 0.5f;
    Frames(2);
    EXPECT_GT(cam->shakeOffset.Length(), 0.f);
    // ViewCenter includes the shake, while the transform does not.
    EXPECT_NE(cam->ViewCenter(), CamAt());
    v->amplitudeGain = 0;
    Frames(1);
    EXPECT_EQ(cam->shakeOffset, (Vec2{}));
}

} // namespace
