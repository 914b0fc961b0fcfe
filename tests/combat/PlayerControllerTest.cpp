// The player's fighter: input from the on-screen joystick, the keys and the game controller, the
// nearest-enemy choice, aim tracking, the automatic-fire switch, and evolution only into owned forms.

#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/UIAutoFireToggle.h"
#include "combat/actors/UIFireButton.h"
#include "combat/modes/CombatGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/FlowSteps.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Orb::CombatPawn;
using Orb::PlayerController;

// Adds key-driven steering to the arena. Movement is measured as a fraction of the pawn's full
// speed, so expectations don't depend on a form's speed.
class PlayerControllerTest : public Orb::test::FighterArena {
protected:
    // Holds the keys for one frame, as the front end would submit them.
    void HoldKeys(std::vector<std::string> Keys) {
        engine::InputFrame Frame;
        Frame.keysHeld = std::move(Keys);
        // The key map works on the frame before it is submitted; submitting first would hand over
        // the frame without the map's result.
        eng().input().keyMap.Apply(Frame);
        eng().input().Submit(Frame);
        Step();
    }
    // Divides the displacement by what full speed covers in one frame, so 1 means full speed. It
    // relies on HoldKeys stepping exactly one frame; a second step there would double the result.
    engine::Vec2 MoveOverOneFrame(PlayerController& Player, const std::vector<std::string>& Keys) {
        const engine::Vec3 Before = Player.Pawn->transform().Position();
        HoldKeys(Keys);
        const engine::Vec3 After = Player.Pawn->transform().Position();
        return (After - Before).XY() / (Player.Pawn->MoveComp->Speed * Orb::test::TestWorld::kFrameSeconds);
    }
};

TEST_F(PlayerControllerTest, KeysMoveThePawnAtFullSpeedFromTheFirstFrame) {
    // One player serves the whole table, so each row also checks that the previous row's direction
    // is gone within a frame. The empty row must stop a pawn that was moving left.
    PlayerController& Player = SpawnPlayer();
    struct Case {
        std::vector<std::string> Keys;
        engine::Vec2 Expected;
    };
    // The diagonal has length 1, as 0.7071 squared twice adds up to 1, so two keys move the pawn
    // no faster than one.
    const Case Cases[] = {
        {{"W", "D"}, {0.70710677f, 0.70710677f}},
        {{"W", "S"}, {0, 1}},  // up wins over down
        {{"A", "D"}, {-1, 0}}, // left wins over right
        {{}, {0, 0}},
    };
    for (const Case& C : Cases) {
        // An empty list gets its own label, because reading its first element would be undefined.
        SCOPED_TRACE(C.Keys.empty() ? std::string("none") : C.Keys[0] + C.Keys.back());
        const engine::Vec2 Moved = MoveOverOneFrame(Player, C.Keys);
        EXPECT_NEAR(Moved.x, C.Expected.x, 1e-3);
        EXPECT_NEAR(Moved.y, C.Expected.y, 1e-3);
    }
}

TEST_F(PlayerControllerTest, TheJoystickWinsAndAReleasedOneFallsBackToTheKeys) {
    engine::Canvas* Canvas = engine::CreateCanvas("CombatCanvas");
    // Created before the player, whose set-up looks for a joystick in the scene.
    engine::Joystick* Stick =
        engine::CreateJoystick("Joystick", &Canvas->gameObject(), {0.25f, 0.2f}, {300, 300});
    PlayerController& Player = SpawnPlayer();
    ASSERT_EQ(Player.JInput.Get(), Stick);

    const engine::Vec2 Center = engine::ScreenRectOf(&Stick->gameObject())->Center();
    engine::InputFrame Press;
    // Press and drag arrive in a single frame under the same pointer number. The 140 pixel drag
    // stays inside the 300 pixel stick, whose half height is 150.
    Press.pointer = {{engine::PointerEvent::Kind::Down, Center, 1},
                     {engine::PointerEvent::Kind::Move, Center + engine::Vec2{0, 140}, 1}}; // screen y down
    // Held together with the stick: if the keys were added in, the pawn would also drift to the
    // right, which the check on x would catch.
    Press.keysHeld = {"D"};
    eng().input().keyMap.Apply(Press);
    eng().input().Submit(Press);
    Step();
    // Dragging down the screen gives a negative y, since the stick's direction points up for
    // positive y.
    ASSERT_LT(Stick->Direction().y, -0.5f);
    const engine::Vec3 Before = Player.Pawn->transform().Position();
    // The first step let the stick take the drag; this one is measured, with the stick already
    // deflected at its start.
    Step();
    const engine::Vec2 Moved = (Player.Pawn->transform().Position() - Before).XY();
    EXPECT_LT(Moved.y, 0.f);
    EXPECT_NEAR(Moved.x, 0.f, 1e-4);

    engine::InputFrame Release;
    // Lifts the same pointer that pressed and carries no keys, so the stick's return to zero is
    // checked before D is tried again.
    Release.pointer = {{engine::PointerEvent::Kind::Up, Center, 1}};
    eng().input().Submit(Release);
    Step();
    EXPECT_EQ(Stick->Direction(), engine::Vec2{});
    const engine::Vec2 KeyMove = MoveOverOneFrame(Player, {"D"});
    EXPECT_NEAR(KeyMove.x, 1.f, 1e-3);
}

TEST_F(PlayerControllerTest, AMissingBattleWidgetIsLoggedAndTheKeysStillSteer) {
    // Opened before the spawn, because the player's set-up is what looks for the widgets and logs
    // those it can't find.
    engine::LogCapture Log;
    PlayerController& Player = SpawnPlayer();
    for (const char* Line : {"Unable to find Joystick!", "Unable to find UIAutoFireToggle!",
                             "Unable to find UIActiveSkills on the scene!", "Unable to find Skill Select UI!",
                             "Unable to find the object with the UILvlvProgress component!"}) {
        EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, Line)) << Line;
    }
    EXPECT_NEAR(MoveOverOneFrame(Player, {"D"}).x, 1.f, 1e-3);
}

TEST_F(PlayerControllerTest, AnInactiveOrDeadPlayerIgnoresInput) {
    PlayerController& Player = SpawnPlayer();
    Player.bActive = false;
    EXPECT_EQ(MoveOverOneFrame(Player, {"W"}), engine::Vec2{});
    // Switched back on so that in the next check only death can hold the pawn still.
    Player.bActive = true;
    Kill(*Player.Pawn, 1);
    // Compared exactly with zero: the pawn may not move even slightly.
    EXPECT_EQ(MoveOverOneFrame(Player, {"W"}), engine::Vec2{});
}

TEST_F(PlayerControllerTest, TheNearestEnemyIsAVisibleOneWithinSixtyUnitsOnScreen) {
    // A wide view so the distance limit is what decides.
    Cam->fieldOfView = 150;
    Cam->distance = 60;
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    // Spawned first, so it also comes first in the combat state's list, which the tie further down
    // depends on. At 59 units it is inside the limit, while the other bot, at 61, is outside.
    Orb::AIController& Near = SpawnBot(1, "WOLF_1", {0, 59, 0});
    Orb::AIController& Far = SpawnBot(2, "WOLF_1", {0, -61, 0});
    EXPECT_EQ(Player.GetNearestEnemy(), Near.Pawn);

    Near.Pawn->bVisible = false;
    // Nothing is returned although a visible enemy stands at 61 units: the search doesn't fall
    // back to one beyond the limit.
    EXPECT_FALSE(Player.GetNearestEnemy());

    // Two at the same distance: the first in the combat state's list.
    Near.Pawn->bVisible = true;
    // Now both bots are 59 units away, on opposite sides of the player.
    Far.Pawn->transform().SetPosition({0, -59, 0});
    EXPECT_EQ(Player.GetNearestEnemy(), Near.Pawn);

    // Dead ones are skipped; none at all while the battle is not running.
    Kill(*Near.Pawn, 0);
    EXPECT_EQ(Player.GetNearestEnemy(), Far.Pawn);
    // The far bot is still alive and in range, so only the stopped battle can empty the result.
    Orb::CombatGameMode::I()->CState.bRunning = false;
    EXPECT_FALSE(Player.GetNearestEnemy());
}

TEST_F(PlayerControllerTest, AnEnemyBeyondTheWidenedScreenEdgeIsNeverChosen) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    // The right edge equals half the width only while the view is centred on x = 0, where the
    // player stands.
    const float HalfWidth = Cam->ViewRect().xMax;
    // 5 % of the width is allowed past each edge: just inside that is chosen, just outside not.
    const float Margin = HalfWidth * 2 * 0.05f;
    // With a half width of 20 the margin would be 2, placing the bot first at 21 and then at 23.
    // The first position has to stay under sixty units, or the distance limit would decide instead
    // of the screen edge.
    Orb::AIController& Bot = SpawnBot(1, "WOLF_1", {HalfWidth + Margin * 0.5f, 0, 0});
    EXPECT_EQ(Player.GetNearestEnemy(), Bot.Pawn);
    Bot.Pawn->transform().SetPosition({HalfWidth + Margin * 1.5f, 0, 0});
    EXPECT_FALSE(Player.GetNearestEnemy());
}

TEST_F(PlayerControllerTest, AimTrackingFollowsTheNearestEnemyAndLetsGoWhenItDies) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    Orb::AIController& Bot = SpawnBot(1, "WOLF_1", {3, 0, 0});
    // The player's first look came before the bot existed; the next is half a second later.
    StepSeconds(0.1);
    EXPECT_FALSE(Player.Pawn->MoveComp->TrackMe);
    // Makes 0.55 seconds in total, just past the half-second look.
    StepSeconds(0.45);
    ASSERT_TRUE(Player.Pawn->MoveComp->TrackMe);
    // The tracked target is the pawn's game object, not the pawn component.
    EXPECT_EQ(Player.Pawn->MoveComp->TrackMe.Get(), &Bot.Pawn->gameObject());
    // The bot aims back at the player.
    EXPECT_EQ(Bot.Pawn->MoveComp->TrackMe.Get(), &Player.Pawn->gameObject());
    // The look direction keeps its length: it is about 3, the distance to the bot, where a
    // normalised one would be 1.
    EXPECT_GT(Player.Pawn->MoveComp->LookAtDir.x, 2.9f);

    Kill(*Bot.Pawn, 0);
    // Long enough to include another look, whichever point of the half-second interval the kill
    // fell in.
    StepSeconds(0.55);
    EXPECT_FALSE(Player.Pawn->MoveComp->TrackMe);
}

TEST_F(PlayerControllerTest, TheAutoFireSwitchDrivesTheController) {
    engine::Canvas* Canvas = engine::CreateCanvas("CombatCanvas");
    engine::GameObject* ToggleObject = engine::GameObject::Create("AutoFire", &Canvas->gameObject());
    ToggleObject->AddComponent<engine::RectTransform>()->Place({0.8f, 0.2f}, {160, 160});
    engine::Image* Picture = ToggleObject->AddComponent<engine::Image>();
    auto* Toggle = ToggleObject->AddComponent<Orb::UIAutoFireToggle>();
    Toggle->ButtonImage = engine::MakeRef(Picture);
    // Set before the first step, so that the switch starts in its disabled state and paints the
    // matching colour.
    Toggle->bEnable = false;
    Step();
    EXPECT_EQ(Picture->color, Toggle->DisableColor);

    // Spawned after the switch so that the controller can find it and start from its state.
    PlayerController& Player = SpawnPlayer();
    EXPECT_FALSE(Player.bAutoFire);
    ASSERT_TRUE(world().ClickButton(ToggleObject));
    EXPECT_TRUE(Toggle->bEnable);
    EXPECT_TRUE(Player.bAutoFire);
    EXPECT_EQ(Picture->color, Toggle->EnableColor);
    // Called directly this time, without a click; the controller must follow either way.
    Toggle->Toggle();
    EXPECT_FALSE(Player.bAutoFire);
}

// The user's fighter evolves only into forms the user owns; a bot into any.
class OwnedFormsTest : public Orb::test::FighterArena {
protected:
    // Skips the arena's own SetUp on purpose: the game must first reach the lobby so that a user
    // with an inventory exists. BuildArena then keeps the registry already there. If the lobby
    // isn't reached, the fatal check leaves early and GoogleTest doesn't run the test body.
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
        BuildArena();
    }
};

TEST_F(OwnedFormsTest, TheUserEvolvesOnlyIntoOwnedFormsABotIntoAny) {
    Orb::Inventory& Inv = *Orb::OrbGameInstance::I()->Usr->Inv;
    // A new player owns the starter branch whole; the bear's second form must be found first.
    ASSERT_TRUE(Inv.GetUserItem("EvoForm", "WOLF_2"));
    // The test rests on this: were the form owned from the start, the player would evolve at the
    // first level and nothing would be held back.
    ASSERT_FALSE(Inv.GetUserItem("EvoForm", "BEAR_2"));
    PlayerController& Player = SpawnPlayer("BEAR_1");
    Orb::AIController& Bot = SpawnBot(1, "BEAR_1", {3, 0, 0});

    // AddXP returns the levels gained. The player gains its level just as the bot does; only the
    // change of form is withheld.
    EXPECT_EQ(Player.AddXP(10, {}), 1);
    EXPECT_EQ(Bot.AddXP(10, {}), 1);
    EXPECT_EQ(Player.Pawn->FCPlayer->CurrentEvoForm->UID(), "BEAR_1");
    EXPECT_EQ(Bot.Pawn->FCPlayer->CurrentEvoForm->UID(), "BEAR_2");

    // Once owned, the next level evolves the user too.
    Inv.Add(Lumo::Item("EvoForm", "BEAR_2", 1), true);
    // Owning the form changes nothing by itself here; it is the next level gained that brings the
    // evolution.
    EXPECT_EQ(Player.AddXP(15, {}), 1);
    EXPECT_EQ(Player.Pawn->FCPlayer->CurrentEvoForm->UID(), "BEAR_2");
    // The form switches at once but its visual loads over later frames, so it is awaited for up to
    // a second.
    ASSERT_TRUE(world().StepUntil([&] { return Player.Pawn->MyVisual->LoadedFormUID() == "BEAR_2"; }, 1.0));
}

} // namespace

namespace {

class FireButtonTest : public Orb::test::FighterArena {};

TEST_F(FireButtonTest, TheButtonShowsItsGunsReloadAndReportsPresses) {
    engine::Canvas* Canvas = engine::CreateCanvas("CombatCanvas");
    engine::GameObject* ButtonObject = engine::GameObject::Create("Fire", &Canvas->gameObject());
    ButtonObject->AddComponent<engine::RectTransform>()->Place({0.8f, 0.15f}, {200, 200});
    engine::Image* Background = ButtonObject->AddComponent<engine::Image>();
    auto* Button = ButtonObject->AddComponent<Orb::UIFireButton>();
    engine::GameObject* Aim = engine::GameObject::Create("Aim", ButtonObject);
    engine::GameObject* ReloadObject = engine::GameObject::Create("Reload", ButtonObject);
    ReloadObject->AddComponent<engine::RectTransform>();
    engine::Image* Reload = ReloadObject->AddComponent<engine::Image>();
    // Starts hidden, so that seeing it active later proves the shot turned it on.
    ReloadObject->SetActive(false);
    Button->BGImage = engine::MakeRef(Background);
    Button->AimImage = engine::MakeRef(Aim);
    Button->ReloadingImage = engine::MakeRef(Reload);

    // Spawned after the button is wired, since the controller collects the fire buttons it finds
    // in the scene.
    PlayerController& Player = SpawnPlayer();
    ASSERT_EQ(Player.FireButtons.size(), 1u);
    int Presses = 0;
    engine::Connection C = Button->EventPointerDown.Add([&](const engine::PointerEventData&) { ++Presses; });
    ASSERT_TRUE(world().ClickButton(ButtonObject));
    EXPECT_EQ(Presses, 1);

    // A gun of its own, driven by hand: one second of cooldown.
    auto* Gun = engine::GameObject::Create("Gun")->AddComponent<Orb::CombatGun>();
    // Rebinds the button from whatever the player gave it to a loose gun, so the pawn's own
    // weapons don't affect the readings.
    Button->BindGun(engine::MakeRef(Gun));
    Gun->GunData.FireCooldown = 1.f;
    Gun->CanFire = false;
    Gun->CurrentFireCooldown = 1.f;
    // The gun's state is filled in before the event, so the button finds the cooldown already
    // running when the shot is announced.
    Gun->EventOnStartFire.Invoke(0);
    EXPECT_EQ(Background->fillAmount, 0.f);
    EXPECT_TRUE(ReloadObject->ActiveSelf());
    EXPECT_FALSE(Aim->ActiveSelf());
    // Percentage and elapsed time are kept in agreement: half of the one-second cooldown, with
    // both pictures expected near 0.5.
    Gun->ReloadingPercent = 0.5f;
    StepSeconds(0.5);
    EXPECT_NEAR(Background->fillAmount, 0.5f, 0.05f);
    EXPECT_NEAR(Reload->fillAmount, 0.5f, 0.05f);
    Gun->ReloadingPercent = 1.f;
    // Brings the total to 1.1 seconds, past the cooldown, so the button must be back in its ready
    // look with the fill at exactly 1.
    StepSeconds(0.6);
    EXPECT_EQ(Background->fillAmount, 1.f);
    EXPECT_FALSE(ReloadObject->ActiveSelf());
    EXPECT_TRUE(Aim->ActiveSelf());
}

} // namespace
