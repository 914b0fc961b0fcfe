// Things on the floor drawn by the SDL front end from their templates: experience orbs, a heal
// pickup and two mines, one laid by the user (friend tint) and one by a bot (enemy tint).

#include "app/SdlFrontEnd.h"
#include "combat/modes/PickupTemplates.h"
#include "combat/modes/SpawnMine.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Owns an engine with the frame systems and a main camera, plus an offscreen front end. Frame()
// advances and draws one step and refreshes pixels; At() then looks up a world point in that
// picture through the camera, so Frame() has to run first: until then pixels is empty and width
// and height are 0.
class PickupsScreenshotTest : public testing::Test {
protected:
    PickupsScreenshotTest() {
        AddFrameSystems(eng);
        GameObject* g = eng.CreateObject("Main Camera");
        g->tag = Camera::kMainTag;
        cam = g->AddComponent<Camera>();
        cam->fieldOfView = 22;
        cam->distance = 30;
        front = app::test::OpenOffscreen(eng.contentDir());
    }
    // Polls, ticks, draws and reads back in that order, so pixels holds what this tick drew. A
    // failed ASSERT returns from Frame() alone; the test body that called it carries on.
    void Frame(const fs::path& shot = {}) {
        InputFrame input;
        ASSERT_TRUE(front->Poll(eng, input));
        eng.Tick(1.f / 60.f);
        ASSERT_TRUE(front->Present(eng, shot));
        ASSERT_TRUE(front->ReadPixels(pixels, width, height));
    }
    uint32_t At(Vec2 World) const {
        const Vec3 s = cam->WorldToScreenPoint(Vec3{World});
        EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(width) &&
                    s.y < static_cast<float>(height))
            << "off screen: " << World.x << "," << World.y;
        // EXPECT_TRUE only records the failure, so the condition is tested again to keep the index
        // below inside pixels.
        if (!(s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(width) && s.y < static_cast<float>(height))) {
            return 0;
        }
        // Rows lie one after another: in a picture 100 wide, the point (10.7, 2.3) truncates to 2
        // * 100 + 10 = 210.
        return pixels[static_cast<size_t>(s.y) * static_cast<size_t>(width) + static_cast<size_t>(s.x)];
    }

    Orb::test::TempDir tmp{"orb-pickups-shot"};
    Engine eng{EngineConfig{}};
    std::unique_ptr<app::SdlFrontEnd> front;
    Camera* cam = nullptr;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(PickupsScreenshotTest, OrbsAHealAndFriendAndEnemyMinesOnTheFloor) {
    ASSERT_TRUE(front->Ok()) << front->Error();
    auto* Floor = eng.CreateObject("Floor")->AddComponent<SpriteRenderer>();
    Floor->sprite = "art/arenas/Arena_Forest/floor.svg";
    Floor->size = {12, 16};
    Floor->tileSize = {4, 4};
    Floor->sortingLayer = SortingLayer::Floor;

    const Orb::FPickupTemplate OrbLook =
        Orb::PickupTemplates::ReadPickupTemplate(eng.contentDir(), Orb::PickupTemplates::XPPickupAddress);
    // Spaced so that the point 0.45 above an orb, sampled at the end as bare floor, stays clear of
    // the others: above (-1.5, 2) it is about 0.74 from the neighbour at (-2, 3).
    const Vec2 OrbsAt[] = {{-2, 3}, {-1, 3.5f}, {0, 3}, {1, 3.5f}, {2, 3}, {-1.5f, 2}, {0.5f, 2}, {1.5f, 2}};
    for (Vec2 At : OrbsAt) {
        Orb::PickupTemplates::BuildXPPickup(eng, nullptr, OrbLook)->transform().SetPosition(Vec3{At});
    }
    Orb::PickupTemplates::BuildHealPickup(
        eng, nullptr,
        Orb::PickupTemplates::ReadPickupTemplate(eng.contentDir(), Orb::PickupTemplates::HealPickupAddress))
        ->transform()
        .SetPosition({0, 0, 0});
    const Orb::FMineTemplate MineLook = Orb::PickupTemplates::ReadMineTemplate(eng.contentDir());
    GameObject* Friend = Orb::PickupTemplates::BuildMine(eng, nullptr, MineLook);
    Friend->transform().SetPosition({-2, -2.5f, 0});
    // Both mines are built from the same template; the instigator, 0 here and 4 below, is what
    // sets their tints apart.
    Friend->GetComponent<Orb::SpawnMine>()->SetInstigator(0);
    GameObject* Enemy = Orb::PickupTemplates::BuildMine(eng, nullptr, MineLook);
    Enemy->transform().SetPosition({2, -2.5f, 0});
    Enemy->GetComponent<Orb::SpawnMine>()->SetInstigator(4);

    // The checks below see the second frame, since each call overwrites pixels.
    Frame();
    const fs::path Shot = tmp.path() / "pickups.png";
    Frame(Shot);
    EXPECT_TRUE(fs::exists(Shot));
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_PICKUPS")) {
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }

    // The circles under the mines differ: bluish for the user's, reddish for the bot's. Sample the
    // ring just outside the mine's own picture.
    const uint32_t FriendRing = At({-2 + 0.75f, -2.5f}), EnemyRing = At({2 + 0.75f, -2.5f});
    // Channels become signed ints because blue minus red can be negative: R 140 and B 70 give -70,
    // which would wrap around in uint32_t.
    const auto R = [](uint32_t P) { return static_cast<int>((P >> 16) & 0xff); };
    const auto B = [](uint32_t P) { return static_cast<int>(P & 0xff); };
    EXPECT_GT(B(FriendRing) - R(FriendRing), B(EnemyRing) - R(EnemyRing));
    EXPECT_GT(R(EnemyRing), R(FriendRing));
    // Every orb shows over the floor.
    for (Vec2 At_ : OrbsAt) {
        // The loop variable is At_ because a local named At, as in the placing loop, would hide
        // the method called here.
        EXPECT_NE(At(At_), At(At_ + Vec2{0, 0.45f})) << At_.x << "," << At_.y;
    }
}

} // namespace
