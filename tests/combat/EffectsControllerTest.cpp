// The effects controller: queues, the frame's passes, the one-second tick, stacking, death and the
// controller's life.

#include "engine/core/Log.h"
#include "tests/combat/EffectsFixture.h"

namespace Orb::test {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// ApplyEffect only queues, and a null is dropped there, which is why four calls leave three
// entries. The next frame activates them in the order of the calls and raises the event for each.
// Durations of 0 and -1 then drop out of AllEffects, because nothing remains to be counted down.
TEST_F(EffectsTest, AnAppliedEffectWaitsForTheNextFrameAndOnlyTimedOnesAreTracked) {
    std::vector<std::string> Raised;
    auto Connection = Effects->EventOnNewEffect.Add([&](engine::Ref<CombatPawn> Owner, EffectBase* E) {
        EXPECT_EQ(Owner.Get(), Pawn);
        Raised.push_back(E->Data.UID);
    });
    Effects->ApplyEffect(Probe("Timed", 2));
    Effects->ApplyEffect(Probe("Instant", 0));
    Effects->ApplyEffect(Probe("Permanent", -1));
    Effects->ApplyEffect(nullptr);
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(Effects->ToAdd.size(), 3u);

    Frame();
    EXPECT_EQ(Journal, (Strings{"activate Timed", "activate Instant", "activate Permanent"}));
    EXPECT_EQ(Raised, (Strings{"Timed", "Instant", "Permanent"}));
    EXPECT_TRUE(Effects->ToAdd.empty());
    ASSERT_EQ(Effects->AllEffects.size(), 1u);
    EXPECT_NE(Effects->GetEffect("Timed"), nullptr);
    EXPECT_EQ(Effects->GetEffect("Instant"), nullptr);
}

// Checked on both sides of the end: 114 frames make 1.9 s and the effect still runs, and 12 more
// make 2.1 s.
TEST_F(EffectsTest, ATimedEffectEndsAfterItsDurationOnSceneTime) {
    Effects->ApplyEffect(Probe("Timed", 2));
    Seconds(1.9);
    EXPECT_NE(Effects->GetEffect("Timed"), nullptr);
    Seconds(0.2);
    EXPECT_EQ(Effects->GetEffect("Timed"), nullptr);
    EXPECT_EQ(Journal.back(), "remove Timed");
}

TEST_F(EffectsTest, TicksFollowTheControllersOwnBeatInOrderAndOnlyForTickingEffects) {
    Effects->ApplyEffect(Probe("A", 10, true));
    Effects->ApplyEffect(Probe("Quiet", 10, false));
    Effects->ApplyEffect(Probe("B", 10, true));
    Frame();
    // Drops the activation entries so that the comparison below sees ticks alone.
    Journal.clear();
    // Revived at time 0: the beat is 1 s, 2 s, 3 s ... whatever the effects' start.
    Seconds(3.1);
    EXPECT_EQ(Journal, (Strings{"tick A", "tick B", "tick A", "tick B", "tick A", "tick B"}));
}

// Only HP is changed and the test does not call HandleDeath, so the tick itself has to look at the
// pawn's health.
TEST_F(EffectsTest, ADeadPawnsEffectsDoNotTick) {
    Effects->ApplyEffect(Probe("A", 10, true));
    Frame();
    HP->HP = 0;
    Journal.clear();
    Seconds(2.1);
    EXPECT_TRUE(Journal.empty());
}

// A tick goes through the running effects, so changing that list from inside OnTick would disturb
// the pass. Both requests are queued instead, and the frame then adds before it removes, as the
// journal shows.
TEST_F(EffectsTest, WhatATickAddsOrRemovesWaitsForALaterFrame) {
    auto Target = Probe("Target", 10);
    auto Ticker = Probe("Ticker", 10, true);
    Effects->ApplyEffect(Target);
    Effects->ApplyEffect(Ticker);
    Frame();
    bool bDone = false;
    // The lambda holds bDone by reference and so must not run after the test body has returned.
    // The flag limits the requests to the first tick.
    Ticker->OnTick = [&] {
        if (bDone) {
            return;
        }
        bDone = true;
        Effects->RemoveEffect("Target");
        Effects->ApplyEffect(Probe("Spawned", 10));
        // Queued, never handled inside the tick.
        EXPECT_NE(Effects->GetEffect("Target"), nullptr);
        EXPECT_EQ(Effects->GetEffect("Spawned"), nullptr);
    };
    Journal.clear();
    Seconds(1.0);
    ASSERT_TRUE(bDone);
    // The tick may fall in the last frame of the second above, so one more frame is given for the
    // queues.
    Frame();
    EXPECT_EQ(Journal, (Strings{"tick Ticker", "activate Spawned", "remove Target"}));
}

TEST_F(EffectsTest, AUniqueEffectIsExtendedInsteadOfStacked) {
    Effects->ApplyEffect(Probe("Shield", 5, false, true));
    Frame();
    Seconds(2);
    Effects->ApplyEffect(Probe("Shield", 5, false, true));
    Frame();
    ASSERT_EQ(Effects->AllEffects.size(), 1u);
    const EffectBase* Running = Effects->GetEffect("Shield");
    // After two seconds 3 of the 5 are left, and the extension adds 5 to make 8, less the two
    // single frames. OverallDuration grows to 5 + 5 = 10 and does not count down.
    EXPECT_NEAR(Running->DurationLeft, 8.f - 2 * kFrame, 1e-3);
    EXPECT_FLOAT_EQ(Running->OverallDuration, 10.f);
    EXPECT_EQ(Journal, (Strings{"activate Shield", "extend Shield"}));
}

TEST_F(EffectsTest, EffectsWithoutUniquenessStackAsSeparateInstances) {
    Effects->ApplyEffect(Probe("Buff", 5));
    Effects->ApplyEffect(Probe("Buff", 5));
    Frame();
    EXPECT_EQ(Effects->AllEffects.size(), 2u);
    Effects->RemoveEffect("Buff");
    Frame();
    // Only the first of equal UIDs goes.
    EXPECT_EQ(Effects->AllEffects.size(), 1u);
}

TEST_F(EffectsTest, RemovingWhatIsNotRunningIsLoggedOrIgnored) {
    engine::LogCapture Log;
    Effects->RemoveEffect("");
    Effects->RemoveEffect("Nothing");
    Effects->ApplyEffect(Probe("Once", 5));
    Frame();
    Effects->RemoveEffect("Once");
    // Both calls come before the frame, while Once still runs. The first takes it away and the
    // second finds nothing, which gives one error and one remove entry.
    Effects->RemoveEffect("Once");
    Frame();
    EXPECT_EQ(Log.Count(LogLevel::Error, "Unable to remove Effect: Once no such effect is present!"), 1u);
    EXPECT_EQ(Journal, (Strings{"activate Once", "remove Once"}));
}

TEST_F(EffectsTest, DeathEndsArmourAndInvisibilityOnTheNextFrameAndOthersKeepCounting) {
    Apply(Record("Armour", "ARMOR_MF", 10, {0.5f}));
    Apply(Record("Hidden", "INVISIBILITY", 10));
    Apply(Record("Slow", "SPEED_MF", 10, {0.4f}));
    Frame();
    ASSERT_EQ(Effects->AllEffects.size(), 3u);
    EXPECT_FALSE(Pawn->bVisible);

    HP->HP = 0;
    // Called by hand, since the test sets HP directly. Armour and invisibility go on the next
    // frame, while the slowdown stays and keeps losing time.
    Effects->HandleDeath();
    Frame();
    EXPECT_EQ(Effects->GetEffect("Armour"), nullptr);
    EXPECT_EQ(Effects->GetEffect("Hidden"), nullptr);
    EXPECT_FLOAT_EQ(HP->ArmorMF, 1.f);
    EXPECT_TRUE(Pawn->bVisible);
    const EffectBase* Slow = Effects->GetEffect("Slow");
    ASSERT_NE(Slow, nullptr);
    EXPECT_LT(Slow->DurationLeft, 10.f - kFrame);
}

TEST_F(EffectsTest, EndPlayReversesEveryRunningEffectAndKeepsTheQueue) {
    Apply(Record("Fast", "SPEED_MF", 30, {2}));
    Apply(Record("Strong", "DMG_MF", 30, {1.5f}));
    Frame();
    EXPECT_FLOAT_EQ(Move->Speed, 10.f);
    Effects->ApplyEffect(Probe("Late", 5));

    // Acts at once, without a frame, so speed and damage are back before the next line. Effects
    // still in ToAdd were never activated and have nothing to reverse, so they wait there for
    // Revive.
    Effects->EndPlay();
    EXPECT_TRUE(Effects->AllEffects.empty());
    EXPECT_FLOAT_EQ(Move->Speed, 5.f);
    EXPECT_FLOAT_EQ(Fire->DMGMF, 1.f);
    EXPECT_FALSE(Effects->enabled());
    // A handle of 0 means that no tick routine is running.
    EXPECT_EQ(Effects->TickCoroutineHandle, 0u);
    Seconds(1);
    // Inactive: nothing activated until the next revival.
    EXPECT_TRUE(Journal.empty());
    ASSERT_EQ(Effects->ToAdd.size(), 1u);

    Effects->Revive();
    Frame();
    EXPECT_EQ(Journal, (Strings{"activate Late"}));
}

// EndPlay removes A, so A must not tick again after the revival. The beat counts from the new
// Revive and not from time 0: B is activated on the next frame and ticks once in the second after.
TEST_F(EffectsTest, RevivalRestartsTheTickOnItsOwnBeat) {
    Effects->ApplyEffect(Probe("A", 100, true));
    Frame();
    Effects->EndPlay();
    Journal.clear();
    Seconds(2);
    EXPECT_TRUE(Journal.empty());
    Effects->ApplyEffect(Probe("B", 100, true));
    Effects->Revive();
    // The first pass runs at once, before B's frame.
    Frame();
    Seconds(1.0);
    EXPECT_EQ(Journal, (Strings{"activate B", "tick B"}));
}

TEST_F(EffectsTest, TheTickRoutineSwitchesLogWhenThereIsNothingToSwitch) {
    engine::LogCapture Log;
    // The fixture's Revive has already started the routine, so a second start is refused and
    // logged.
    Effects->ToggleTickCoroutine(true);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to Run! Tick Coroutine is already running!"));

    Effects->ApplyEffect(Probe("A", 100, true));
    Frame();
    Effects->ToggleTickCoroutine(false);
    Journal.clear();
    Seconds(2.1);
    EXPECT_TRUE(Journal.empty());

    Effects->EndPlay();
    // Clears out what came before, so the message below can only stem from the next call.
    Log.Clear();
    Effects->ToggleTickCoroutine(false);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to stop! Coroutine is not running!"));
}

TEST_F(EffectsTest, AControllerNotYetRevivedRunsNothing) {
    EffectsController* Fresh = Eng.CreateObject("Other")->AddComponent<EffectsController>();
    EXPECT_FALSE(Fresh->enabled());
    // BeginPlay hands over the pawn but does not switch the controller on. Only Revive does that,
    // so the queued probe is never activated.
    Fresh->BeginPlay(engine::MakeRef(Pawn));
    Fresh->ApplyEffect(Probe("A", 5));
    Seconds(1);
    EXPECT_TRUE(Journal.empty());
}

} // namespace
} // namespace Orb::test
