// The headless front end keeps what would have been drawn, so tests and tools can read it.

#include "app/NullFrontEnd.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

// Sends one unmoved sprite and a tagged main camera through a single Poll, Tick and Present,
// reading the world list before and after Present because that call fills it.
TEST(NullFrontEndTest, KeepsTheWorldListOfTheLastPresent) {
    engine::Engine eng{engine::EngineConfig{}};
    app::NullFrontEnd front;
    engine::GameObject* camera = eng.CreateObject("Main Camera");
    camera->tag = engine::Camera::kMainTag;
    camera->AddComponent<engine::Camera>();
    eng.CreateObject("Orb")->AddComponent<engine::SpriteRenderer>()->sprite = "art/orb.svg";
    engine::InputFrame input;
    ASSERT_TRUE(front.Poll(eng, input));
    eng.Tick(1.f / 60.f);
    EXPECT_TRUE(front.LastWorldList().empty()) << "nothing before the first Present";
    ASSERT_TRUE(front.Present(eng));
    // Stops the test here on a wrong count, so the reads of element 0 below stay in range.
    ASSERT_EQ(front.LastWorldList().size(), 1u);
    EXPECT_EQ(front.LastWorldList()[0].sprite, "art/orb.svg");
    // The sprite sits mid-view: half of 1080 is 540.
    EXPECT_NEAR(front.LastWorldList()[0].center.x, 540, 1e-3f) << "in the reference screen's pixels";
}

} // namespace
