// The small components placed on scene objects: screen pulses, camera shake, drag to turn, taps,
// self-disabling particles, colour pulsing, aspect placement, rotation, camera selection, collision
// ignoring, the frame-rate label and the chest's animation hooks.

#include "core/CinemachineShake.h"
#include "core/DisableAfterPlay.h"
#include "core/IgnoreCollisions2D.h"
#include "core/MaterialTintPulsing.h"
#include "core/PostProcessEffects.h"
#include "core/RotateComponents.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UI.h"
#include "tests/support/WorldFixture.h"
#include "ui/AspectRatioTransform.h"
#include "ui/CameraToggle.h"
#include "ui/ClickListener.h"
#include "ui/DragRotateTag.h"
#include "ui/FPSDisplay.h"
#include "ui/UIAnimatedItem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Orb::test::TestWorld;

// Tests small scene components one by one: each is put on a new object, given its settings through
// public fields and then run by stepping the world until its effect should show. A step is a
// sixtieth of a second, so many step counts are picked to land just before or just after the
// moment of a change. Some components are set off by activating their object, some by pointer
// events or direct calls, and the shake and the frame-rate label through static functions that
// find the component themselves. Objects are often kept inactive until their fields are set,
// because activation starts the effect.
class SceneUtilitiesTest : public Orb::test::WorldFixture {
protected:
    // The tag marks the camera as the main one. It is set before the component is added, so the
    // camera never exists on an untagged object.
    engine::Camera* MainCamera() {
        engine::GameObject* Go = engine::GameObject::Create("Main Camera");
        Go->tag = engine::Camera::kMainTag;
        return Go->AddComponent<engine::Camera>();
    }
    void Seconds(double S) { world().StepSeconds(S); }
};

TEST_F(SceneUtilitiesTest, AVignettePulseRisesFallsAndIsNotRestarted) {
    engine::GameObject* Go = engine::GameObject::Create("PostProcessing");
    auto* Volume = Go->AddComponent<engine::PostProcessVolume>();
    // The effect starts switched off, so the pulse itself has to turn it on and off again.
    Volume->AddEffect(engine::PostProcessEffect::kVignette).active = false;
    auto* Effects = Go->AddComponent<Lumo::PostProcessEffects>();
    world().Step();
    Effects->PlayVignetteEffect(true, 0.25f);
    Effects->PlayVignetteEffect(false, 5.f); // ignored while one runs
    auto Vignette = Volume->Find(engine::PostProcessEffect::kVignette);
    EXPECT_EQ(Vignette->color, Effects->PPVignetteHurtColor);
    world().Step(8); // about 0.125 s
    EXPECT_NEAR(Vignette->intensity, 0.5f, 0.07f);
    EXPECT_TRUE(Vignette->active);
    // 18 frames make 0.3 s, past the 0.25 s of the first pulse. Had the second call taken over
    // with its 5 s, the effect would still be active.
    world().Step(10);
    EXPECT_FALSE(Vignette->active);
    EXPECT_FLOAT_EQ(Vignette->intensity, 0.f);
}

TEST_F(SceneUtilitiesTest, AShakeHoldsItsAmplitudeForItsTimeOnlyWhenOnScreen) {
    engine::Camera* Cam = MainCamera();
    engine::GameObject* VCamObject = engine::GameObject::Create("MainVCam");
    auto* VCam = VCamObject->AddComponent<engine::VirtualCamera>();
    auto* Shake = VCamObject->AddComponent<Lumo::CinemachineShake>();
    Shake->Cam = engine::MakeRef(Cam);
    world().Step();

    // The position lies far outside the camera's view, so the request must leave the amplitude
    // alone.
    Lumo::CinemachineShake::Shake(0.5f, 0.4f, {1000, 0, 0});
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.f) << "off screen";

    // A source shakes when it is enabled.
    engine::GameObject* Blast = engine::GameObject::Create("Explosion");
    Blast->SetActive(false);
    auto* Source = Blast->AddComponent<Lumo::CinemachineShakeSource>();
    Source->Amp = 0.5f;
    Source->Time = 0.41f;
    // Comes last because enabling the source fires the shake with whatever amplitude and time it
    // holds at that moment.
    Blast->SetActive(true);
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.5f);
    world().Step(23); // 0.383 s of 0.41
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.5f) << "full amplitude for the whole time";
    // Frame 24 ends at 0.4 s, still within 0.41 s, and frame 25 at 0.417 s is past it. A time
    // between two frames keeps rounding from deciding the result.
    world().Step(1);
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.5f);
    world().Step(1);
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.f) << "and then nothing at once";

    Lumo::CinemachineShake::Shake(0.2f, 1.f, {});
    world().Step(10);
    Lumo::CinemachineShake::Shake(0.9f, 0.1f, {});
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.9f) << "a new shake replaces the running one";
    // Seven frames are 0.117 s, just over the new shake's 0.1 s. The older one had most of its
    // second left, so a gain of 0 shows that it does not resume.
    world().Step(7);
    EXPECT_FLOAT_EQ(VCam->amplitudeGain, 0.f);
}

TEST_F(SceneUtilitiesTest, ATapOpensADragTurnsAndTheSpinDecays) {
    engine::Canvas* Canvas = engine::CreateCanvas("MainCanvas");
    engine::GameObject* Area = engine::CreateUiObject("FormArea", &Canvas->gameObject());
    Area->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {800, 800});
    Area->AddComponent<engine::Image>();
    auto* Drag = Area->AddComponent<Orb::DragRotateTag>();
    engine::GameObject* Form = engine::GameObject::Create("FormDisplay");
    Drag->HeroVisual = engine::MakeRef(Form);
    int Taps = 0;
    auto Tap = Drag->OnPointerUpEvent.Add([&Taps] { ++Taps; });
    world().Step();
    const engine::Vec2 Centre = eng().input().screenSize * 0.5f;
    // Sends one pointer event and steps one frame, so press, moves and release are handled in
    // separate frames as they would be with a real finger.
    auto Pointer = [this](engine::PointerEvent::Kind Kind, engine::Vec2 At) {
        engine::InputFrame F;
        F.pointer.push_back({Kind, At, 0});
        eng().input().Submit(F);
        world().Step();
    };
    // Half a world unit (50 reference pixels) is not a drag.
    Pointer(engine::PointerEvent::Kind::Down, Centre);
    Pointer(engine::PointerEvent::Kind::Move, Centre + engine::Vec2{45, 0});
    Pointer(engine::PointerEvent::Kind::Up, Centre + engine::Vec2{45, 0});
    EXPECT_EQ(Taps, 1);
    EXPECT_FLOAT_EQ(Form->transform().LocalEulerAngles().y, 0.f);

    // Three units to the right: a drag, which turns the form and keeps it turning after release.
    Pointer(engine::PointerEvent::Kind::Down, Centre);
    // The swipe is split into six moves of 50 pixels, so the turning builds up over several frames
    // instead of one jump.
    for (int I = 1; I <= 6; ++I) {
        Pointer(engine::PointerEvent::Kind::Move, Centre + engine::Vec2{50.f * static_cast<float>(I), 0});
    }
    Pointer(engine::PointerEvent::Kind::Up, Centre + engine::Vec2{300, 0});
    EXPECT_EQ(Taps, 1) << "a drag is not a tap";
    const float Turned = Form->transform().LocalEulerAngles().y;
    // This and the later comparison rely on the angle being reported with its sign, not wrapped
    // into 0 to 360.
    EXPECT_LT(Turned, 0.f) << "a swipe to the right turns the form the other way";
    const float Spin = Drag->DeltaPos.x;
    EXPECT_NE(Spin, 0.f);
    world().Step();
    // What is left of the swipe keeps driving the turn and shrinks by the same factor each frame:
    // a spin of 10 becomes 9, then 8.1.
    EXPECT_NEAR(Drag->DeltaPos.x, Spin * 0.9f, 1e-4f) << "10 % less a frame";
    EXPECT_LT(Form->transform().LocalEulerAngles().y, Turned);
}

TEST_F(SceneUtilitiesTest, DoubleClicksNeedTwoClicksWithinTheDelay) {
    struct Case {
        std::vector<double> ClickTimes;
        int Doubles;
    };
    // A gap of 0.3 s makes a double click and one of 0.8 s does not. In the third case the late
    // click opens a new pair, completed 0.3 s later. In the last case the second click uses up the
    // first, so the third has no partner and the count stays at one.
    for (const Case& C :
         {Case{{0, 0.3}, 1}, Case{{0, 0.8}, 0}, Case{{0, 0.8, 1.1}, 1}, Case{{0, 0.2, 0.4}, 1}}) {
        SCOPED_TRACE(testing::PrintToString(C.ClickTimes));
        auto* Listener = engine::GameObject::Create("Taps")->AddComponent<Lumo::DoubleClickListener>();
        int Doubles = 0;
        auto Counted = Listener->EventDoubleClick.Add([&Doubles] { ++Doubles; });
        double Now = 0;
        for (double At : C.ClickTimes) {
            // The table holds absolute times, so only the gap since the previous click is waited;
            // the click at 0 needs no wait.
            if (At > Now) {
                Seconds(At - Now);
                Now = At;
            }
            Listener->Click();
        }
        EXPECT_EQ(Doubles, C.Doubles);
        engine::GameObject::Destroy(&Listener->gameObject());
    }
    auto* Single = engine::GameObject::Create("Tap")->AddComponent<Lumo::ClickListener>();
    int Clicks = 0;
    auto Counted = Single->EventOnClick.Add([&Clicks] { ++Clicks; });
    // The plain listener has no delay and no pairing, so two clicks within one frame count as two.
    Single->OnPointerClick({});
    Single->OnPointerClick({});
    EXPECT_EQ(Clicks, 2);
}

TEST_F(SceneUtilitiesTest, AParticleEffectPutsItselfAwayWhenItHasPlayed) {
    struct Case {
        float Duration, Speed, Delay;
        double Before, After;
    };
    // The effect should vanish after duration divided by speed, plus the delay: 2 / 2 + 0.5 = 1.5
    // s, 1 / 1 + 0 = 1 s and 0.5 / 0.5 + 0.2 = 1.2 s. Before and After lie close on either side of
    // those times.
    for (const Case& C :
         {Case{2, 2, 0.5f, 1.4, 1.55}, Case{1, 1, 0, 0.95, 1.05}, Case{0.5f, 0.5f, 0.2f, 1.1, 1.25}}) {
        SCOPED_TRACE(C.Duration);
        engine::GameObject* Go = engine::GameObject::Create("Burst");
        Go->SetActive(false);
        auto* PS = Go->AddComponent<engine::ParticleSystem>();
        PS->duration = C.Duration;
        PS->simulationSpeed = C.Speed;
        auto* Done = Go->AddComponent<Lumo::DisableAfterPlay>();
        Done->PS = engine::MakeRef(PS);
        Done->Delay = C.Delay;
        Go->SetActive(true);
        Seconds(C.Before);
        EXPECT_TRUE(Go->ActiveSelf());
        Seconds(C.After - C.Before);
        EXPECT_FALSE(Go->ActiveSelf());
    }
    // Disabled before its time, it does not come back to put itself away later.
    engine::GameObject* Go = engine::GameObject::Create("Cancelled");
    // The object destroys itself at the end, so its fate has to be read through a reference.
    const engine::Ref<engine::GameObject> Kept = engine::MakeRef(Go);
    Go->SetActive(false);
    auto* Done = Go->AddComponent<Lumo::DisableAfterPlay>();
    Done->PS = engine::MakeRef(Go->AddComponent<engine::ParticleSystem>());
    Done->bDestroy = true;
    Go->SetActive(true);
    Seconds(0.5);
    Go->SetActive(false);
    Seconds(1);
    // The wait starts again from zero here: the object is still present after 0.5 s and gone after
    // 1.1 s. A wait left over from the first activation would have ended before the first of these
    // checks.
    Go->SetActive(true);
    Seconds(0.5);
    EXPECT_TRUE(Go->ActiveSelf());
    Seconds(0.6);
    EXPECT_FALSE(Kept.IsAlive()) << "not pooled: destroyed";
}

TEST_F(SceneUtilitiesTest, ColourPulsingSwingsBetweenItsColoursStartingAtTheSecond) {
    engine::GameObject* Go = engine::GameObject::Create("Glow");
    Go->AddComponent<engine::SpriteRenderer>();
    auto* Pulse = Go->AddComponent<Lumo::MaterialTintPulsing>();
    Pulse->Color1 = {1, 0, 0, 1};
    Pulse->Color2 = {0, 0, 1, 1};
    Pulse->PulseTime = 1;
    world().Step();
    // Written after the first world step, so the sequence starts from known values whatever that
    // step did to them. A negative remaining time means the current leg is already over, so the
    // first call lands on the end colour, blue, and turns round.
    Pulse->StartColor = Pulse->Color1;
    Pulse->EndColor = Pulse->Color2;
    Pulse->RemainedTime = -1;
    struct Step {
        float Dt;
        engine::Color Want;
    };
    // Each leg ends on its colour and the next one starts there.
    for (const Step& S :
         {Step{0.5f, {0, 0, 1, 1}}, Step{0.5f, {0.5f, 0, 0.5f, 1}}, Step{0.5f, {1, 0, 0, 1}},
          Step{0.5f, {1, 0, 0, 1}}, Step{0.5f, {0.5f, 0, 0.5f, 1}}, Step{0.5f, {0, 0, 1, 1}}}) {
        const engine::Color C = Pulse->Step(S.Dt);
        EXPECT_NEAR(C.r, S.Want.r, 1e-5f);
        EXPECT_NEAR(C.b, S.Want.b, 1e-5f);
    }
    // A full frame, unlike the direct calls above, also writes the colour to the renderer's own
    // material.
    world().Step();
    EXPECT_TRUE(Go->GetComponent<engine::SpriteRenderer>()->InstanceMaterial().HasProperty("_Color"));
}

TEST_F(SceneUtilitiesTest, AspectPlacementBlendsByTheScreensShape) {
    // Not attached to an object, since the blend depends only on AspectRange and the aspect passed
    // in.
    Lumo::AspectRatioTransform Probe;
    Probe.AspectRange = {1.33f, 2.17f};
    struct Case {
        float Aspect, Want;
    };
    // The blend is the aspect's place within the range: (1.778 - 1.33) / (2.17 - 1.33) = 0.533.
    // Aspects outside the range are held at 0 or 1.
    for (const Case& C :
         {Case{16.f / 9.f, 0.5331f}, Case{1.f, 0}, Case{1.33f, 0}, Case{2.17f, 1}, Case{3, 1}}) {
        EXPECT_NEAR(Probe.BlendFor(C.Aspect), C.Want, 1e-3f) << C.Aspect;
    }
    engine::GameObject* Go = engine::GameObject::Create("Placed");
    auto* Place = Go->AddComponent<Lumo::AspectRatioTransform>();
    // With a range of 0 to 1 the blend equals the aspect itself on a portrait screen: an aspect of
    // 0.5 would give x = 5 and 45 degrees.
    Place->AspectRange = {0, 1};
    Place->bModifyPosition = true;
    Place->LeftPos = {0, 0, 0};
    Place->RightPos = {10, 0, 0};
    Place->bModifyRotation = true;
    Place->RightRot = {0, 0, 90};
    // Needed for the last check, where the screen changes after the object has already been
    // placed.
    Place->bUpdateOnUpdate = true;
    world().Step();
    const engine::Vec2 Screen = eng().input().screenSize;
    EXPECT_NEAR(Place->CurrentAspect, Screen.x / Screen.y, 1e-5f);
    EXPECT_NEAR(Go->transform().Position().x, 10 * Place->CurrentAspect, 1e-3f);
    EXPECT_NEAR(Go->transform().LocalEulerAngles().z, 90 * Place->CurrentAspect, 1e-3f);
    // Swapping the sides gives an aspect above 1, so the blend is held at 1 and x stops at 10.
    eng().input().screenSize = {Screen.y, Screen.x}; // turned to landscape
    world().Step();
    EXPECT_NEAR(Go->transform().Position().x, 10, 1e-3f);
}

TEST_F(SceneUtilitiesTest, RotationSpinsOrTurnsOnceAndStopsWhenStill) {
    engine::GameObject* Spinner = engine::GameObject::Create("Spinner");
    auto* Spin = Spinner->AddComponent<Lumo::Rotate>();
    Spin->RotateSpeed = {0, 0, 90};
    engine::GameObject* Still = engine::GameObject::Create("Still");
    auto* None = Still->AddComponent<Lumo::Rotate>();
    engine::GameObject* Parent = engine::GameObject::Create("Parent");
    Parent->transform().SetLocalEulerAngles({0, 0, 30});
    engine::GameObject* Once = engine::GameObject::Create("Once", Parent);
    auto* Turn = Once->AddComponent<Lumo::RotateOnStart>();
    Turn->Angles = {0, 0, 45};
    Turn->In = Lumo::Space::World;
    std::vector<Lumo::RotateOnStart*> Random;
    // With twenty random turns, all of them coming out equal is practically impossible, so the
    // check for a difference can be strict.
    for (int I = 0; I < 20; ++I) {
        auto* R = engine::GameObject::Create("Random")->AddComponent<Lumo::RotateOnStart>();
        R->Angles = {0, 0, 360};
        R->bRandomBetween = true;
        Random.push_back(R);
    }
    world().Step();
    EXPECT_FALSE(None->enabled()) << "nothing to turn";
    // The parent's 30 degrees plus the single turn of 45 give 75.
    EXPECT_NEAR(Once->transform().WorldRotationZ(), 75, 1e-3f);
    // Together with the step above this makes 60 frames, so 90 degrees a second comes to 90.
    world().Step(59); // one second of spinning in all
    EXPECT_NEAR(Spinner->transform().LocalEulerAngles().z, 90, 0.01f);
    bool bDiffer = false;
    for (auto* R : Random) {
        const float Z = R->transform().LocalEulerAngles().z;
        EXPECT_GE(Z, 0.f);
        EXPECT_LE(Z, 360.f);
        bDiffer = bDiffer || Z != Random.front()->transform().LocalEulerAngles().z;
    }
    EXPECT_TRUE(bDiffer);
}

TEST_F(SceneUtilitiesTest, CameraSelectionAndCollisionIgnoring) {
    engine::Camera* Main = MainCamera();
    auto* KeepMain = Main->gameObject().AddComponent<Lumo::CameraToggle>();
    engine::GameObject* Other = engine::GameObject::Create("Other Camera");
    Other->AddComponent<engine::Camera>();
    Other->AddComponent<Lumo::CameraToggle>();
    // The toggles act once the world runs; the camera without the main tag is the one that gets
    // switched off.
    world().Step();
    EXPECT_TRUE(KeepMain->gameObject().ActiveSelf());
    EXPECT_FALSE(Other->ActiveSelf());

    engine::GameObject* Body = engine::GameObject::Create("Body");
    std::vector<engine::CircleCollider2D*> Colliders;
    for (int I = 0; I < 3; ++I) {
        Colliders.push_back(
            engine::GameObject::Create("Part", Body)->AddComponent<engine::CircleCollider2D>());
    }
    auto* Apart = engine::GameObject::Create("Apart")->AddComponent<engine::CircleCollider2D>();
    auto* Ignore = Body->AddComponent<Lumo::IgnoreCollisions2D>();
    for (auto* C : Colliders) {
        Ignore->IgnoreUs.push_back(engine::MakeRef<engine::Collider2D>(C));
    }
    Ignore->Apply();
    const engine::Physics2D& Physics = engine::Physics2D::Of(eng());
    EXPECT_TRUE(Physics.GetIgnoreCollision(*Colliders[0], *Colliders[1]));
    // The pair is given in the other order here, so ignoring must work both ways round.
    EXPECT_TRUE(Physics.GetIgnoreCollision(*Colliders[2], *Colliders[0]));
    // This collider was never put in the list, so its contacts with the parts must stay.
    EXPECT_FALSE(Physics.GetIgnoreCollision(*Colliders[0], *Apart));
}

TEST_F(SceneUtilitiesTest, TheFrameRateLabelCountsAndColoursItsRate) {
    struct Case {
        int Fps;
        engine::Color Want;
    };
    // The cases sit on both sides of each limit: red up to 14, yellow from 15 to 24, green from
    // 25.
    for (const Case& C :
         {Case{0, {1, 0, 0, 1}}, Case{14, {1, 0, 0, 1}}, Case{15, {1, 0.92156863f, 0.015686275f, 1}},
          Case{24, {1, 0.92156863f, 0.015686275f, 1}}, Case{25, {0, 1, 0, 1}}, Case{60, {0, 1, 0, 1}}}) {
        EXPECT_EQ(Lumo::FPSDisplay::ColorFor(C.Fps), C.Want) << C.Fps;
    }
    Lumo::FPSDisplay* Display = Lumo::FPSDisplay::Create(&engine::CreateCanvas("MainCanvas")->gameObject());
    world().Step();
    EXPECT_FALSE(Display->TextLabel->enabled()) << "off until the settings turn it on";
    Lumo::FPSDisplay::SetOn(true);
    EXPECT_TRUE(Display->TextLabel->enabled());
    world().Step(31); // a little over half a second at 60 frames a second
    // Reading the number stops at the first character that is not a digit, so the unit after it
    // does no harm.
    EXPECT_NEAR(std::stoi(Display->TextLabel->text), 60, 1);
    EXPECT_NE(Display->TextLabel->text.find(" FPS"), std::string::npos);
    EXPECT_EQ(Display->TextLabel->color, (engine::Color{0, 1, 0, 1}));
    Lumo::FPSDisplay::SetOn(false);
    EXPECT_FALSE(Display->TextLabel->enabled());
    // The fallback of -1 tells a stored 0 apart from a setting that was never written.
    EXPECT_EQ(eng().prefs().GetInt(Lumo::FPSDisplay::ShowFPSKey, -1), 0);
}

TEST_F(SceneUtilitiesTest, TheChestJumpsBurstsAndHandsOverOrIsSkipped) {
    // Both ways through the animation must end the same: the burst shown, the callback called once
    // and the tap area hidden.
    for (const bool bSkip : {false, true}) {
        SCOPED_TRACE(bSkip ? "double-tapped" : "played out");
        engine::GameObject* Chest = engine::GameObject::Create("Chest");
        engine::GameObject* Vfx = engine::GameObject::Create("OpenVFX", Chest);
        engine::GameObject* Skip = engine::GameObject::Create("SkipArea");
        auto* Taps = Skip->AddComponent<Lumo::DoubleClickListener>();
        auto* Item = Chest->AddComponent<Lumo::UIAnimatedItem>();
        Item->VFXObject = engine::MakeRef(Vfx);
        Item->DoubleClickPanel = engine::MakeRef(Skip);
        int Calls = 0;
        Item->SetCallback([&Calls] { ++Calls; });
        Item->Play();
        EXPECT_FALSE(Vfx->ActiveSelf());
        EXPECT_TRUE(Skip->ActiveSelf());
        if (bSkip) {
            Taps->Click();
            // Six frames put the taps 0.1 s apart, close enough for a double click, and the
            // callback must have run as soon as the second one lands.
            world().Step(6);
            Taps->Click();
            EXPECT_EQ(Calls, 1);
            EXPECT_TRUE(Vfx->ActiveSelf());
        } else {
            // Stops 0.1 s before the end, when the burst is already visible but the hand-over has
            // not happened.
            Seconds(Lumo::UIAnimatedItem::Duration() - 0.1);
            EXPECT_EQ(Calls, 0);
            EXPECT_TRUE(Vfx->ActiveSelf()) << "it has burst";
        }
        // Runs well past the end in both passes. After a skip this is a whole further animation
        // length, so a hand-over still pending would show up as a second call.
        Seconds(Lumo::UIAnimatedItem::Duration() + 0.2);
        EXPECT_EQ(Calls, 1) << "handed over once";
        EXPECT_FALSE(Skip->ActiveSelf());
    }
}

} // namespace
