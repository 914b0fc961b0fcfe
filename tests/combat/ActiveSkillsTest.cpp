// The six active skills in a small fight: each one's effect on the fighter that uses it, the
// cooldown between uses, and the player's skill keys.

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "core/Configs.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"
#include "tests/combat/FighterArena.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orb::test {
namespace {

// The mine's pool tag, as AllSkills' "MINES" names it; the pickups own the real mine.
constexpr const char* kMineTag = "Mine";

// The fights here follow one path: Take hands a fighter a skill, UseActiveSkill fires it, the
// world is stepped, and the fighter's state is read back. Durations, cooldowns and multipliers
// come from the catalogue entry that Take returns.
class ActiveSkillsTest : public FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        AddEffectPools(true);
        if (!Lumo::TheObjectPool::Has(kMineTag)) {
            // A stand-in mine: only where it was laid matters here.
            Lumo::TheObjectPool::I()->RuntimeAdd(
                engine::ObjectTemplate(kMineTag,
                                       [](engine::Engine& E, engine::GameObject* Parent) {
                                           // The object is named after the tag because LaidMines
                                           // recognises mines by name.
                                           engine::GameObject* GO = E.CreateObject(kMineTag, Parent);
                                           GO->AddComponent<Lumo::PoolObject>();
                                           return GO;
                                       }),
                4, Lumo::ResizePolicy::LIMIT);
        }
    }

    // Hands the pawn the melee gun through FirePower's BeginPlay. If the gun data is missing, the
    // ASSERT leaves this helper before the empty optional is read, but the calling test carries
    // on.
    static void Arm(CombatPawn& Pawn) {
        const std::optional<FGun> Gun = Configs::GetGunData("MELEE_GUN");
        ASSERT_TRUE(Gun);
        Pawn.FirePower->BeginPlay(engine::MakeRef(&Pawn), {*Gun}, {});
    }

    // Takes the skill as a level-up pick would.
    static const FSkill& Take(CombatPawnController& C, const std::string& UID) {
        const FSkill* Skill = Configs::GetSkill(UID);
        EXPECT_NE(Skill, nullptr) << UID;
        // The pick is granted first because choosing a skill spends one: a count of 0 goes to 1
        // here and back to 0 in OnSkillSelected.
        C.UnselectedSkills += 1;
        C.OnSkillSelected(Skill);
        return *Skill;
    }

    // Keeps the active objects with the mine's name, so pooled mines still waiting are left out.
    // Mines active earlier are included, which is why a test that wants new ones takes a list
    // beforehand.
    std::vector<engine::GameObject*> LaidMines() {
        std::vector<engine::GameObject*> Mines;
        for (engine::GameObject* GO : eng().Objects()) {
            if (GO->Name() == kMineTag && GO->ActiveInHierarchy()) {
                Mines.push_back(GO);
            }
        }
        return Mines;
    }
};

TEST_F(ActiveSkillsTest, EveryActiveSkillIsAButtonSkillInTheCatalogue) {
    for (const char* UID :
         {"DASH", "INVULNERABILITY", "FULL_HEAL", "INSTANT_RELOADING", "MINES", "INVISIBILITY"}) {
        const FSkill* Skill = Configs::GetSkill(UID);
        ASSERT_NE(Skill, nullptr) << UID;
        EXPECT_TRUE(Skill->bActive) << UID;
        EXPECT_EQ(Skill->Type, FSkill::EType::D) << UID;
        EXPECT_GT(Skill->Cooldown, 0.f) << UID;
        EXPECT_FALSE(Skill->Effects.empty()) << UID;
    }
}

TEST_F(ActiveSkillsTest, TakingAnActiveSkillAppliesNothingUntilUsedThenItCoolsDown) {
    PlayerController& Player = SpawnPlayer();
    const float Speed = Player.Pawn->MoveComp->Speed;
    const FSkill& Dash = Take(Player, "DASH");
    EXPECT_TRUE(Player.HasActiveSkill("DASH"));
    EXPECT_EQ(Player.SkillsTable["DASH"], 1);
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed);
    EXPECT_TRUE(Player.IsActiveSkillReadyToUse("DASH"));

    Player.UseActiveSkill("DASH");
    Step();
    // FVals[0] of the first effect multiplies the base speed: a base of 4 and a value of 1.5 would
    // give 6.
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed * Dash.Effects[0].FVals[0]);
    EXPECT_FALSE(Player.IsActiveSkillReadyToUse("DASH"));
    // A second use while cooling down does nothing.
    Player.UseActiveSkill("DASH");
    Step();
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed * Dash.Effects[0].FVals[0]);

    StepSeconds(Dash.Effects[0].Duration + 1.1);
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed);
    EXPECT_FALSE(Player.IsActiveSkillReadyToUse("DASH"));
    // The durations cancel out: Duration + 1.1 and then Cooldown - Duration make Cooldown + 1.1
    // seconds. With a duration of 2 and a cooldown of 10 that is 3.1 + 8 = 11.1, just past the
    // cooldown.
    StepSeconds(Dash.Cooldown - Dash.Effects[0].Duration);
    EXPECT_TRUE(Player.IsActiveSkillReadyToUse("DASH"));
    Player.UseActiveSkill("DASH");
    Step();
    EXPECT_FLOAT_EQ(Player.Pawn->MoveComp->Speed, Speed * Dash.Effects[0].FVals[0]);
}

TEST_F(ActiveSkillsTest, InvulnerabilityKeepsAllHitsOffThenEnds) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    AIController& Bot = SpawnBot(1, "WOLF_1", {1.5f, 0, 0});
    Arm(*Player.Pawn);
    Arm(*Bot.Pawn);
    Player.bAutoFire = false;
    Bot.bAutoFire = true;
    Take(Player, "INVULNERABILITY");
    Player.UseActiveSkill("INVULNERABILITY");
    Health& H = *Player.Pawn->Health;
    const int Full = H.HP;
    StepSeconds(2.5);
    EXPECT_EQ(H.HP, Full);
    // Losing health in this second half proves the bot can hit from 1.5 units away, so the
    // untouched health before it was the skill's doing.
    StepSeconds(2.5);
    EXPECT_LT(H.HP, Full);
}

TEST_F(ActiveSkillsTest, FullHealBringsAHurtFighterBackToItsMaximum) {
    PlayerController& Player = SpawnPlayer();
    Health& H = *Player.Pawn->Health;
    // Integer arithmetic: a maximum of 100 gives a hit of 75. The check after it makes sure the
    // hit landed, or the final comparison would hold without any healing.
    H.DeltaHP(-(H.MaxHP * 3 / 4), 1);
    ASSERT_LT(H.HP, H.MaxHP);
    Take(Player, "FULL_HEAL");
    Player.UseActiveSkill("FULL_HEAL");
    StepSeconds(0.2);
    EXPECT_EQ(H.HP, H.MaxHP);
}

TEST_F(ActiveSkillsTest, InstantReloadingMakesAJustFiredGunReady) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    SpawnBot(1, "WOLF_1", {1.5f, 0, 0});
    Arm(*Player.Pawn);
    CombatGun& Gun = *Player.Pawn->FirePower->GetGunByIndex(0);
    // The gun is put into its just-fired state by hand, with a cooldown long enough that it does
    // not become ready by itself in the few steps below.
    Gun.CanFire = false;
    Gun.CurrentFireCooldown = 5.f;
    Step();
    ASSERT_FALSE(Gun.CanFire);
    Take(Player, "INSTANT_RELOADING");
    Player.UseActiveSkill("INSTANT_RELOADING");
    Step(2);
    EXPECT_TRUE(Gun.CanFire);
}

TEST_F(ActiveSkillsTest, MinesLayTheMineObjectWhereTheFighterStands) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {3, -2, 0});
    const std::vector<engine::GameObject*> Before = LaidMines();
    Take(Player, "MINES");
    Player.UseActiveSkill("MINES");
    Step();
    std::vector<engine::GameObject*> Mines;
    for (engine::GameObject* GO : LaidMines()) {
        if (std::find(Before.begin(), Before.end(), GO) == Before.end()) {
            Mines.push_back(GO);
        }
    }
    // Fatal, since the position checks index the list. The spot (3, -2) is off the origin, so a
    // mine left at the origin would fail them.
    ASSERT_EQ(Mines.size(), 1u);
    EXPECT_NEAR(Mines[0]->transform().Position().x, 3.f, 1e-4f);
    EXPECT_NEAR(Mines[0]->transform().Position().y, -2.f, 1e-4f);
}

TEST_F(ActiveSkillsTest, InvisibilityHidesTheFighterFromABotsAimForItsDuration) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    AIController& Bot = SpawnBot(1, "WOLF_1", {1.5f, 0, 0});
    // The bot must find the player first, otherwise finding nobody later would prove nothing about
    // the skill.
    EXPECT_EQ(Bot.GetNearestEnemy().Get(), Player.Pawn.Get());
    const FSkill& Skill = Take(Player, "INVISIBILITY");
    Player.UseActiveSkill("INVISIBILITY");
    Step();
    EXPECT_FALSE(Player.Pawn->bVisible);
    EXPECT_FALSE(Bot.GetNearestEnemy());
    StepSeconds(Skill.Effects[0].Duration + 1.1);
    EXPECT_TRUE(Player.Pawn->bVisible);
    EXPECT_EQ(Bot.GetNearestEnemy().Get(), Player.Pawn.Get());
}

TEST_F(ActiveSkillsTest, ABotUsesItsSkillsThroughTheSameCooldowns) {
    AIController& Bot = SpawnBot(1);
    Take(Bot, "INVISIBILITY");
    // A bot names the skill by index, 0 being the one taken here, while the cooldown is looked up
    // by UID.
    Bot.UseActiveSkill(0);
    Step();
    EXPECT_FALSE(Bot.Pawn->bVisible);
    EXPECT_FALSE(Bot.IsActiveSkillReadyToUse("INVISIBILITY"));
}

TEST_F(ActiveSkillsTest, WithoutTheBarTheSkillKeysUseTheSkillsInTheOrderTaken) {
    PlayerController& Player = SpawnPlayer();
    Take(Player, "INVISIBILITY");
    Take(Player, "DASH");
    const float Speed = Player.Pawn->MoveComp->Speed;
    engine::InputFrame Frame;
    // Key 2 means the second skill taken, DASH. The speed goes up and the pawn stays visible,
    // which shows that INVISIBILITY, first in the order, was not used.
    Frame.keysDown = {"2"};
    eng().input().keyMap.Apply(Frame);
    eng().input().Submit(Frame);
    Step(2);
    EXPECT_GT(Player.Pawn->MoveComp->Speed, Speed);
    EXPECT_TRUE(Player.Pawn->bVisible);
}

TEST_F(ActiveSkillsTest, ThePassiveSkillsApplyAtOnce) {
    PlayerController& Player = SpawnPlayer();
    Health& H = *Player.Pawn->Health;
    const int MaxHP = H.MaxHP;
    const float Speed = Player.Pawn->MoveComp->Speed;
    Take(Player, "BIG_HEART");
    Take(Player, "SPEED_UP");
    Step();
    EXPECT_EQ(H.MaxHP, MaxHP + 50);
    EXPECT_GT(Player.Pawn->MoveComp->Speed, Speed);
    EXPECT_TRUE(Player.ActiveSkills.empty());
    // EXTRA_CHOICE grants two more picks.
    Take(Player, "EXTRA_CHOICE");
    Step();
    // Take adds one pick and the choice spends it, so the first two skills leave the count at 0.
    // The third goes 0 + 1 - 1 and then gains the two granted.
    EXPECT_EQ(Player.UnselectedSkills, 2);
}

} // namespace
} // namespace Orb::test
