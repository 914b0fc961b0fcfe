// Three bots on a walled arena with obstacles, drawn by the SDL front end: they wander, collect orbs
// and fight on the navigation mesh round the obstacles, and the picture is saved. Runs offscreen, so
// it needs no display (set ORB_KEEP_SCREENSHOT_BOTS to keep the PNG).

#include "app/SdlFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/combat/BotArena.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs bots frame by frame against an offscreen renderer. The fixture lays a floor, seven blocks
// and the navigation mesh; then each frame polls the front end, submits its input, steps the world
// and draws the result. The test opens the front end first, because Frame works through it, and
// spawns the bots once the mesh is there. After every frame each pawn must still be on the mesh,
// and at the end its position is compared with the one recorded at spawn.
class BotScreenshotTest : public Orb::test::BotArena {
protected:
    void OpenFrontEnd() {
        Front = app::test::OpenOffscreen(eng().contentDir());
        ASSERT_TRUE(Front->Ok()) << Front->Error();
    }
    void Looks(engine::GameObject* Go, const std::string& Sprite, engine::Vec2 Size, int Layer) {
        auto* Look = Go->AddComponent<engine::SpriteRenderer>();
        Look->sprite = Sprite;
        Look->size = Size;
        Look->sortingLayer = Layer;
    }
    void Arena() {
        const std::string Art = "art/arenas/Arena_Forest/";
        auto* Floor = engine::GameObject::Create("Floor")->AddComponent<engine::SpriteRenderer>();
        Floor->sprite = Art + "floor.svg";
        Floor->size = {2 * Half, 2 * Half};
        Floor->tileSize = {4, 4};
        Floor->sortingLayer = engine::SortingLayer::Floor;
        struct Block {
            engine::Vec2 At, Size;
        };
        // The first four blocks frame the field. A centre at Half + 0.5 with a thickness of 1 puts
        // the inner face exactly at Half, and the extra 2 in length closes the corners. The other
        // three are obstacles: the middle one covers x from -1 to 1 and y from -5 to 5.
        const Block Blocks[] = {{{0, Half + 0.5f}, {2 * Half + 2, 1}},
                                {{0, -Half - 0.5f}, {2 * Half + 2, 1}},
                                {{-Half - 0.5f, 0}, {1, 2 * Half}},
                                {{Half + 0.5f, 0}, {1, 2 * Half}},
                                {{0, 0}, {2, 10}},
                                {{-7, 6}, {6, 2}},
                                {{7, -6}, {6, 2}}};
        for (const Block& B : Blocks) {
            auto* Look = Wall(B.At, B.Size)->AddComponent<engine::SpriteRenderer>();
            Look->sprite = Art + "wall.svg";
            Look->tileSize = {1, 1};
            Look->sortingLayer = engine::SortingLayer::Floor + 1;
        }
        // Comes after the walls, which the mesh has to leave out.
        BuildMesh();
    }
    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(eng(), In));
        // Submitted before the step, so that the step works with this frame's input.
        eng().input().Submit(In);
        Step();
        ASSERT_TRUE(Front->Present(eng(), Shot));
    }

    std::unique_ptr<app::SdlFrontEnd> Front;
    Orb::test::TempDir Tmp{"orb-bot-shot"};
};

TEST_F(BotScreenshotTest, BotsMoveRoundObstaclesOnTheMesh) {
    OpenFrontEnd();
    Cam->fieldOfView = 62;
    Arena();
    std::vector<Orb::AIController*> Bots{&SpawnThinkingBot(1, {-10, -10, 0}),
                                         &SpawnThinkingBot(2, {10, 10, 0}),
                                         &SpawnThinkingBot(3, {-10, 10, 0}, "MELEE_GUN")};
    std::vector<engine::Vec3> Starts;
    for (Orb::AIController* Bot : Bots) {
        Starts.push_back(Bot->Pawn->transform().Position());
    }
    for (int I = 0; I < 12; ++I) {
        // Twelve steps of 0.52 rad come to almost a full turn, so the orbs form a nearly even ring
        // of radius 11. For I = 3 the angle is 1.56 and the orb lies near (0.12, 11).
        const float A = static_cast<float>(I) * 0.52f;
        engine::GameObject* O = Orb({std::cos(A) * 11.f, std::sin(A) * 11.f});
        Looks(O, "art/pickups/orb_medium.svg", {0.6f, 0.6f}, engine::SortingLayer::Ground + 1);
    }
    // The check runs after each of the 300 frames, since a look at the end alone would miss a bot
    // that cut through an obstacle and came out again.
    for (int F = 0; F < 60 * 5; ++F) {
        Frame();
        for (Orb::AIController* Bot : Bots) {
            const engine::Vec3 P = Bot->Pawn->transform().Position();
            ASSERT_TRUE(OnMesh(P)) << Bot->Pawn->FCPlayer->HeroName << " off the mesh at " << P.x << ", "
                                   << P.y;
        }
    }
    const fs::path Shot = Tmp.path() / "bots.png";
    Frame(Shot);
    ASSERT_TRUE(fs::exists(Shot));
    for (size_t I = 0; I < Bots.size(); ++I) {
        // This is the straight distance from the start, not the length of the path walked.
        EXPECT_GT(engine::Vec2::Distance(Bots[I]->Pawn->transform().Position().XY(), Starts[I].XY()), 2)
            << Bots[I]->Pawn->FCPlayer->HeroName << " stood still";
    }
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_BOTS")) {
        // Without overwrite_existing the copy would throw when the PNG of an earlier run is still
        // there.
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }
}

} // namespace
