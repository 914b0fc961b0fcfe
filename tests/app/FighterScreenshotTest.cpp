// Two fighters from the game's templates, drawn by the SDL front end from their form art in a small
// walled arena: the player walks toward the bot, both turn to each other, and the picture is saved.
// Runs offscreen, so it needs no display (set ORB_KEEP_SCREENSHOT to keep the PNG).

#include "app/SdlFrontEnd.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "core/Configs.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "services/TheObjectPool.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Puts two fighters in a small walled arena and judges them by what is drawn as well as by their
// state. Frame puts the scripted keys into the input, steps the world, presents it and reads the
// picture back; At then finds the pixel for a world position, so it always speaks of the last
// frame drawn. One test walks the player up to the bot and hides each model in turn to see its
// pixel change. The other arms both and waits for a frame with both hurt and bullets in flight.
class FighterScreenshotTest : public Orb::test::FighterArena {
protected:
    void OpenFrontEnd() {
        Front = app::test::OpenOffscreen(eng().contentDir());
        ASSERT_TRUE(Front->Ok()) << Front->Error();
    }
    void ForestFloorAndWalls() {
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
    }

    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(eng(), In));
        // The scripted keys replace whatever was polled. They must be in place before the key map
        // is applied, and both must come before Submit, or the step would not see them.
        In.keysHeld = Keys;
        eng().input().keyMap.Apply(In);
        eng().input().Submit(In);
        Step();
        ASSERT_TRUE(Front->Present(eng(), Shot));
        ASSERT_TRUE(Front->ReadPixels(Pixels, Width, Height));
    }
    // Scales a screen point to the picture: if the picture is twice as wide as screenSize, x = 100
    // becomes column 200. Pixels are stored row by row, hence Y * Width + X. The index is not
    // checked, so the position must be in view and a frame must have been read back before.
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
    OpenFrontEnd();
    ForestFloorAndWalls();

    Orb::PlayerController& Player = SpawnPlayer("WOLF_3", {-2, -4, 0});
    Orb::AIController& Bot = SpawnBot(1, "BEAR_2", {2, 4, 0});
    Keys = {"W"};
    for (int i = 0; i < 45; ++i) {
        Frame();
    }
    // The key is released and one more frame drawn, so the checks do not fall in the middle of a
    // held key.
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
        // Taken before the model is hidden, so both pixels are read at the same world position
        // even if the fighter moves during the extra frame.
        const engine::Vec3 Where = Ctr->Pawn->transform().Position();
        const uint32_t With = At(Where);
        Ctr->Pawn->MyVisual->Base->SetActive(false);
        // Needed to refresh Pixels; without it both reads would see the same picture. The model is
        // switched on again afterwards but not redrawn, so the bot's first pixel comes from the
        // frame without the player, which is harmless as each fighter is read at its own place.
        Frame();
        const uint32_t Without = At(Where);
        Ctr->Pawn->MyVisual->Base->SetActive(true);
        EXPECT_NE(With, Without) << Ctr->Pawn->FCPlayer->HeroName;
    }
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_FIGHTERS")) {
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }
}

// Both armed from the shipped guns, both firing on their own: bullets fly both ways, both get hurt,
// and the picture shows the exchange.
TEST_F(FighterScreenshotTest, TwoArmedFightersExchangeFire) {
    OpenFrontEnd();
    ForestFloorAndWalls();
    Lumo::TheObjectPool* Pool = Lumo::TheObjectPool::I();
    for (const Lumo::Pool& Description : Orb::WeaponPoolObjects::ContentPools()) {
        // The pools are filled before the guns are handed out below, so projectiles are there when
        // firing starts. The first prefab of each description is used, so its list must not be
        // empty.
        Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
    }
    Orb::PlayerController& Player = SpawnPlayer("SHARK_3", {0, -3, 0});
    Orb::AIController& Bot = SpawnBot(1, "SNAKE_4", {0, 3, 0});
    for (auto [Pawn, GunUID] :
         {std::pair{Player.Pawn.Get(), "PISTOL"}, std::pair{Bot.Pawn.Get(), "SHOTGUN"}}) {
        const std::optional<Orb::FGun> Gun = Orb::Configs::GetGunData(GunUID);
        // A gun missing from the configs stops the test here with its name, before the empty
        // optional is read.
        ASSERT_TRUE(Gun) << GunUID;
        Pawn->FirePower->BeginPlay(engine::MakeRef(Pawn), {*Gun}, {});
    }
    Player.bAutoFire = true;
    Bot.bAutoFire = true;

    // Counts sprites in the list the front end drew last, so a bullet that exists but is not drawn
    // does not count.
    auto Projectiles = [&] {
        int N = 0;
        for (const auto& C : Front->LastWorldList()) {
            N += C.sprite.starts_with("art/projectiles/") ? 1 : 0;
        }
        return N;
    };
    // The highest count is kept apart from the picture's condition, so a failure tells bullets
    // that were never drawn from bullets that never hit.
    int Frames = 0, MostInFlight = 0;
    fs::path Shot = Tmp.path() / "exchange.png";
    bool Taken = false;
    // At most 360 frames; the loop ends early once the picture is taken.
    for (; Frames < 60 * 6; ++Frames) {
        Frame();
        MostInFlight = std::max(MostInFlight, Projectiles());
        const bool BothHurt = Player.Pawn->Health->HP < Player.Pawn->Health->MaxHP &&
                              Bot.Pawn->Health->HP < Bot.Pawn->Health->MaxHP;
        if (BothHurt && Projectiles() >= 2) {
            // The picture shows the frame after the one that met the condition, so a bullet
            // counted there may already have landed.
            Frame(Shot);
            Taken = true;
            break;
        }
    }
    EXPECT_GT(MostInFlight, 0) << "no bullet was ever drawn";
    ASSERT_TRUE(Taken) << "after " << Frames << " frames: player HP " << Player.Pawn->Health->HP
                       << ", bot HP " << Bot.Pawn->Health->HP;
    ASSERT_TRUE(fs::exists(Shot));
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_FIGHTERS")) {
        // The suffix keeps this picture from replacing the other test's, which is saved under the
        // same variable.
        fs::copy_file(Shot, std::string(Keep) + ".exchange.png", fs::copy_options::overwrite_existing);
    }
}

} // namespace
