// The frame's systems come from one list: the same call makes them for the app and the tests, in the
// order the frame runs them, and nothing is made behind the caller's back.
#include "engine/FrameSystems.h"

#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using engine::Engine;

TEST(FrameSystems, TheListIsMadeOnceInFrameOrder) {
    Engine eng;
    engine::AddFrameSystems(eng);
    auto* ui = eng.GetSystem<engine::UISystem>();
    auto* physics = eng.GetSystem<engine::Physics2D>();
    auto* nav = eng.GetSystem<engine::NavMesh>();
    auto* tweens = eng.GetSystem<engine::TweenRunner>();
    auto* loader = eng.GetSystem<engine::AssetLoader>();
    ASSERT_TRUE(ui && physics && nav && tweens && loader);
    EXPECT_EQ(&engine::Physics2D::Of(eng), physics);
    EXPECT_EQ(&engine::NavMesh::Of(eng), nav);

    // A second call (a fixture on an engine the app already set up) adds nothing.
    EXPECT_EQ(&engine::AddFrameSystems(eng), &eng);
    EXPECT_EQ(eng.GetSystem<engine::UISystem>(), ui);
    EXPECT_EQ(eng.GetSystem<engine::Physics2D>(), physics);
    EXPECT_EQ(eng.GetSystem<engine::NavMesh>(), nav);
    EXPECT_EQ(eng.GetSystem<engine::TweenRunner>(), tweens);
    EXPECT_EQ(eng.GetSystem<engine::AssetLoader>(), loader);
}

TEST(FrameSystems, NoSystemAddsItselfOnFirstUse) {
    Engine eng;
    EXPECT_THROW(engine::Physics2D::Of(eng), std::logic_error);
    EXPECT_THROW(engine::NavMesh::Of(eng), std::logic_error);
    EXPECT_EQ(eng.GetSystem<engine::Physics2D>(), nullptr);
    EXPECT_EQ(eng.GetSystem<engine::NavMesh>(), nullptr);
}

// Moves a few objects so the hash has something to fold.
uint64_t HashAfterFrames(bool frameSystems, bool askForNavigation) {
    Engine eng(engine::EngineConfig{.seed = 9});
    if (frameSystems) {
        engine::AddFrameSystems(eng);
    }
    for (int i = 0; i < 4; ++i) {
        eng.CreateObject("Thing" + std::to_string(i))->transform().SetLocalPosition({float(i), 1, 0});
    }
    if (askForNavigation) {
        engine::NavMesh::Of(eng);
    }
    eng.Run(30);
    return eng.StateHash();
}

// Systems made up front hash as they did when they came on first use: empty physics and navigation no
// one asked for add nothing, navigation once asked for takes part.
TEST(FrameSystems, UnusedSystemsLeaveTheStateHashAsItWas) {
    const uint64_t bare = HashAfterFrames(false, false);
    EXPECT_EQ(HashAfterFrames(true, false), bare);
    EXPECT_NE(HashAfterFrames(true, true), bare);
}

} // namespace
