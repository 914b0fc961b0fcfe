// Two armed fighters with their badges (names, health bars), floating damage numbers, the corner
// counters, the emoji button and a kill feed line, drawn by the SDL front end and saved as a picture.
// Runs offscreen, so it needs no display (set ORB_KEEP_SCREENSHOT_BADGES to keep the PNG).

#include "app/SdlFrontEnd.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/EmojiCloud.h"
#include "combat/modes/EmojiController.h"
#include "combat/modes/KillStreak.h"
#include "combat/modes/KillsStatLabel.h"
#include "combat/modes/UICombatEvents.h"
#include "combat/modes/UICombatPawn.h"
#include "core/Configs.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "services/TheObjectPool.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/TempDir.h"
#include "ui/CombatUI.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Kind = engine::WorldDrawCommand::Kind;

// Puts two armed fighters opposite each other, lets them shoot until both are hurt, and inspects
// the draw commands of the frame that was saved. The battle UI is wired by hand: widgets are
// created under one canvas, linked to CombatUI and the game mode, and only then are the fighters
// spawned and armed. Frame drives input, simulation and presentation, and WorldTexts reads the
// list left by the last presented frame. The checks therefore work on texts and font sizes, not on
// pixels.
class BattleBadgesScreenshotTest : public Orb::test::FighterArena {
protected:
    void OpenFrontEnd() {
        Front = app::test::OpenOffscreen(eng().contentDir());
        ASSERT_TRUE(Front->Ok()) << Front->Error();
    }
    // Steps the world between taking input and presenting. The draw lists change only with
    // Present, so checks made after this call see the state of this step.
    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(eng(), In));
        eng().input().Submit(In);
        Step();
        ASSERT_TRUE(Front->Present(eng(), Shot));
    }
    // Counts the text commands of the last presented frame that satisfy Match; other kinds of
    // command never reach it.
    int WorldTexts(const std::function<bool(const std::string&)>& Match) const {
        int N = 0;
        for (const auto& C : Front->LastWorldList()) {
            N += C.kind == Kind::Text && Match(C.text) ? 1 : 0;
        }
        return N;
    }

    std::unique_ptr<app::SdlFrontEnd> Front;
    Orb::test::TempDir Tmp{"orb-badges-shot"};
};

TEST_F(BattleBadgesScreenshotTest, BadgesDamageNumbersAndTheKillFeedAreOnScreen) {
    OpenFrontEnd();
    auto* Floor = engine::GameObject::Create("Floor")->AddComponent<engine::SpriteRenderer>();
    Floor->sprite = "art/arenas/Arena_Forest/floor.svg";
    Floor->size = {14, 24};
    Floor->tileSize = {4, 4};
    Floor->sortingLayer = engine::SortingLayer::Floor;
    Lumo::TheObjectPool* Pool = Lumo::TheObjectPool::I();
    // The content's pools are registered before a fighter is armed, so they are in place when the
    // shooting starts.
    for (const Lumo::Pool& Description : Orb::WeaponPoolObjects::ContentPools()) {
        Pool->RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
    }

    engine::GameObject* Hud = &engine::CreateCanvas("HUD")->gameObject();
    auto* UI = engine::GameObject::Create("CombatUI")->AddComponent<Orb::CombatUI>();
    UI->UICombatEventsRef = engine::MakeRef(Orb::UICombatEvents::Create(Hud));
    UI->KillStreakRef = engine::MakeRef(Orb::KillStreak::Create(Hud));
    UI->KillsStatLabelRef = engine::MakeRef(Orb::KillsStatLabel::Create(Hud));
    UI->LeftStatLabel = engine::MakeRef(Orb::KillsStatLabel::Create(Hud, Orb::KillsStatLabel::EKind::Left));
    auto* Emo = Orb::EmojiController::Create(nullptr);
    Emo->EmojiCloudRef = engine::MakeRef(Orb::EmojiCloud::Create(Hud));
    Orb::CombatGameMode::I()->Emo = engine::MakeRef(Emo);
    Orb::CombatState& State = Orb::CombatGameMode::I()->CState;
    // The statistics have to exist before the kill is recorded through this pointer further down.
    State.CStatistics = std::make_unique<Orb::CombatStatistics>();

    // The fighters share x = 0 and stand 5 units apart.
    Orb::PlayerController& Player = SpawnPlayer("SHARK_3", {0, -2.5f, 0});
    Orb::AIController& Bot = SpawnBot(1, "SNAKE_4", {0, 2.5f, 0});
    Player.Pawn->FCPlayer->HeroName = "Rover";
    Bot.Pawn->FCPlayer->HeroName = "Snakebite";
    for (auto [Pawn, GunUID] :
         {std::pair{Player.Pawn.Get(), "PISTOL"}, std::pair{Bot.Pawn.Get(), "SHOTGUN"}}) {
        // The gun data is optional, so an unknown id ends the test here before it is dereferenced.
        const std::optional<Orb::FGun> Gun = Orb::Configs::GetGunData(GunUID);
        ASSERT_TRUE(Gun) << GunUID;
        Pawn->FirePower->BeginPlay(engine::MakeRef(Pawn), {*Gun}, {});
        Pawn->PawnUI->BeginPlay(engine::MakeRef(Pawn));
    }
    // Both fire by themselves, so the test needs no scripted input to get damage numbers.
    Player.bAutoFire = true;
    Bot.bAutoFire = true;

    // A third fighter fell to the player before the picture.
    Orb::FCombatPlayer Fallen;
    Fallen.UID = 2;
    Fallen.HeroName = "Grizzly";
    // The kill is recorded before HandleKill receives the state, and the counter is expected to
    // read 1 at the end.
    State.CStatistics->OnKill(0);
    UI->HandleKill(State, Fallen, Player.Pawn.Get(), 0);
    Bot.ShowEmoji(Orb::EEmojiType::EmojiAngry);

    auto IsNumber = [](const std::string& T) { return !T.empty() && (T[0] == '-' || T[0] == '+'); };
    bool Taken = false;
    const fs::path Shot = Tmp.path() / "badges.png";
    // Waits at most 240 frames. Seeing a number in one frame does not promise it is still there in
    // the next, which is the one saved, so the check is repeated on the saved frame. If the number
    // has gone, the loop continues and a later try overwrites the picture.
    for (int Frames = 0; Frames < 60 * 4 && !Taken; ++Frames) {
        Frame();
        const bool BothHurt = Player.Pawn->Health->HP < Player.Pawn->Health->MaxHP &&
                              Bot.Pawn->Health->HP < Bot.Pawn->Health->MaxHP;
        if (BothHurt && WorldTexts(IsNumber) >= 1) {
            Frame(Shot);
            Taken = WorldTexts(IsNumber) >= 1;
        }
    }
    ASSERT_TRUE(Taken) << "player HP " << Player.Pawn->Health->HP << ", bot HP " << Bot.Pawn->Health->HP;
    ASSERT_TRUE(fs::exists(Shot));

    // Names over both fighters, readable, and no raw text keys anywhere on screen.
    EXPECT_EQ(WorldTexts([](const std::string& T) { return T == "Rover"; }), 1);
    EXPECT_EQ(WorldTexts([](const std::string& T) { return T == "Snakebite"; }), 1);
    // These are still the commands of the saved frame, because the loop ended right after
    // presenting it.
    for (const auto& C : Front->LastWorldList()) {
        if (C.kind == Kind::Text) {
            EXPECT_FALSE(C.text.starts_with("SID_")) << C.text;
            // Damage numbers grow in from nothing; the badge's texts are always readable.
            if (!IsNumber(C.text)) {
                EXPECT_GE(C.fontSize, 9.f) << C.text;
            }
        }
    }
    // The feed is part of the screen UI, which has its own draw list apart from the world's. The
    // name must be a text of its own, since the whole string is compared.
    bool FeedLine = false;
    for (const auto& C : Front->LastUiList()) {
        if (C.kind == engine::DrawCommand::Kind::Text) {
            EXPECT_FALSE(C.text.starts_with("SID_")) << C.text;
            FeedLine = FeedLine || C.text == "Grizzly";
        }
    }
    EXPECT_TRUE(FeedLine);
    EXPECT_EQ(UI->KillsStatLabelRef->Label->text, "1");
    // The variable names the target file itself, not a folder, and an existing file there is
    // replaced.
    if (const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_BADGES")) {
        fs::copy_file(Shot, Keep, fs::copy_options::overwrite_existing);
    }
}

} // namespace
