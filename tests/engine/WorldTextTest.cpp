// Text drawn in the world: placed and sized through the camera, culled off screen, sorted with the rest.
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/WorldDrawList.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::WorldDrawCommand::Kind;

// A label under a half-scale holder is run through CollectWorldDrawList three times: visible, with
// empty text, then far away. The first pass checks the one text command against values the camera
// computes itself, so no pixel numbers are fixed here.
TEST(WorldTextTest, ALabelIsDrawnAtItsPointAtItsSizeAndHiddenWhenEmptyOrAway) {
    engine::Engine Eng{engine::EngineConfig{}};
    Eng.input().screenSize = {1080, 1920};
    engine::GameObject* CamObject = Eng.CreateObject("Camera");
    CamObject->tag = engine::Camera::kMainTag;
    auto* Cam = CamObject->AddComponent<engine::Camera>();
    engine::GameObject* Holder = Eng.CreateObject("Holder");
    Holder->transform().SetLocalScale({0.5f, 0.5f, 1});
    engine::GameObject* Label = Eng.CreateObject("Label", Holder);
    // SetPosition takes world coordinates, so the holder's 0.5 scale does not pull the label off
    // (1, 2), the point projected below.
    Label->transform().SetPosition({1, 2, 0});
    auto* T = Label->AddComponent<engine::TextRenderer>();
    T->text = "42";
    T->fontSize = 0.8f;
    T->color = {1, 0, 0, 0.5f};

    engine::WorldDrawList List = engine::CollectWorldDrawList(Eng);
    ASSERT_EQ(List.size(), 1u);
    const engine::WorldDrawCommand& C = List[0];
    EXPECT_EQ(C.kind, Kind::Text);
    EXPECT_EQ(C.text, "42");
    const engine::Vec3 At = Cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(C.center.x, At.x, 0.01f);
    EXPECT_NEAR(C.center.y, At.y, 0.01f);
    // The holder's scale shrinks the text too: 0.8 * 0.5 = 0.4 world units, then turned into
    // pixels.
    EXPECT_NEAR(C.fontSize, 0.8f * 0.5f * Cam->PixelsPerUnit(), 0.01f);
    EXPECT_EQ(C.color, (engine::Color{1, 0, 0, 0.5f}));
    // The shadow fades with the text.
    EXPECT_NEAR(C.shadowColor.a, T->shadowColor.a * 0.5f, 1e-5f);

    T->text.clear();
    EXPECT_TRUE(engine::CollectWorldDrawList(Eng).empty());
    // The text is restored first, so distance alone explains the empty list.
    T->text = "far";
    Label->transform().SetPosition({1e4f, 0, 0});
    EXPECT_TRUE(engine::CollectWorldDrawList(Eng).empty());
}

} // namespace
