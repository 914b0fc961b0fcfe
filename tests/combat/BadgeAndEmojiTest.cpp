// The badge over each fighter (name, health bar, the user's reloads, drawn in the world) and the
// emoji reactions (one of each kind, shared by every fighter; the player's picker).
#include "combat/actors/AIAgent.h"
#include "combat/actors/AIController.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/EmojiCloud.h"
#include "combat/modes/EmojiController.h"
#include "combat/modes/PawnEmoji.h"
#include "combat/modes/UICombatPawn.h"
#include "core/Configs.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Orb::CombatPawn;
using Orb::EEmojiType;
using Orb::UICombatPawn;

// One row of the colour rule. Percent is a fraction from 0 to 1, not 0 to 100; Count is how many
// colours the bar has and Index the one expected.
struct ColorCase {
    float Percent;
    size_t Count;
    size_t Index;
};

class BadgeColorRule : public ::testing::TestWithParam<ColorCase> {};

// HPColorIndex is called as a plain static function, so the rule is checked without building a
// fighter or a badge.
TEST_P(BadgeColorRule, FillColourStepsEveryThirtyPercent) {
    const ColorCase& C = GetParam();
    EXPECT_EQ(UICombatPawn::HPColorIndex(C.Percent, C.Count), C.Index) << C.Percent << " of " << C.Count;
}

// The edges belong to the upper step: with four colours 0.29 gives 0 and 0.3 gives 1, 0.59 gives 1
// and 0.6 gives 2. The result stays within the list, so full health with two colours gives 1, and
// a negative fraction gives 0. An empty list also gives 0, which is not a valid index into it.
INSTANTIATE_TEST_SUITE_P(Cases, BadgeColorRule,
                         ::testing::Values(ColorCase{0, 4, 0}, ColorCase{0.29f, 4, 0}, ColorCase{0.3f, 4, 1},
                                           ColorCase{0.59f, 4, 1}, ColorCase{0.6f, 4, 2},
                                           ColorCase{0.9f, 4, 3}, ColorCase{1, 4, 3}, ColorCase{1, 2, 1},
                                           ColorCase{0.45f, 1, 0}, ColorCase{0.5f, 0, 0},
                                           ColorCase{-0.2f, 4, 0}));

class BadgeTest : public Orb::test::FighterArena {
protected:
    // Finds a text by exact match in a freshly collected draw list, or returns null when it is not
    // drawn. The pointer points into List, which the next call replaces, so finish with one result
    // before asking for another.
    const engine::WorldDrawCommand* TextCommand(const std::string& Text) {
        List = engine::CollectWorldDrawList(eng());
        for (const auto& C : List) {
            if (C.kind == engine::WorldDrawCommand::Kind::Text && C.text == Text) {
                return &C;
            }
        }
        return nullptr;
    }
    // A member rather than a local, so that the command returned by TextCommand outlives the call.
    engine::WorldDrawList List;
};

TEST_F(BadgeTest, NamesInTheirColoursAndHealthFollowTheFighter) {
    CombatPawn& User = *SpawnPlayer().Pawn;
    CombatPawn& Bot = *SpawnBot(1, "WOLF_1", {4, 0, 0}).Pawn;
    // Both badges are dereferenced right below, so a missing one has to end the test here.
    ASSERT_TRUE(User.PawnUI && Bot.PawnUI);
    UICombatPawn& UserBadge = *User.PawnUI;
    UICombatPawn& BotBadge = *Bot.PawnUI;
    EXPECT_EQ(UserBadge.Nickname->color, UserBadge.PlayerNameColor);
    EXPECT_EQ(BotBadge.Nickname->color, BotBadge.EnemyNameColor);
    EXPECT_NE(UserBadge.PlayerNameColor, UserBadge.EnemyNameColor);
    // Index 0 is the user and takes the first colour; another index, here 3, takes the second.
    EXPECT_EQ(UICombatPawn::NameColorFor(0, {1, 0, 0, 1}, {0, 0, 1, 1}), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(UICombatPawn::NameColorFor(3, {1, 0, 0, 1}, {0, 0, 1, 1}), (engine::Color{0, 0, 1, 1}));
    // Only the user (no bot agent) sees its reloads.
    EXPECT_TRUE(UserBadge.GunReloadingParent->ActiveSelf());
    // The agent is attached after the badge was first set up, so BeginPlay is run again to make
    // the badge take it into account.
    Bot.AIAgent = engine::MakeRef(Bot.gameObject().AddComponent<Orb::AIAgent>());
    BotBadge.BeginPlay(engine::MakeRef(&Bot));
    EXPECT_FALSE(BotBadge.GunReloadingParent->ActiveSelf());

    // Drawn in the world above the fighter, upright, whatever the pawn's turn and size.
    Bot.transform().SetRotationZ(70);
    // The turn of 70 degrees and the doubled size are there to be ignored: below, the badge's
    // world rotation must still be 0 and its font size must hold no factor of 2.
    Bot.transform().SetLocalScale({2, 2, 2});
    Step();
    const engine::WorldDrawCommand* Name = TextCommand("Fighter 1");
    ASSERT_NE(Name, nullptr);
    const engine::Vec3 Pawn = Cam->WorldToScreenPoint(Bot.transform().Position());
    EXPECT_NEAR(Name->center.x, Pawn.x, 1.f);
    // The name must be more than one world unit above the pawn's centre; PixelsPerUnit turns that
    // unit into screen pixels.
    EXPECT_LT(Name->center.y, Pawn.y - Cam->PixelsPerUnit()); // above: screen y points down
    EXPECT_EQ(Name->color, BotBadge.EnemyNameColor);
    EXPECT_NEAR(BotBadge.transform().WorldRotationZ(), 0, 0.01f);
    EXPECT_NEAR(Name->fontSize, BotBadge.Nickname->fontSize * Cam->PixelsPerUnit(), 0.5f);

    // A hit: the bar shows what is left, in the colour for it.
    const int Max = Bot.Health->MaxHP;
    // Takes three quarters of the health. With a maximum of 100 the hit is 75 and 25 is left, a
    // fraction of 0.25, which is below 0.3 and so selects HPColors[0].
    Bot.Health->DeltaHP(-(Max * 3 / 4), 0);
    Step();
    const float Percent = static_cast<float>(Bot.Health->HP) / static_cast<float>(Max);
    // Compared with the health really left and not with a fixed 0.25, because the integer division
    // above can round the hit down.
    EXPECT_NEAR(BotBadge.HPSlider.Value, Percent, 1e-4f);
    EXPECT_EQ(BotBadge.HPLabel->text, std::to_string(Bot.Health->HP));
    EXPECT_EQ(BotBadge.Fill->color, BotBadge.HPColors[0]);
    // An invisible enemy shows no badge; the user always sees its own.
    Bot.bVisible = false;
    // Both fighters are hidden in the same step, so the different outcome can only come from whose
    // badge it is.
    User.bVisible = false;
    Step();
    EXPECT_EQ(TextCommand("Fighter 1"), nullptr);
    EXPECT_NE(TextCommand("Fighter 0"), nullptr);
    Bot.bVisible = true;
    Step();
    EXPECT_NE(TextCommand("Fighter 1"), nullptr);
    // Dead: the bar goes.
    Kill(Bot, 0);
    // The flag is read on the slider's parent, because that is the object switched off; ActiveSelf
    // on the root tells only of the root's own flag.
    EXPECT_FALSE(BotBadge.HPSlider.Root->transform().Parent()->ActiveSelf());
}

TEST_F(BadgeTest, TheUsersReloadBarsShowOnlyWhileAGunReloads) {
    CombatPawn& User = *SpawnPlayer().Pawn;
    UICombatPawn& Badge = *User.PawnUI;
    const std::optional<Orb::FGun> Melee = Orb::Configs::GetGunData("MELEE_GUN");
    ASSERT_TRUE(Melee);
    // Two copies of the same gun give the user exactly two guns, so bars 0 and 1 have a gun and
    // those from index 2 on have none.
    User.FirePower->BeginPlay(engine::MakeRef(&User), {*Melee, *Melee}, {});
    ASSERT_EQ(User.FirePower->Guns.size(), 2u);
    Orb::CombatGun& Gun = *User.FirePower->Guns[0];
    // The reload state is written straight into the gun, so no shot has to be fired first. The two
    // fields go together: time is still left and a quarter of the reload is done.
    Gun.CurrentFireCooldown = 0.5f;
    Gun.ReloadingPercent = 0.25f;
    Step();
    // The gun's own reload moves on during the frame; the bar shows where it got to.
    if (Gun.CurrentFireCooldown > 0) {
        // Checked only while cooldown is left, since the step itself may have finished the reload,
        // and then the bar is rightly hidden.
        EXPECT_TRUE(Badge.GunReloadIndication[0].Active());
        EXPECT_NEAR(Badge.GunReloadIndication[0].Value, std::min(Gun.ReloadingPercent, 1.f), 0.05f);
    }
    EXPECT_EQ(Badge.FillImages[0]->color, Badge.ReloadingSliderReadyColor);
    for (size_t I = User.FirePower->Guns.size(); I < Badge.GunReloadIndication.size(); ++I) {
        EXPECT_FALSE(Badge.GunReloadIndication[I].Active()) << "no gun " << I;
    }
    // The finished state needs both values: no cooldown left and the percentage at 1.
    Gun.CurrentFireCooldown = 0;
    Gun.ReloadingPercent = 1;
    Step();
    EXPECT_FALSE(Badge.GunReloadIndication[0].Active());
    // The hidden bar is left full rather than at its last partial value.
    EXPECT_FLOAT_EQ(Badge.GunReloadIndication[0].Value, 1);
}

class EmojiTest : public Orb::test::FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        Emo = Orb::EmojiController::Create(nullptr);
        Cloud = Orb::EmojiCloud::Create(&engine::CreateCanvas("HUD")->gameObject());
        // Linked by hand here, so these tests do not depend on the two finding each other;
        // EmojiLinkTest covers that.
        Emo->EmojiCloudRef = engine::MakeRef(Cloud);
        Orb::CombatGameMode::I()->Emo = engine::MakeRef(Emo);
        // One frame lets the controller and the cloud start before a test uses their maps of emoji
        // and icons.
        Step();
    }
    Orb::PawnEmoji& Of(EEmojiType T) { return *Emo->Emoji.at(T); }

    Orb::EmojiController* Emo = nullptr;
    Orb::EmojiCloud* Cloud = nullptr;
};

TEST_F(EmojiTest, OneOfEachTypeAndTheCloudHasAFacePerType) {
    ASSERT_EQ(Emo->Emoji.size(), 6u);
    for (const auto& [Type, E] : Emo->Emoji) {
        EXPECT_EQ(E->EType, Type);
        EXPECT_TRUE(E->IsAvailable());
        EXPECT_TRUE(Cloud->Icons.contains(Type));
    }
    EXPECT_FALSE(Cloud->EmojiIcon); // the template is gone
    // A second emoji of a type already held is ignored.
    Orb::PawnEmoji::Create(&Emo->gameObject(), EEmojiType::EmojiCry)->Offset = {0, 9, 0};
    // Collecting again brings the new object into view of the controller. Its offset of 9 is a
    // marker: had it replaced the first one, the check on Offset.y below would read 9.
    Emo->CollectEmoji();
    EXPECT_EQ(Emo->Emoji.size(), 6u);
    EXPECT_NE(Of(EEmojiType::EmojiCry).Offset.y, 9);
}

TEST_F(EmojiTest, TwoBotsAskingForTheSameEmojiOnlyTheFirstShowsIt) {
    Orb::AIController& First = SpawnBot(1, "WOLF_1", {-3, 0, 0});
    Orb::AIController& Second = SpawnBot(2, "WOLF_1", {3, 0, 0});
    // The order of these two calls decides the result, as both happen in the same frame with no
    // step between.
    First.ShowEmoji(EEmojiType::EmojiAngry);
    Second.ShowEmoji(EEmojiType::EmojiAngry);
    Orb::PawnEmoji& Angry = Of(EEmojiType::EmojiAngry);
    EXPECT_EQ(Angry.CurrentParent.Get(), &First.Pawn->gameObject());
    EXPECT_TRUE(Angry.gameObject().ActiveSelf());
    // It rides above the first bot as it moves.
    First.Pawn->transform().SetPosition({-5, 2, 0});
    Step();
    EXPECT_NEAR(Angry.transform().Position().x, -5, 1e-4f);
    EXPECT_NEAR(Angry.transform().Position().y, 2 + Angry.Offset.y, 1e-4f);
    EXPECT_GT(Angry.MainPS->particleCount(), 0u);
    // Another type is free for the second.
    Second.ShowEmoji(EEmojiType::EmojiCool);
    EXPECT_EQ(Of(EEmojiType::EmojiCool).CurrentParent.Get(), &Second.Pawn->gameObject());
    // Once it has played it is free again.
    StepSeconds(Angry.MainPS->duration + 0.1);
    EXPECT_TRUE(Angry.IsAvailable());
    EXPECT_FALSE(Angry.gameObject().ActiveSelf());
    Second.ShowEmoji(EEmojiType::EmojiAngry);
    EXPECT_EQ(Angry.CurrentParent.Get(), &Second.Pawn->gameObject());

    // Its fighter gone mid-show, the emoji is free; the next show plays its whole length.
    StepSeconds(1.0);
    // The emoji is shared, so it must outlive the fighter it was shown over; the step after this
    // lets the removal take effect.
    engine::GameObject::Destroy(&Second.Pawn->gameObject());
    Step();
    EXPECT_TRUE(Angry.IsAvailable());
    First.ShowEmoji(EEmojiType::EmojiAngry);
    // Proves the timer restarts. With a duration of 2 seconds, the interrupted show had used 1; if
    // that time carried over, the new show would end after 1 second, but it is still on at 1.8.
    StepSeconds(Angry.MainPS->duration - 0.2);
    EXPECT_EQ(Angry.CurrentParent.Get(), &First.Pawn->gameObject());
}

TEST_F(EmojiTest, ThePlayersClickOnAnEmojiOverABotOnlyClosesTheCloud) {
    Orb::PlayerController& Player = SpawnPlayer();
    Orb::AIController& Bot = SpawnBot(1, "WOLF_1", {3, 0, 0});
    // The bot takes this emoji first, so it is already in use when the player picks it.
    Bot.ShowEmoji(EEmojiType::EmojiPoop);
    ASSERT_TRUE(world().ClickButton(&Cloud->OpenButton->gameObject()));
    // Waits out the opening animation, with a small margin, before the icons are clicked.
    StepSeconds(Orb::EmojiCloud::ScaleSeconds + 0.05);
    ASSERT_TRUE(Cloud->IsOpen());
    EXPECT_TRUE(Cloud->Missclick->ActiveSelf());

    ASSERT_TRUE(world().ClickButton(&Cloud->Icons.at(EEmojiType::EmojiPoop)->gameObject()));
    EXPECT_EQ(Of(EEmojiType::EmojiPoop).CurrentParent.Get(), &Bot.Pawn->gameObject());
    // The cloud counts as closed at once, while its shrinking to zero still takes ScaleSeconds,
    // hence the wait before the scale is read.
    EXPECT_FALSE(Cloud->IsOpen());
    EXPECT_FALSE(Cloud->Missclick->ActiveSelf());
    StepSeconds(Orb::EmojiCloud::ScaleSeconds + 0.05);
    EXPECT_NEAR(Cloud->Cloud->transform().LocalScale().x, 0, 1e-4f);

    // A free one goes over the player's fighter.
    ASSERT_TRUE(world().ClickButton(&Cloud->OpenButton->gameObject()));
    StepSeconds(Orb::EmojiCloud::ScaleSeconds + 0.05);
    ASSERT_TRUE(world().ClickButton(&Cloud->Icons.at(EEmojiType::EmojiCool)->gameObject()));
    EXPECT_EQ(Of(EEmojiType::EmojiCool).CurrentParent.Get(), &Player.Pawn->gameObject());

    // A tap beside the cloud closes it.
    ASSERT_TRUE(world().ClickButton(&Cloud->OpenButton->gameObject()));
    StepSeconds(Orb::EmojiCloud::ScaleSeconds + 0.05);
    ASSERT_TRUE(world().ClickButton(Cloud->Missclick.Get()));
    EXPECT_FALSE(Cloud->IsOpen());
}

} // namespace

namespace {

// The arena makes the controller and the battle screen the cloud, each without the other.
class EmojiLinkTest : public Orb::test::FighterArena {};

TEST_F(EmojiLinkTest, TheCloudFindsTheModesControllerWhicheverStartsFirst) {
    // Each order runs on a fresh HUD and controller; the flag printed with a failure tells which
    // order broke.
    for (bool bCloudFirst : {false, true}) {
        engine::GameObject* Hud = &engine::CreateCanvas("HUD")->gameObject();
        Orb::EmojiCloud* Cloud = nullptr;
        if (bCloudFirst) {
            Cloud = Orb::EmojiCloud::Create(Hud);
        }
        Orb::EmojiController* Emo = Orb::EmojiController::Create(nullptr);
        Orb::CombatGameMode::I()->Emo = engine::MakeRef(Emo);
        if (!bCloudFirst) {
            Step(); // the controller starts alone
            Cloud = Orb::EmojiCloud::Create(Hud);
        }
        // Gives whatever was made last its first frame, in which the link has to be in place.
        Step();
        EXPECT_EQ(Emo->EmojiCloudRef.Get(), Cloud) << bCloudFirst;
        EXPECT_EQ(Cloud->Icons.size(), 6u) << bCloudFirst;
        engine::GameObject::Destroy(&Emo->gameObject());
        engine::GameObject::Destroy(&Hud->transform().Owner());
        // The old pair must be gone before the next round, or its cloud or controller could be
        // found instead of the new one.
        Step();
    }
}

} // namespace
