#pragma once
// The lobby's world camera: three views of the stage (the menu, the form inventory and the match
// search), one virtual camera each. The view asked for takes the top priority and the camera rig
// blends to it. Each view frames the form into a box of the screen (a widget's box, or a share of
// the screen), so the form stands where the screen's layout leaves room for it at any window shape.

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

#include <array>

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class VirtualCamera;
} // namespace engine

namespace Orb {

class LobbyCamera : public engine::Component {
public:
    enum EView { MENU = 0, INVENTORY = 1, SEARCH = 2, VIEW_COUNT = 3 };
    static constexpr int LivePriority = 100;
    static constexpr const char* GradientPlaneName = "Gradient Plane";

    // Where a view wants the form on screen: a widget's box, or (without one) shares of the
    // screen's width and height from its top left.
    struct Frame {
        engine::Ref<engine::GameObject> Widget;
        engine::Rect Shares{0.25f, 0.25f, 0.5f, 0.5f};
    };
    // Where the camera stands and how wide it looks so that the subject fills a box on screen.
    struct Placement {
        engine::Vec2 Position;
        float FieldOfView = 40;
    };

    std::array<engine::Ref<engine::VirtualCamera>, VIEW_COUNT> VirtualCameras;
    std::array<Frame, VIEW_COUNT> Frames;
    // The form on the stage and its height in world units.
    engine::Ref<engine::GameObject> Subject;
    float SubjectHeight = 5.4f;
    // The background gradient's material; the plane takes a copy of its own.
    engine::MaterialPtr BGPlaneMat;
    // Seconds a change of view takes.
    float RotationDuration = 0.3f;

    void ShowForMenu() { ShowView(MENU); }
    void ShowForInventory() { ShowView(INVENTORY); }
    void ShowForCombatSearch() { ShowView(SEARCH); }
    EView LiveView() const { return live_; }
    engine::Vec3 StartLocalPosition() const { return startLocalPosition_; }

    // The background plane behind everything the camera sees; none (and an error) without a camera.
    engine::SpriteRenderer* CreateGradientPlane();
    engine::SpriteRenderer* GradientPlane() const { return plane_.Get(); }

    // The camera that puts Subject (world point, Height units tall) into Box (screen pixels, y down)
    // on a screen of ScreenSize pixels, looking from Distance.
    static Placement Place(engine::Vec2 Subject, float Height, const engine::Rect& Box,
                           engine::Vec2 ScreenSize, float Distance);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ShowView(EView View);
    std::optional<engine::Rect> FrameBox(const Frame& F, engine::Vec2 Screen) const;

    EView live_ = MENU;
    engine::Vec3 startLocalPosition_;
    engine::Ref<engine::SpriteRenderer> plane_;
};

} // namespace Orb
