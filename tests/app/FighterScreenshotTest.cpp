// Two fighters from the game's templates, drawn by the SDL front end from their form art in a small
// walled arena: the player walks toward the bot, both turn to each other, and the picture is saved.
// Runs offscreen, so it needs no display (set ORB_KEEP_SCREENSHOT to keep the PNG).

#include "app/SdlFrontEnd.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnVisual.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class FighterScreenshotTest : public Orb::test::FighterArena {
protected:
    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(eng(), In));
        In.keysHeld = Keys;
        eng().input().keyMap.Apply(In);
        eng().input().Submit(In);
        Step();
        ASSERT_TRUE(Front->Present(eng(), Shot));
        ASSERT_TRUE(Front->ReadPixels(Pixels, Width, Height));
    }
    uint32_t At(engine::Vec3 World) {
        const engine::Vec3 S = Cam->WorldToScreenPoint(World);
        const long X = std::lround(S.x * static_cast<float>(Width) / eng().input().screenSize.x);
        const long Y = std::lround(S.y * static_cast<float>(Height) / eng().input().screenSize.y);
        return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)];
    }

    std::unique_ptr<app::SdlFrontEnd> Front;
    std::vector<std::string> Keys;
    std::vector<uint32_t> Pixels;
    int Width = 0, Height = 0;
    Orb::test::TempDir Tmp{"orb-fighter-shot"};
};

TEST_F(FighterScreenshotTest, TwoFightersFromTheirArtFaceEachOther) {
    app::SdlFrontEndConfig Config;
    Config.offscreen = true;
    Front = std::make_unique<app::SdlFrontEnd>(Config);
    ASSERT_TRUE(Front->Ok()) << Front->Error();
    Front->resolveSprite = [Content = eng().contentDir()](const std::string& Address) {
        const fs::path File = Content / Address;
        return fs::is_regular_file(File) ? app::SpriteFile{app::SpriteFile::State::Ready, File}
                                         : app::SpriteFile{};
    };
    auto* Floor = engine::GameObject::Create("Floor")->AddComponent<engine::SpriteRenderer>();
    Floor->sprite = "art/arenas/Arena_Forest/floor.svg";
    Floor->size = {14, 24};
    Floor->tileSize = {4, 4};
    Floor->sortingLayer = engine::SortingLayer::Floor;
    for (engine::GameObject* W : {Wall({0, 9}, {12, 1}), Wall({0, -9}, {12, 1}), Wall({-3, 0}, {1, 3})}) {
        auto* Look = W->AddComponent<engine::SpriteRenderer>();
        Look->sprite = "art/arenas/Arena_Forest/wall.svg";
        Look->tileSize = {1, 1};
    }

    Orb::PlayerController& Player = SpawnPlayer("WOLF_3", {-2, -4, 0});
    Orb::AIController& Bot = SpawnBot(1, "BEAR_2", {2, 4, 0});
    Keys = {"W"};
    for (int i = 0; i < 45; ++i) {
        Frame();
    }
    Keys = {};
    Frame();
    ASSERT_EQ(Player.Pawn->MyVisual->LoadedFormUID(), "WOLF_3");
    ASSERT_EQ(Bot.Pawn->MyVisual->LoadedFormUID(), "BEAR_2");
    // The player walked up; each looks at the other.
    EXPECT_GT(Player.Pawn->transform().Position().y, -2.f);
    ASSERT_TRUE(Player.Pawn->MoveComp->TrackMe);
    ASSERT_TRUE(Bot.Pawn->MoveComp->TrackMe);

    const fs::path Shot = Tmp.path() / "fighters.png";
    Frame(Shot);
    ASSERT_TRUE(fs::exists(Shot));
    // Each creature covers its own spot: hiding its model changes the pixel there.
    for (Orb::CombatPawnController* Ctr :
         {static_cast<Orb::CombatPawnController*>(&Player), static_cast<Orb::CombatPawnController*>(&Bot)}) {
        const engine::Vec3 Where = Ctr->Pawn->transform().Position();
        const uint32_t With = At(Where);
        Ctr->Pawn->MyVisual->Base->SetActive(false);
        Frame();
        const uint32_t Without = At(Where);
        Ctr->Pawn->MyVisual->Base->SetActive(true);
        EXPECT_NE(With, Without) << Ctr->Pawn->FCPlayer->HeroName;
    }
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_FIGHTERS")) {
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }
}

} // namespace
