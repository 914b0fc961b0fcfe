/*
 * Aims the lobby's virtual cameras so that a subject fills a chosen box on the screen, and keeps a
 * backdrop plane large enough behind it. ShowView picks the live camera by priority alone. Each
 * LateUpdate turns every camera's frame into a screen box with FrameBox, works out position and
 * field of view with Place, and then resizes the plane if CreateGradientPlane has made one.
 */
#include "ui/LobbyCamera.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Orb {

namespace {
constexpr struct {
    const char* PlaneArt = "art/lobby/StageBackdrop.svg";
    // Behind every other world layer.
    int PlaneLayer = engine::SortingLayer::Floor - 100;
    // The plane outgrows the view so a blend's wider frame never shows its edge.
    float PlaneMargin = 1.6f;
    float MinFieldOfView = 1;
    float MaxFieldOfView = 170;
} kCamera;

constexpr float kDegrees = 180.f / 3.14159265f;
} // namespace

// With Height 2, a 400 by 600 box, a 1080 by 1920 screen and Distance 10, one unit is 400 / 2 =
// 200 pixels. Half the screen is then 960 / 200 = 4.8 units high, and 2 * atan(0.48) gives about
// 51 degrees.
LobbyCamera::Placement LobbyCamera::Place(engine::Vec2 Subject, float Height, const engine::Rect& Box,
                                          engine::Vec2 ScreenSize, float Distance) {
    Placement Out;
    Out.Position = Subject;
    // These would divide by zero or make no sense, so the camera just centres on the subject with
    // the default field of view.
    if (Height <= 0 || Box.Empty() || ScreenSize.x <= 0 || ScreenSize.y <= 0 || Distance <= 0) {
        return Out;
    }
    // The subject fills the box's shorter side.
    const float PixelsPerUnit = std::min(Box.width, Box.height) / Height;
    const float HalfHeight = ScreenSize.y * 0.5f / PixelsPerUnit;
    Out.FieldOfView = std::clamp(2 * std::atan(HalfHeight / Distance) * kDegrees, kCamera.MinFieldOfView,
                                 kCamera.MaxFieldOfView);
    // Screen y runs down, the world's up.
    const engine::Vec2 FromCentre = Box.Center() - ScreenSize * 0.5f;
    // The camera moves the opposite way to the box. A box centred 440 pixels below the middle, at
    // 200 pixels per unit, raises the camera by 2.2, which makes the subject appear lower.
    Out.Position = {Subject.x - FromCentre.x / PixelsPerUnit, Subject.y + FromCentre.y / PixelsPerUnit};
    return Out;
}

void LobbyCamera::Start() {
    startLocalPosition_ = transform().LocalPosition();
    if (auto* Rig = gameObject().GetComponent<engine::CameraRig>()) {
        Rig->defaultBlend = RotationDuration;
    }
    // Applies the view chosen so far, including one set before Start.
    ShowView(live_);
}

void LobbyCamera::ShowView(EView View) {
    live_ = View;
    for (int i = 0; i < VIEW_COUNT; ++i) {
        if (engine::VirtualCamera* V = VirtualCameras[static_cast<size_t>(i)].Get()) {
            V->priority = i == View ? LivePriority : 0;
        }
    }
}

// Without a widget the shares are fractions of the screen, so a width of 0.5 on 1080 is 540
// pixels. No value means there is nothing to frame at present.
std::optional<engine::Rect> LobbyCamera::FrameBox(const Frame& F, engine::Vec2 Screen) const {
    if (F.Widget) {
        if (!F.Widget->ActiveInHierarchy()) {
            return std::nullopt;
        }
        const auto* Rect = F.Widget->GetComponent<engine::RectTransform>();
        return Rect ? Rect->ScreenRect() : std::nullopt;
    }
    return engine::Rect{F.Shares.x * Screen.x, F.Shares.y * Screen.y, F.Shares.width * Screen.x,
                        F.Shares.height * Screen.y};
}

void LobbyCamera::LateUpdate() {
    const engine::Camera* Cam = gameObject().GetComponent<engine::Camera>();
    if (!Cam) {
        return;
    }
    const engine::Vec2 Screen = Cam->ScreenSize();
    const engine::Vec2 At = Subject ? Subject->transform().Position().XY() : engine::Vec2{};
    // Covers all the views and not just the live one, so a view is already framed when a blend to
    // it begins.
    for (size_t i = 0; i < VirtualCameras.size(); ++i) {
        engine::VirtualCamera* V = VirtualCameras[i].Get();
        const std::optional<engine::Rect> Box = V ? FrameBox(Frames[i], Screen) : std::nullopt;
        if (!Box) {
            continue; // a hidden widget keeps the view where it last was
        }
        const Placement P = Place(At, SubjectHeight, *Box, Screen, Cam->distance);
        const engine::Vec3 Old = V->transform().Position();
        // Depth is left alone; the framing is done by field of view for the camera's distance.
        V->transform().SetPosition({P.Position.x, P.Position.y, Old.z});
        V->fieldOfView = P.FieldOfView;
    }
    if (engine::SpriteRenderer* Plane = plane_.Get()) {
        const float Half = Cam->OrthographicSize() * kCamera.PlaneMargin;
        // The width never falls below the height: an orthographic size of 5 on a portrait screen
        // gives a half of 8 and a 16 by 16 plane.
        Plane->size = {2 * Half * std::max(Cam->Aspect(), 1.f), 2 * Half};
    }
}

engine::SpriteRenderer* LobbyCamera::CreateGradientPlane() {
    if (!gameObject().GetComponent<engine::Camera>()) {
        engine::Log::Error("[ERROR] CameraGradientBackground must be attached to the Camera!");
        return nullptr;
    }
    // A second call returns the existing plane, so there is never a pair of them.
    if (plane_) {
        return plane_.Get();
    }
    engine::GameObject* Plane = engine::GameObject::Create(GradientPlaneName, &gameObject());
    auto* Sprite = Plane->AddComponent<engine::SpriteRenderer>();
    Sprite->sprite = kCamera.PlaneArt;
    Sprite->sortingLayer = kCamera.PlaneLayer;
    if (BGPlaneMat) {
        // Works on a copy, so changes to the plane's material leave BGPlaneMat as it was.
        Sprite->material = BGPlaneMat->Clone();
    }
    plane_ = engine::MakeRef(Sprite);
    return Sprite;
}

} // namespace Orb
