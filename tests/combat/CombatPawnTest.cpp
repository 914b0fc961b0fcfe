// A fighter's life: levels and size, in-battle evolution, skills with cooldowns, death, the disable
// routine racing a revive, and the end of play.

#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawnVisual.h"
#include "combat/actors/FighterTemplates.h"
#include "combat/actors/Health.h"
#include "combat/modes/CombatGameMode.h"
#include "core/Configs.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "meta/EvolutionForm.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Orb::AIController;
using Orb::CombatPawn;
using Orb::CombatPawnController;
using Orb::Configs;

// Expected sizes are read from the live level table, so retuning the growth needs no edit in the
// tests. Configs::I() is dereferenced unchecked: call this only while the registry exists.
float ScaleAt(int Level) {
    return Configs::I()->LvlUpConfig->GetScale(Level);
}

class CombatPawnTest : public Orb::test::FighterArena {};

TEST_F(CombatPawnTest, BeginPlayStartsAtTheFirstLevelWithoutALevelUp) {
    // The counter is attached after the spawn, so it covers what happens from here on; the level,
    // the unspent picks and the empty skills table show the state that begin-play itself left.
    int LevelEvents = 0;
    CombatPawnController& Bot = SpawnBot(1);
    CombatPawn& Pawn = *Bot.Pawn;
    engine::Connection C = Pawn.EventOnLevelUpdate.Add([&](engine::Ref<CombatPawn>) { ++LevelEvents; });
    EXPECT_EQ(Pawn.CurrentLevel(), 0);
    EXPECT_EQ(Bot.UnselectedSkills, 0);
    EXPECT_TRUE(Bot.SkillsTable.empty());
    EXPECT_FLOAT_EQ(Pawn.transform().LocalScale().x, ScaleAt(0));
    EXPECT_EQ(Bot.AddXP(0, {}), 0);
    EXPECT_EQ(LevelEvents, 0);
}

TEST_F(CombatPawnTest, ExperienceOverTwoThresholdsGainsTwoLevelsAtOnce) {
    struct Case {
        bool bPlayer;
        int ExpectedUnselected; // the player chooses on screen; a bot picks at once
    };
    // 30 experience passes both 10 and 25, so each round gains two levels in one call. The player
    // ends with two unspent picks, the bot with none.
    for (const Case& C : {Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(C.bPlayer ? "player" : "bot");
        CombatPawnController& Ctr = C.bPlayer ? static_cast<CombatPawnController&>(SpawnPlayer())
                                              : static_cast<CombatPawnController&>(SpawnBot(7));
        int SizeEvents = 0;
        engine::Connection Conn =
            Ctr.EventOnPawnSizeChange.Add([&](engine::Ref<CombatPawn>) { ++SizeEvents; });
        // Levels 1 and 2 are reached at 10 and 25.
        EXPECT_EQ(Ctr.AddXP(30, {}), 2);
        EXPECT_EQ(Ctr.Pawn->CurrentLevel(), 2);
        // Two levels raise a single size event: the pawn is resized once, for the final level,
        // rather than once per level.
        EXPECT_EQ(SizeEvents, 1);
        EXPECT_FLOAT_EQ(Ctr.Pawn->transform().LocalScale().x, ScaleAt(2));
        // Each listed skill gains one rank per level, hence 2. A skill missing from the table
        // reads as 0 through operator[] and fails the check under its UID.
        for (const std::string& UID : Configs::I()->LvlUpConfig->LvlUpSkills) {
            EXPECT_EQ(Ctr.SkillsTable[UID], 2) << UID;
        }
        EXPECT_EQ(Ctr.UnselectedSkills, C.ExpectedUnselected);
        Ctr.EndPlay();
    }
}

TEST_F(CombatPawnTest, ALevelSetDirectlyHoldsUntilExperiencePassesTheNextThreshold) {
    AIController& Bot = SpawnBot(1);
    Bot.SetLevel(5, 5);
    EXPECT_EQ(Bot.Pawn->CurrentLevel(), 5);
    EXPECT_EQ(Bot.UnselectedSkills, 0);
    EXPECT_FLOAT_EQ(Bot.Pawn->transform().LocalScale().x, ScaleAt(5));
    // This is a copy, not a reference, so the comparison below detects a skill granted by the
    // AddXP call that gains no level.
    const auto Taken = Bot.SkillsTable;

    // Level 6 needs 140 experience: 100 is below it and gains nothing.
    EXPECT_EQ(Bot.AddXP(100, {}), 0);
    EXPECT_EQ(Bot.Pawn->CurrentLevel(), 5);
    EXPECT_EQ(Bot.SkillsTable, Taken);
    // Experience adds up across calls: 100 + 40 = 140. Reaching the threshold exactly is enough
    // for level 6.
    EXPECT_EQ(Bot.AddXP(40, {}), 1);
    EXPECT_EQ(Bot.Pawn->CurrentLevel(), 6);
}

TEST_F(CombatPawnTest, WithoutARegistryTheSizeStaysAndNoSizeEventIsRaised) {
    AIController& Bot = SpawnBot(1);
    const float Before = Bot.Pawn->transform().LocalScale().x;
    // The registry goes only after the bot is built and its size noted, so what is tested is a
    // resize on a working fighter.
    Configs::Destroy(true);
    int SizeEvents = 0;
    engine::Connection C = Bot.EventOnPawnSizeChange.Add([&](engine::Ref<CombatPawn>) { ++SizeEvents; });
    // With no table to ask, the call returns a neutral 1 but leaves the transform alone. The size
    // below is compared exactly because nothing may have written to it.
    EXPECT_EQ(Bot.UpdatePawnSize(3), 1.f);
    EXPECT_EQ(SizeEvents, 0);
    EXPECT_EQ(Bot.Pawn->transform().LocalScale().x, Before);
}

TEST_F(CombatPawnTest, ABotEvolvesMidBattleAndItsModelFollows) {
    AIController& Bot = SpawnBot(3, "WOLF_1");
    CombatPawn& Pawn = *Bot.Pawn;
    // The model arrives some frames after the spawn. Waiting for it here makes the later switch a
    // replacement of a loaded model, not of a load still under way.
    ASSERT_TRUE(world().StepUntil([&] { return Pawn.MyVisual->LoadedFormUID() == "WOLF_1"; }, 1.0));

    EXPECT_EQ(Bot.AddXP(10, {}), 1); // level 1: WOLF_2's row
    // The form in the fighter's data changes inside AddXP itself, while the visual catches up over
    // the following frames and so needs another wait.
    EXPECT_EQ(Pawn.FCPlayer->CurrentEvoForm->UID(), "WOLF_2");
    ASSERT_TRUE(world().StepUntil([&] { return Pawn.MyVisual->LoadedFormUID() == "WOLF_2"; }, 1.0));
    EXPECT_EQ(Pawn.MyVisual->CurrentForm->FormUID, "WOLF_2");
    // One model at a time under the visual.
    EXPECT_EQ(Pawn.MyVisual->transform().ChildCount(), 2u); // the model and the loading puff

    // Two more levels at once evolve one step (WOLF_3, with its skill), not two.
    EXPECT_EQ(Bot.AddXP(35, {}), 2);
    EXPECT_EQ(Pawn.FCPlayer->CurrentEvoForm->UID(), "WOLF_3");
    // A lower bound, not an exact rank, leaves room for the picks a bot makes by itself on
    // levelling.
    EXPECT_GE(Bot.SkillsTable["BERSERK"], 1);
}

TEST_F(CombatPawnTest, ActiveSkillsAreReadyAtOnceThenWaitTheirCooldownOnSceneTime) {
    AIController& Bot = SpawnBot(1);
    const Orb::FSkill* Dash = Configs::GetSkill("DASH");
    ASSERT_NE(Dash, nullptr);
    ASSERT_TRUE(Dash->bActive);
    Bot.ApplySkill(Dash);
    ASSERT_EQ(Bot.ActiveSkills.size(), 1u);
    EXPECT_TRUE(Bot.IsActiveSkillReadyToUse("DASH"));
    EXPECT_EQ(Bot.SkillsTable["DASH"], 1);

    Bot.UseActiveSkill("DASH");
    EXPECT_FALSE(Bot.IsActiveSkillReadyToUse("DASH"));
    const float ReadyAt = Bot.ActiveSkillsCooldowns["DASH"];
    // The table stores the scene time at which the skill is ready again, not the time left: used
    // at 2 s with a 4 s cooldown, it would hold 6.
    EXPECT_NEAR(ReadyAt, Bot.SceneTime() + Dash->Cooldown, 1e-4);

    // Using it again early does nothing (the ready time does not move).
    StepSeconds(Dash->Cooldown / 2);
    // Index 0 is DASH, the only active skill, so use by index and use by UID share one cooldown
    // entry.
    Bot.UseActiveSkill(0);
    EXPECT_EQ(Bot.ActiveSkillsCooldowns["DASH"], ReadyAt);
    // The two half waits add up to the full cooldown; the extra 0.05 s carries the clock past the
    // boundary despite frame rounding.
    StepSeconds(Dash->Cooldown / 2 + 0.05);
    EXPECT_TRUE(Bot.IsActiveSkillReadyToUse("DASH"));
    Bot.UseActiveSkill(0);
    EXPECT_GT(Bot.ActiveSkillsCooldowns["DASH"], ReadyAt);

    // Unknown UIDs and indices are never ready and do nothing.
    EXPECT_FALSE(Bot.IsActiveSkillReadyToUse("NOPE"));
    Bot.UseActiveSkill(5);
    Bot.UseActiveSkill(-1);

    LogCapture Log;
    // A duplicate is refused with false and an error, and the list keeps its single entry.
    EXPECT_FALSE(Bot.AddNewActiveSkill(Dash));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Duplicated active skill! DASH"));
    EXPECT_EQ(Bot.ActiveSkills.size(), 1u);
}

TEST_F(CombatPawnTest, BadSkillsAndEffectsOnADeadPawnOnlyLog) {
    AIController& Bot = SpawnBot(1);
    LogCapture Log;
    Bot.ApplySkill(static_cast<const Orb::FSkill*>(nullptr));
    // The null pointer and the unknown UID take different overloads but end in the same error,
    // which is why two are counted.
    Bot.ApplySkill(std::string("NO_SUCH_SKILL"));
    EXPECT_EQ(Log.Count(LogLevel::Error, "ApplySkill(..) -> Bad parameters!"), 2u);

    Kill(*Bot.Pawn, 2);
    // Both ways of applying an effect are tried on the dead pawn; one warning names the effect and
    // the other does not.
    Bot.ApplyEffect(Configs::GetEffect("Heal"));
    Bot.ApplyEffect(std::string("Heal"));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Unable to add effect. Invalid Pawn state"));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Unable to add effect Heal. Invalid Pawn state"));

    // An active skill taken while dead still gets its cooldown entry.
    Bot.ApplySkill(std::string("DASH"));
    EXPECT_TRUE(Bot.HasActiveSkill("DASH"));
    EXPECT_TRUE(Bot.IsActiveSkillReadyToUse("DASH"));
}

TEST_F(CombatPawnTest, ASecondPawnIsRefused) {
    AIController& Bot = SpawnBot(1);
    // The reference is kept so that the last check can tell the original pawn from its would-be
    // replacement.
    engine::Ref<CombatPawn> First = Bot.Pawn;
    engine::GameObject* Other = Instantiate(Orb::FighterTemplates::PawnAddress);
    LogCapture Log;
    Bot.BeginPlay(engine::MakeRef(Other->GetComponent<CombatPawn>()));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Already has pawn!"));
    EXPECT_EQ(Bot.Pawn, First);
}

// Two bots three units apart, with fighter 1 as the victim. The fixture takes the game mode's
// place in answering the death event and records who killed and how often a death ended.
class DeathTest : public Orb::test::FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        Victim = &SpawnBot(1, "WOLF_1", {0, 0, 0});
        Killer = &SpawnBot(2, "BEAR_1", {3, 0, 0});
        DeadConn = Victim->EventOnHeroDead.Add([this](engine::Ref<CombatPawnController> C, int K) {
            KilledBy = K;
            // The death event only reports. This call makes the controller carry the death out, so
            // the tests below depend on the listener being attached.
            C->HandlePawnDeath(); // as the game mode answers
        });
        EndConn = Victim->EventOnHeroDeadEnd.Add([this](engine::Ref<CombatPawnController>) { ++DeadEnds; });
        // Read from the pawn, so the waits follow whatever delay its template sets.
        Delay = Victim->Pawn->DisableAfterDeathDelay;
    }
    AIController* Victim = nullptr;
    AIController* Killer = nullptr;
    // -1 means no death has been reported.
    int KilledBy = -1;
    int DeadEnds = 0;
    float Delay = 0;
    engine::Connection DeadConn, EndConn;
};

TEST_F(DeathTest, DeathCreditsTheKillerAndDisablesThePawnAfterTheDelay) {
    CombatPawn& Pawn = *Victim->Pawn;
    StepSeconds(0.6); // aim tracking has run
    ASSERT_TRUE(Pawn.MoveComp->TrackMe);
    // Gives the victim a walk, so the zero direction checked below proves that death cleared it.
    Pawn.MoveComp->Move({1, 0});
    Kill(Pawn, 2);
    EXPECT_EQ(KilledBy, 2);
    EXPECT_FALSE(Pawn.ColliderTrigger->enabled());
    EXPECT_FALSE(Pawn.MoveComp->TrackMe);
    EXPECT_EQ(Pawn.MoveComp->CurrentMoveDir, engine::Vec2{});
    EXPECT_TRUE(Pawn.MyVisual->BaseAnimController && Pawn.MyVisual->BaseAnimController->GetBool("bDead"));
    // A non-zero handle means a disable is pending; it returns to 0 once the routine has run or
    // been stopped.
    EXPECT_NE(Pawn.DisableCoroutineHandle, 0u);

    StepSeconds(Delay * 0.5);
    EXPECT_TRUE(Pawn.gameObject().ActiveSelf());
    EXPECT_EQ(DeadEnds, 0);
    StepSeconds(Delay * 0.5 + 0.05);
    EXPECT_FALSE(Pawn.gameObject().ActiveSelf());
    EXPECT_EQ(DeadEnds, 1);
    EXPECT_EQ(Pawn.DisableCoroutineHandle, 0u);

    // The aim routine stopped with the death: a dead fighter does not track.
    StepSeconds(1.0);
    EXPECT_FALSE(Pawn.MoveComp->TrackMe);

    // Revived (an extra life): active again, aiming again.
    Victim->Revive();
    // The tests refill health themselves after Revive, so the fighter has hit points when the
    // routines next look at it.
    Pawn.Health->HP = Pawn.Health->MaxHP;
    EXPECT_TRUE(Pawn.gameObject().ActiveSelf());
    EXPECT_TRUE(Pawn.ColliderTrigger->enabled());
    StepSeconds(0.6);
    EXPECT_TRUE(Pawn.MoveComp->TrackMe);
}

TEST_F(DeathTest, ARevivalBeforeTheDelayKeepsThePawnActiveAndStillEndsTheDeath) {
    CombatPawn& Pawn = *Victim->Pawn;
    Kill(Pawn, 2);
    // Reviving does not cancel the pending disable. The routine still runs out, logs that the hero
    // is live, leaves it active and raises the end event, so listeners can get that event for a
    // living fighter.
    Victim->Revive();
    Pawn.Health->HP = Pawn.Health->MaxHP;
    LogCapture Log;
    StepSeconds(Delay + 0.05);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Disable live hero!"));
    EXPECT_TRUE(Pawn.gameObject().ActiveSelf());
    EXPECT_EQ(DeadEnds, 1);
}

TEST_F(DeathTest, ASecondDisableWhileOneIsPendingIsRefused) {
    CombatPawn& Pawn = *Victim->Pawn;
    Kill(Pawn, 2);
    LogCapture Log;
    // The far shorter delay must not replace the pending one or add a second ending: one end event
    // is counted after the full delay.
    Pawn.DisableHeroAfterDelay(0.01f);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Disable coroutine is already running!"));
    StepSeconds(Delay + 0.05);
    EXPECT_EQ(DeadEnds, 1);
}

TEST_F(DeathTest, EndPlayStopsThePendingDisableAndLetsThePawnGo) {
    // EndPlay clears the controller's own reference, so the test needs this one to inspect the
    // pawn afterwards.
    engine::Ref<CombatPawn> Pawn = Victim->Pawn;
    Kill(*Pawn, 2);
    Victim->EndPlay();
    EXPECT_FALSE(Victim->Pawn);
    EXPECT_EQ(Pawn->DisableCoroutineHandle, 0u);
    StepSeconds(Delay + 0.05);
    EXPECT_EQ(DeadEnds, 0);
    // Unsubscribed: a later change of the old pawn's health reaches nobody.
    KilledBy = -1;
    Kill(*Pawn, 2);
    EXPECT_EQ(KilledBy, -1);
}

TEST_F(CombatPawnTest, APawnWithoutAVisualLogsAndKeepsWorking) {
    engine::GameObject* PawnObject = Instantiate(Orb::FighterTemplates::PawnAddress);
    CombatPawn* Pawn = PawnObject->GetComponent<CombatPawn>();
    // The visual is removed before BeginPlay, so the controller starts on a pawn that never had
    // one during play.
    engine::GameObject::DestroyImmediate(&Pawn->MyVisual->gameObject());
    engine::GameObject* CtrObject = Instantiate(Orb::FighterTemplates::AIControllerAddress);
    LogCapture Log;
    CtrObject->GetComponent<CombatPawnController>()->BeginPlay(engine::MakeRef(Pawn));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "PAWN VISUAL IS NOT SET!"));
    EXPECT_EQ(CtrObject->GetComponent<CombatPawnController>()->AddXP(10, {}), 1);
}

TEST_F(CombatPawnTest, AFormWithoutAModelIsLoggedAndTheFighterGoesOn) {
    engine::GameObject* PawnObject = Instantiate(Orb::FighterTemplates::PawnAddress);
    CombatPawn* Pawn = PawnObject->GetComponent<CombatPawn>();
    // A copy of a real form with only its UID changed: the rest stays valid and the configured
    // form is untouched. It is set before BeginPlay, which starts from the current form.
    EVO::FEvoForm Ghost = *Configs::GetEvolutionConfig()->Get("WOLF_1");
    Ghost.Unit.UID = "NO_SUCH_FORM";
    Pawn->FCPlayer->CurrentEvoForm = Ghost;
    Pawn->FCPlayer->UID = 4;
    engine::GameObject* CtrObject = Instantiate(Orb::FighterTemplates::AIControllerAddress);
    LogCapture Log;
    CtrObject->GetComponent<CombatPawnController>()->BeginPlay(engine::MakeRef(Pawn));
    Step(3);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to load the model of form NO_SUCH_FORM"));
    EXPECT_FALSE(Pawn->MyVisual->Base);
    // A failed load must not leave the switch effect showing with no model to reveal.
    EXPECT_FALSE(Pawn->MyVisual->SwitchVisualVFX->ActiveSelf());
    // Nothing is checked after this second; it lets the routines run on a fighter without a model,
    // where a crash would fail the test.
    StepSeconds(1.0);
}

} // namespace
