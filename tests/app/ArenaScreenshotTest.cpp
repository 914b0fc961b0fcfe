// Each shipped arena drawn by the SDL front end: the whole level from above (floor, walls, obstacles,
// orbs, heals, the safe area's ring and shade) and the battle camera's view with fighters on their
// spawn points. Runs offscreen; set ORB_KEEP_ARENA_SHOTS to a folder to keep the PNGs.

#include "app/SdlFrontEnd.h"
#include "combat/arena/ArenaBuilder.h"
#include "combat/modes/CombatEnvironment.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/combat/ArenaFixture.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Builds the arena given by the test parameter, steps the world and checks what the SDL front end
// really drew. OpenFrontEnd has to run first; after that Frame pushes one input frame through the
// engine, presents it and refreshes Pixels, Width and Height, which At then samples by world
// position. The test first frames the whole level and compares floor, wall and missing-picture
// colours, then moves the same camera in close and spawns five fighters for a second picture.
// Pictures are written to a temporary folder and leave it only through Keep.
class ArenaScreenshotTest : public Orb::test::FighterArena, public testing::WithParamInterface<const char*> {
protected:
    void OpenFrontEnd() {
        Front = app::test::OpenOffscreen(eng().contentDir());
        ASSERT_TRUE(Front->Ok()) << Front->Error();
    }
    // The order matters: input is polled and submitted before the step that uses it, and the
    // pixels are read back after Present, so they show the state after this step. A non-empty Shot
    // also saves the frame as a picture.
    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(eng(), In));
        eng().input().Submit(In);
        Step();
        ASSERT_TRUE(Front->Present(eng(), Shot));
        ASSERT_TRUE(Front->ReadPixels(Pixels, Width, Height));
    }
    // Screen points are rescaled to picture pixels because the two sizes may differ: with a screen
    // 540 wide and a picture 1080 wide, x = 100 reads column 200. Points outside the picture are
    // clamped and read the nearest edge pixel.
    uint32_t At(engine::Vec2 World) {
        const engine::Vec3 S = Cam->WorldToScreenPoint({World.x, World.y, 0});
        const long X = std::lround(S.x * static_cast<float>(Width) / eng().input().screenSize.x);
        const long Y = std::lround(S.y * static_cast<float>(Height) / eng().input().screenSize.y);
        return Pixels[static_cast<size_t>(std::clamp<long>(Y, 0, Height - 1)) * static_cast<size_t>(Width) +
                      static_cast<size_t>(std::clamp<long>(X, 0, Width - 1))];
    }
    void Keep(const fs::path& Shot, const std::string& Name) {
        if (const char* Dir = std::getenv("ORB_KEEP_ARENA_SHOTS")) {
            fs::create_directories(Dir);
            fs::copy_file(Shot, fs::path(Dir) / Name, fs::copy_options::overwrite_existing);
        }
    }

    std::unique_ptr<app::SdlFrontEnd> Front;
    std::vector<uint32_t> Pixels;
    int Width = 0, Height = 0;
    Orb::test::TempDir Tmp{"orb-arena-shot"};
};

TEST_P(ArenaScreenshotTest, TheArenaReadsAsALevel) {
    const std::string Name = GetParam();
    OpenFrontEnd();
    Orb::test::RegisterTestPickups(eng());
    Orb::FArenaLayout Layout = Orb::LoadArenaLayout(eng().contentDir(), Name);
    // With a single angle of 0 left to choose, the layout's own coordinates can be used as world
    // positions for the pixel samples below.
    Layout.PossibleAngles = {0};
    const Orb::FArenaObjects A = Orb::ArenaBuilder::Build(eng(), Name, Layout);
    ASSERT_TRUE(A.bNavMesh);
    Orb::test::RunBeginPlay(*A.Environment, [this] { Step(); });
    ASSERT_GT(A.Environment->ExperiencePickups.size(), 100u);

    // From above: the whole level with its walls.
    const float HalfHeight = Layout.Size.y * 0.5f + Layout.WallThickness + 1;
    // The field of view is vertical and the picture is 9:16 upright, so the width is converted to
    // the height needed to show it. A 40 x 40 level with walls 1 thick has half sizes of 22; the
    // width then needs 22 * 16 / 9 = 39.1, which wins over 22 and gives about 105 degrees at
    // distance 30.
    const float HalfWidth = (Layout.Size.x * 0.5f + Layout.WallThickness + 1) * 16.f / 9.f;
    Cam->distance = 30;
    Cam->fieldOfView = 2 * std::atan(std::max(HalfHeight, HalfWidth) / 30.f) * 180.f / 3.14159265f;
    Cam->transform().SetPosition({0, 0, 0});
    Frame();
    const fs::path Whole = Tmp.path() / (Name + "_whole.png");
    Frame(Whole);
    ASSERT_TRUE(fs::exists(Whole));
    Keep(Whole, Name + "_whole.png");
    // The floor is sampled slightly off the first spawn point, and the wall halfway through the
    // thickness of the top border.
    const uint32_t FloorPixel = At({Layout.SpawnPoints[0].x + 0.3f, Layout.SpawnPoints[0].y + 0.3f});
    const uint32_t WallPixel = At({0, Layout.Size.y * 0.5f + Layout.WallThickness * 0.5f});
    EXPECT_NE(FloorPixel & 0xffffff, WallPixel & 0xffffff) << "the border wall stands out from the floor";
    EXPECT_NE(FloorPixel & 0xffffff, 0xff00ffu) << "the floor picture loaded";
    // One magenta pixel anywhere is enough to fail. The mask drops the top byte, and this colour
    // reads the same if red and blue are swapped.
    size_t Magenta = 0;
    for (uint32_t P : Pixels) {
        Magenta += (P & 0xffffff) == 0xff00ffu ? 1 : 0;
    }
    EXPECT_EQ(Magenta, 0u) << "every picture of the arena exists";

    // The battle camera: fighters on their spawn points, seen at the battle's field of view.
    // The user on the first spawn point, four bots closing in around it (on the walkable mesh).
    const char* Forms[] = {"WOLF_2", "BEAR_3", "SNAKE_2", "SHARK_4", "BEAR_1"};
    const engine::Vec3 Centre = A.Environment->SpawnPoints[0]->transform().Position();
    const engine::Vec2 Offsets[] = {{0, 0}, {-3.5f, 4.5f}, {3.5f, 3}, {-3, -5}, {4, -4.5f}};
    for (int I = 0; I < 5; ++I) {
        engine::NavMeshHit Hit;
        // A wanted spot may lie inside an obstacle, so it is moved to the nearest walkable point
        // within 3 units; if there is none, the test stops before spawning that fighter.
        const engine::Vec3 Want = Centre + engine::Vec3{Offsets[I].x, Offsets[I].y, 0};
        ASSERT_TRUE(engine::NavMesh::Of(eng()).SamplePosition(Want, Hit, 3));
        Spawn(I, Forms[I], {Hit.position.x, Hit.position.y, 0});
    }
    Cam->fieldOfView = 40;
    Cam->transform().SetPosition(Centre);
    // Ten frames run with the fighters in place before the one that is saved.
    for (int I = 0; I < 10; ++I) {
        Frame();
    }
    const fs::path Battle = Tmp.path() / (Name + "_battle.png");
    Frame(Battle);
    ASSERT_TRUE(fs::exists(Battle));
    Keep(Battle, Name + "_battle.png");
}

INSTANTIATE_TEST_SUITE_P(ShippedArenas, ArenaScreenshotTest,
                         testing::Values("Arena_Forest", "Arena_Desert", "Arena_Ice"));

} // namespace
