// The lobby's stage: the world camera's three views framing the form where each screen leaves room
// for it, the blend between them, and the one form shared by the menu and the form inventory.

#include "combat/modes/MatchSearchController.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/DragRotation.h"
#include "ui/LobbyCamera.h"
#include "ui/LobbyCurrentEvoForms.h"
#include "ui/LobbyFormModel.h"
#include "ui/UIEvoFormEntry.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

// Checks where the lobby's world camera puts the form on screen, and what the form shows. Tests
// that need the running lobby call Enter first, because the static accessors dereference the lobby
// and its parts unchecked; the placement and missing-camera tests build their own objects and skip
// it. Framing is tested by projecting the form's world position to pixels and comparing it with
// the centre of a UI widget's screen box, once the camera's blend has ended. The inventory test
// then follows the single form model through selection, turning and the return to the menu.
class LobbyStageTest : public test::WorldFixture {
protected:
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static LobbyCamera& Cam() { return *Lobby().LobbyCamera; }
    static LobbyFormModel& Model() { return *Lobby().FormModel; }
    static engine::Camera& WorldCamera() { return *Cam().gameObject().GetComponent<engine::Camera>(); }
    // The form's middle on screen, in pixels.
    static engine::Vec2 FormOnScreen() {
        const engine::Vec3 P = WorldCamera().WorldToScreenPoint(Model().transform().Position());
        return {P.x, P.y};
    }
    // A widget without a screen rectangle gives an empty one, so the framing check then fails on
    // numbers instead of reading an empty optional.
    static engine::Rect BoxOf(const engine::GameObject& Widget) {
        return Widget.GetComponent<engine::RectTransform>()->ScreenRect().value_or(engine::Rect{});
    }
    // An empty camera slot shows as -1, which matches neither the 100 of the live view nor the 0
    // of the others.
    static std::vector<int> Priorities() {
        std::vector<int> Out;
        for (const auto& V : Cam().VirtualCameras) {
            Out.push_back(V ? V->priority : -1);
        }
        return Out;
    }
    void Enter() {
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        world().StepSeconds(0.5);
    }
    // Steps past the blend and checks the form stands in the middle of Box.
    void ExpectFormFramedBy(const engine::Rect& Box) {
        // The extra 0.2 s carries the steps past the end of the blend; measured earlier, the form
        // would still be on its way between two views.
        world().StepSeconds(Cam().RotationDuration + 0.2);
        EXPECT_FALSE(WorldCamera().gameObject().GetComponent<engine::CameraRig>()->IsBlending());
        const engine::Vec2 At = FormOnScreen();
        EXPECT_NEAR(At.x, Box.Center().x, 1.f);
        EXPECT_NEAR(At.y, Box.Center().y, 1.f);
    }
};

// Place only calculates, so each result is given to a real camera and the subject is projected
// back through it. For the off-centre case the box's centre is (20 + 100, 100 + 150), so world
// point (3, -2) must land on pixel (120, 250).
TEST_F(LobbyStageTest, APlacementPutsTheSubjectInTheMiddleOfItsBoxAtItsSize) {
    // Screen and Box are in pixels, with Box given as x, y, width and height; Subject and Height
    // are in world units.
    struct Case {
        const char* Name;
        engine::Vec2 Screen;
        engine::Rect Box;
        engine::Vec2 Subject;
        float Height;
    };
    for (const Case& C : {Case{"centred", {1080, 1920}, {290, 710, 500, 500}, {0, 0}, 5},
                          Case{"off-centre", {540, 960}, {20, 100, 200, 300}, {3, -2}, 4},
                          Case{"landscape", {960, 600}, {600, 50, 300, 300}, {-1, 1}, 5.4f},
                          Case{"wide box", {540, 960}, {0, 600, 540, 200}, {0, 0}, 2}}) {
        SCOPED_TRACE(C.Name);
        // Set before the camera is used, so that it projects with the same screen size that Place
        // is given.
        eng().input().screenSize = C.Screen;
        engine::GameObject* Holder = engine::GameObject::Create("Cam");
        auto* Camera = Holder->AddComponent<engine::Camera>();
        const LobbyCamera::Placement P =
            LobbyCamera::Place(C.Subject, C.Height, C.Box, C.Screen, Camera->distance);
        Holder->transform().SetPosition({P.Position.x, P.Position.y, 0});
        Camera->fieldOfView = P.FieldOfView;
        const engine::Vec3 Middle = Camera->WorldToScreenPoint({C.Subject.x, C.Subject.y, 0});
        EXPECT_NEAR(Middle.x, C.Box.Center().x, 0.5f);
        EXPECT_NEAR(Middle.y, C.Box.Center().y, 0.5f);
        // The subject's height fills the box's shorter side.
        const engine::Vec3 Top = Camera->WorldToScreenPoint({C.Subject.x, C.Subject.y + C.Height * 0.5f, 0});
        // Screen y grows downwards, so the top has the smaller y, and the half height is doubled.
        // In the wide box the shorter side is 200, so a subject 2 units high is drawn at 100
        // pixels a unit.
        EXPECT_NEAR(2 * (Middle.y - Top.y), std::min(C.Box.width, C.Box.height), 0.5f);
        // Removed at once, so the next case does not start with this camera still in the world.
        engine::GameObject::DestroyImmediate(Holder);
    }
}

// Walks menu, inventory, menu, search and menu again. LiveView and the priorities change within
// the call that asks for a view, while the picture follows over the next frames, so the two are
// checked apart.
TEST_F(LobbyStageTest, EachViewFramesTheFormAndTheRigBlendsBetweenThem) {
    Enter();
    EXPECT_EQ(Cam().LiveView(), LobbyCamera::MENU);
    // The slots are in view order, menu first and inventory second; the live view holds 100 and
    // the others 0.
    EXPECT_EQ(Priorities(), (std::vector<int>{100, 0, 0}));
    ExpectFormFramedBy(BoxOf(Lobby().FormPicture->gameObject()));
    EXPECT_EQ(Model().ShownForm(), OrbGameInstance::GetUser()->GetCurrentActiveUnit());

    // The form inventory: its stage box, reached by a blend.
    Lobby().OpenHeroInventory();
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 100, 0}));
    world().Step(2);
    // Proves that the camera travels to the new view instead of jumping, which the framing check
    // alone could not tell.
    EXPECT_TRUE(WorldCamera().gameObject().GetComponent<engine::CameraRig>()->IsBlending());
    ExpectFormFramedBy(BoxOf(Lobby().EvoGrid->Stage->gameObject()));

    Lobby().CloseHeroInventory();
    EXPECT_EQ(Cam().LiveView(), LobbyCamera::MENU);
    ExpectFormFramedBy(BoxOf(Lobby().FormPicture->gameObject()));

    // A match search moves the camera to its own view; cancelling comes back. The inventory cannot
    // open meanwhile, so the camera stays.
    ASSERT_TRUE(world().ClickButton(&Lobby().PlayButton->gameObject()));
    // The search state is read after a frame has passed since the click.
    world().Step();
    ASSERT_TRUE(LobbyGameMode::I()->bMatchSearching);
    EXPECT_EQ(Cam().LiveView(), LobbyCamera::SEARCH);
    Lobby().OpenHeroInventory();
    EXPECT_EQ(Cam().LiveView(), LobbyCamera::SEARCH);
    const engine::Vec2 Screen = WorldCamera().ScreenSize();
    // The search view has no widget to measure, so its box is given as shares of the screen. At
    // 540 by 960 it is 378 by 384 at (81, 192), with its centre at (270, 384).
    ExpectFormFramedBy({0.15f * Screen.x, 0.2f * Screen.y, 0.7f * Screen.x, 0.4f * Screen.y});
    LobbyGameMode::I()->MSearch->Cancel();
    world().Step();
    EXPECT_EQ(Cam().LiveView(), LobbyCamera::MENU);
}

TEST_F(LobbyStageTest, TheMenuFramesTheFormAtEveryWindowShape) {
    Enter();
    for (engine::Vec2 Size : {engine::Vec2{540, 960}, engine::Vec2{540, 1170}, engine::Vec2{960, 600}}) {
        SCOPED_TRACE(testing::PrintToString(Size.x) + "x" + testing::PrintToString(Size.y));
        eng().input().screenSize = Size;
        // The box is measured before ExpectFormFramedBy takes its own steps, so the layout needs
        // these frames to settle at the new size first.
        world().Step(2);
        ExpectFormFramedBy(BoxOf(Lobby().FormPicture->gameObject()));
    }
}

TEST_F(LobbyStageTest, TheBackgroundPlaneLiesUnderEverythingAndCoversTheScreen) {
    Enter();
    // The list is in drawing order, so its front is what everything else is painted over.
    const engine::WorldDrawList List = engine::CollectWorldDrawList(eng());
    ASSERT_FALSE(List.empty());
    const engine::WorldDrawCommand& First = List.front();
    EXPECT_EQ(First.object, LobbyCamera::GradientPlaneName);
    const engine::Vec2 Screen = eng().input().screenSize;
    // The command holds a centre and a full size, so each edge lies half a size from the centre;
    // the four checks together leave no strip of the screen bare.
    EXPECT_LE(First.center.x - First.size.x * 0.5f, 0.f);
    EXPECT_GE(First.center.x + First.size.x * 0.5f, Screen.x);
    EXPECT_LE(First.center.y - First.size.y * 0.5f, 0.f);
    EXPECT_GE(First.center.y + First.size.y * 0.5f, Screen.y);
    // Its material is a copy of its own.
    auto Shared = std::make_shared<engine::Material>("Backdrop");
    engine::GameObject* Other = engine::GameObject::Create("OtherCam");
    // The camera has to be on the object before the plane is asked for; without one
    // CreateGradientPlane returns null.
    Other->AddComponent<engine::Camera>();
    auto* Second = Other->AddComponent<LobbyCamera>();
    Second->BGPlaneMat = Shared;
    engine::SpriteRenderer* Plane = Second->CreateGradientPlane();
    ASSERT_NE(Plane, nullptr);
    // This compares pointers: the plane must not hold the shared material itself, or a change to
    // one plane's material would show on every user of it. The equal name below shows that it was
    // still made from that material.
    EXPECT_NE(Plane->material, Shared);
    EXPECT_EQ(Plane->material->name, "Backdrop");
}

TEST_F(LobbyStageTest, ABackgroundPlaneNeedsACamera) {
    engine::LogCapture Log;
    auto* Lone = engine::GameObject::Create("NoCamera")->AddComponent<LobbyCamera>();
    // The failure is reported by a null result and a log line, so a caller has to check the
    // pointer.
    EXPECT_EQ(Lone->CreateGradientPlane(), nullptr);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error,
                             "[ERROR] CameraGradientBackground must be attached to the Camera!"));
}

TEST_F(LobbyStageTest, TheInventoryShowsAndTurnsTheSameFormAsTheMenu) {
    Enter();
    Lobby().OpenHeroInventory();
    world().Step();
    EVO::UIEvolutionGrid& Grid = *Lobby().EvoGrid;
    // The stage's own picture stays clear; the world's form is turned by a drag across the stage.
    ASSERT_FALSE(Grid.Stage->Forms.empty());
    // Fully transparent, otherwise the flat picture would cover the world's form behind it.
    EXPECT_EQ(Grid.Stage->Forms[0]->color.a, 0.f);
    auto* Turn = Grid.Stage->gameObject().GetComponent<DragRotation>();
    ASSERT_NE(Turn, nullptr);
    // The drag turns the very object the menu shows, not a second model made for the inventory.
    EXPECT_EQ(Turn->HeroVisual.Get(), &Model().gameObject());

    // Tapping a form the player does not own shows it on the stage as a silhouette.
    EVO::UIEvoFormEntry* NotOwned = nullptr;
    // Both loops stop at the first form that is missing from the inventory. Cells without an entry
    // or a form are passed over, so the grid may be smaller than 8 by 8.
    for (int Row = 0; Row < 8 && !NotOwned; ++Row) {
        for (int Branch = 0; Branch < 8 && !NotOwned; ++Branch) {
            EVO::UIEvoFormEntry* E = Grid.EntryAt(Branch, Row);
            if (E && E->Form && !OrbGameInstance::GetUser()->Inv->GetUserItem("EvoForm", E->Form->UID())) {
                NotOwned = E;
            }
        }
    }
    ASSERT_NE(NotOwned, nullptr);
    Grid.OnEntryClick(*NotOwned);
    world().Step();
    EXPECT_EQ(Model().ShownForm(), NotOwned->Form->UID());
    EXPECT_EQ(Model().Body->color, engine::Color::Black());

    // Turned a quarter: the flat picture narrows to its thinnest; turned round it is mirrored.
    Model().transform().SetLocalEulerAngles({0, 90, 0});
    // The body's size and flip are read only after a frame, once the model has answered the new
    // angle.
    world().Step();
    // Edge on, the width stops at this fraction of the height instead of reaching zero, so the
    // form never vanishes in a turn.
    EXPECT_NEAR(Model().Body->size.x, Model().Height * LobbyFormModel::kThinnestTurn, 1e-4f);
    Model().transform().SetLocalEulerAngles({0, 180, 0});
    world().Step();
    EXPECT_NEAR(Model().Body->size.x, Model().Height, 1e-3f);
    // The mirrored side is drawn with a flip and a positive width, so the size check above holds
    // for front and back alike.
    EXPECT_TRUE(Model().Body->flipX);

    Lobby().CloseHeroInventory();
    world().Step();
    // The form tapped in the inventory was only a preview: closing brings back the active form and
    // its normal colour.
    EXPECT_EQ(Model().ShownForm(), OrbGameInstance::GetUser()->GetCurrentActiveUnit());
    EXPECT_EQ(Model().Body->color, engine::Color::White());
}

} // namespace
} // namespace Orb
