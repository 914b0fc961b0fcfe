// The loot box slots: arrival, the opening limit, UTC timers across restarts and clock jumps, speed-ups
// by ad and by HARD, opening exactly once (across reloads and a killed process) and supply boxes.

#include "combat/modes/QuickMatchConfigSO.h"
#include "core/Persistence.h"
#include "engine/core/Log.h"
#include "items/FUser.h"
#include "tests/meta/LootBoxWorld.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;
using Lumo::FLootBox;
using Lumo::Item;
using Orb::ERewardedAdResult;
using Orb::test::LootBoxWorld;
using EState = FLootBox::EState;

constexpr int kSupply = 0;

class LootBoxControllerTest : public testing::Test {
protected:
    void SetUp() override { W.Begin(); }
    // Adds an ordinary box through the inventory as a battle reward does; returns its slot.
    int Grant(const char* UID) {
        const Item Added = W.Usr->Inv->Add(Item("LootBox", UID, 1), false);
        return Added.MaxAmount;
    }
    // A box granted and started.
    int Started(const char* UID) {
        const int Slot = Grant(UID);
        W.Boxes->BoxAction(Slot, 0); // NEW -> IDLE
        W.Boxes->BoxAction(Slot, 0); // IDLE -> OPENING
        EXPECT_EQ(W.State(Slot), EState::OPENING);
        return Slot;
    }
    LootBoxWorld W;
};

TEST_F(LootBoxControllerTest, ANewPlayerHasTheTemplateRowWithTheSupplyBoxReady) {
    LootBoxWorld Fresh;
    LogCapture Log;
    Fresh.Begin();
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Init new Loot boxes store for player!"));
    ASSERT_EQ(Fresh.Boxes->SlotCount(), 4);
    EXPECT_EQ(Fresh.State(kSupply), EState::READY_TO_OPEN);
    EXPECT_EQ(Fresh.Boxes->FreeSlotsAmount(), 3);
    EXPECT_EQ(Fresh.Boxes->FreeSlotIndex(), 1);
    // Saved at once: a second run reads it without building a new row.
    Log.Clear();
    Fresh.Restart();
    EXPECT_FALSE(Log.Contains(LogLevel::Warning, "Init new Loot boxes store for player!"));
    EXPECT_EQ(Fresh.State(kSupply), EState::READY_TO_OPEN);
}

// Installs differ only by their engine's seed: each gets draws of its own, kept across restarts.
TEST_F(LootBoxControllerTest, EachInstallDrawsFromItsOwnSeedAndKeepsIt) {
    auto Install = [](uint64_t Seed) {
        LootBoxWorld Fresh;
        Fresh.Eng->random().Seed(Seed);
        Fresh.Begin();
        const Lumo::FGachaState First = Fresh.Boxes->GACHA.SaveState();
        Fresh.Restart();
        const Lumo::FGachaState Again = Fresh.Boxes->GACHA.SaveState();
        EXPECT_EQ(Again.Seed, First.Seed);
        EXPECT_EQ(Again.State, First.State);
        return First;
    };
    const Lumo::FGachaState A = Install(7);
    const Lumo::FGachaState B = Install(8);
    EXPECT_NE(A.Seed, B.Seed);
    EXPECT_NE(A.State, B.State);
}

TEST_F(LootBoxControllerTest, BoxesFromTheInventoryGoToFreeSlotsUntilTheRowIsFull) {
    EXPECT_EQ(Grant("CommonBox"), 1);
    EXPECT_EQ(Grant("CommonBox"), 2); // the same kind twice fills two slots
    EXPECT_EQ(W.State(1), EState::NEW);
    EXPECT_EQ(W.State(2), EState::NEW);
    // Only slot 3 left empty: the next box goes there.
    EXPECT_EQ(Grant("RareBox"), 3);
    EXPECT_EQ(W.Boxes->FreeSlotsAmount(), 0);

    LogCapture Log;
    EXPECT_EQ(Grant("RareBox"), -1);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "There is no free slot!"));
    EXPECT_EQ(W.Boxes->AddBox("NoSuchBox"), -1);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Unable to find loot box by UID: NoSuchBox"));
    // Boxes are never kept in the item store.
    EXPECT_EQ(W.Usr->Inv->GetUserItem("LootBox", "CommonBox"), nullptr);

    // A freed slot takes the next box.
    W.Boxes->RemoveBoxFromSlot(2);
    EXPECT_EQ(W.Boxes->AddBox("RareBox"), 2);
    W.Restart();
    EXPECT_EQ(W.Boxes->GetMyBox(2)->UID, "RareBox");
    EXPECT_EQ(W.Boxes->GetMyBox(3)->UID, "RareBox");
}

TEST_F(LootBoxControllerTest, OnlyTheLimitOfOrdinaryBoxesOpensAtOnce) {
    const int First = Started("CommonBox");
    const int Second = Grant("RareBox");
    W.Boxes->SetIdle(Second);
    LogCapture Log;
    W.Boxes->StartOpen(Second);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Simultaneous opening boxes limit reached!"));
    EXPECT_EQ(W.State(Second), EState::IDLE);
    // The supply box runs beside them and is not counted.
    EXPECT_EQ(W.Boxes->OpeningBoxAmount(true), 1);
    W.Boxes->OpenSlot(kSupply);
    EXPECT_EQ(W.State(kSupply), EState::OPENING);
    EXPECT_EQ(W.Boxes->OpeningBoxAmount(false), 2);
    // Once the first is open, the second may start.
    W.Wait(3600);
    EXPECT_EQ(W.State(First), EState::READY_TO_OPEN);
    W.Boxes->StartOpen(Second);
    EXPECT_EQ(W.State(Second), EState::OPENING);

    Log.Clear();
    W.Boxes->StartOpen(First + 10);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "GetMyBox -> Bad Parameters!"));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Unablet o fidn box in slot! 11"));
}

TEST_F(LootBoxControllerTest, SpeedUpsMoveTheTimerAndThePriceFollowsTheTimeLeft) {
    const int Slot = Started("CommonBox"); // 3600 s
    W.Wait(100);
    W.Boxes->SpeedUp(Slot, Lumo::LootBoxController::AdsSpeedUpSeconds);
    EXPECT_EQ(W.Elapsed(Slot), 1900);
    EXPECT_EQ(W.Boxes->SecondsLeft(Slot), 1700);
    EXPECT_EQ(W.Boxes->OpenNowPrice(Slot), 850);
    W.Boxes->SpeedUp(Slot, Lumo::LootBoxController::AdsSpeedUpSeconds);
    EXPECT_EQ(W.State(Slot), EState::READY_TO_OPEN);
    EXPECT_EQ(W.Boxes->OpenNowPrice(Slot), 0);

    EXPECT_EQ(Lumo::LootBoxController::OpenNowPrice(61, 2.f), 31);
    EXPECT_EQ(Lumo::LootBoxController::OpenNowPrice(60, 2.f), 30);
    EXPECT_EQ(Lumo::LootBoxController::OpenNowPrice(0, 2.f), 0);
    EXPECT_EQ(Lumo::LootBoxController::InCombatPrice(*W.Boxes->GetMyBox(Slot), 60.f, 1.5f), 90);
}

TEST_F(LootBoxControllerTest, TimersCountTheTimeTheGameWasClosed) {
    const int Slot = Started("RareBox"); // 7200 s
    W.Wait(1000);
    W.Restart();
    W.Clock->Advance(TimeSpan::FromSeconds(3000));
    W.Restart();
    W.Wait(0);
    EXPECT_EQ(W.State(Slot), EState::OPENING);
    EXPECT_EQ(W.Elapsed(Slot), 4000);
    // Closed past the end: ready on arrival.
    W.Restart();
    W.Clock->Advance(TimeSpan::FromHours(5));
    W.Restart();
    W.Wait(0);
    EXPECT_EQ(W.State(Slot), EState::READY_TO_OPEN);
}

// The timers count the device-clock time that passed since they last looked, never less than zero:
// a clock set back opens nothing early and the timers run on at once; a clock set forward is counted.
TEST_F(LootBoxControllerTest, TimersCountTheDeviceTimeThatPassedNeverLessThanZero) {
    struct Case {
        const char* name;
        TimeSpan jump;
        bool bRestart;
    };
    const Case Cases[] = {
        {"forward an hour", TimeSpan::FromHours(1), false}, {"back an hour", -TimeSpan::FromHours(1), false},
        {"forward a day", TimeSpan::FromDays(1), true},     {"back a day", -TimeSpan::FromDays(1), true},
        {"forward a year", TimeSpan::FromDays(365), true},  {"back a year", -TimeSpan::FromDays(365), false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.name);
        LootBoxWorld World;
        World.Begin();
        const int Slot = World.Boxes->AddBox("CommonBox"); // 3600 s
        World.Boxes->SetIdle(Slot);
        World.Boxes->StartOpen(Slot);
        World.Wait(600);
        World.Clock->Advance(C.jump);
        if (C.bRestart) {
            World.Restart();
        }
        World.Wait(0);
        const bool bForward = C.jump > TimeSpan{};
        EXPECT_EQ(World.State(Slot), bForward ? EState::READY_TO_OPEN : EState::OPENING);
        if (!bForward) {
            EXPECT_EQ(World.Elapsed(Slot), 600);
            World.Wait(100); // no freeze: the next seconds count at once
            EXPECT_EQ(World.Elapsed(Slot), 700);
            EXPECT_EQ(World.Boxes->SecondsLeft(Slot), 2900);
        }
        // A box started now counts from zero, second by second.
        World.Boxes->OpenSlot(kSupply);
        ASSERT_EQ(World.State(kSupply), EState::OPENING);
        World.Wait(50);
        EXPECT_EQ(World.Elapsed(kSupply), 50);
    }
}

// Forward then back to the real time (a player who tried the trick): what the jump opened stays
// open, and nothing started afterwards waits for the real time to catch up with the jump.
TEST_F(LootBoxControllerTest, AClockMovedForwardThenBackFreezesNothing) {
    for (const TimeSpan Jump : {TimeSpan::FromDays(1), TimeSpan::FromDays(365)}) {
        LootBoxWorld World;
        World.Begin();
        const int Slot = World.Boxes->AddBox("RareBox");
        World.Boxes->SetIdle(Slot);
        World.Boxes->StartOpen(Slot);
        const engine::DateTime Real = World.Clock->UtcNow();
        World.Clock->Advance(Jump);
        World.Restart();
        World.Wait(0);
        EXPECT_EQ(World.State(Slot), EState::READY_TO_OPEN);
        World.Boxes->OpenSlot(Slot);
        World.Clock->SetUtc(Real);
        World.Restart();
        const int Next = World.Boxes->AddBox("CommonBox");
        World.Boxes->SetIdle(Next);
        World.Boxes->StartOpen(Next);
        World.Wait(1800);
        EXPECT_EQ(World.State(Next), EState::OPENING);
        EXPECT_EQ(World.Elapsed(Next), 1800);
        World.Wait(1800);
        EXPECT_EQ(World.State(Next), EState::READY_TO_OPEN);
    }
}

// The quick match's "today's battles" follow the timers' clock: a clock set back after a jump
// forward does not keep the same "today" until the real time catches up with the jump.
TEST_F(LootBoxControllerTest, TodaysBattlesBeginAgainADayLaterWhateverTheClockDid) {
    Orb::QuickMatchConfigSO Config;
    for (auto* Tier : {&Config.Easy, &Config.Medium, &Config.Hard, &Config.VeryHard}) {
        *Tier = Orb::ConfigRef<Orb::QuickMatchCombatSettingsSO>(
            std::make_shared<Orb::QuickMatchCombatSettingsSO>());
    }
    W.Usr->UpdateStat(Orb::StatUID::QMTotalBattles, 40, true);
    Orb::CombatResult Result;
    Result.Result = Orb::CombatResult::EResult::LOSE;
    for (const TimeSpan Jump : {TimeSpan::FromDays(1), TimeSpan::FromDays(365)}) {
        const engine::DateTime Real = W.Clock->UtcNow();
        W.Clock->Advance(Jump);
        W.Wait(0);
        W.Usr->CombatEnd_UpdateStats(Result);
        EXPECT_GE(W.Usr->GetStat(Orb::StatUID::QMTodaysBattles), 1.f);
        W.Clock->SetUtc(Real);
        W.Restart();
        W.Usr->CombatEnd_UpdateStats(Result); // set back: still the same day, one more battle
        Config.GetSettings();
        EXPECT_GE(W.Usr->GetStat(Orb::StatUID::QMTodaysBattles), 2.f);
        W.Wait(24 * 3600.0);
        Config.GetSettings();
        EXPECT_FLOAT_EQ(W.Usr->GetStat(Orb::StatUID::QMTodaysBattles), 0.f);
    }
}

TEST_F(LootBoxControllerTest, AnAdSpeedsUpOnlyWhenWatchedToTheEnd) {
    auto Ads = std::make_shared<Orb::test::FakeRewardedAd>();
    Orb::InstallRewardedAds(Ads);
    const int Slot = Started("RareBox");
    struct Case {
        ERewardedAdResult outcome;
        int elapsedAfter;
    };
    int Expected = 0;
    for (const Case C : {Case{ERewardedAdResult::FAILED, 0}, Case{ERewardedAdResult::DISMISSED, 0},
                         Case{ERewardedAdResult::FINISHED, 1800}}) {
        Ads->Outcomes = {C.outcome};
        std::optional<ERewardedAdResult> Heard;
        W.Boxes->SpeedUpByAd(Slot, Lumo::LootBoxController::SpeedUpLobbyPlacement,
                             [&](ERewardedAdResult R) { Heard = R; });
        Expected += C.elapsedAfter;
        EXPECT_EQ(Heard, C.outcome);
        EXPECT_EQ(W.Elapsed(Slot), Expected);
    }
    EXPECT_EQ(Ads->Shown, std::vector<std::string>(3, "speed_up_lobby"));
    // Supply boxes have no ad shortcut.
    std::optional<ERewardedAdResult> Heard;
    W.Boxes->SpeedUpByAd(kSupply, "speed_up", [&](ERewardedAdResult R) { Heard = R; });
    EXPECT_EQ(Heard, ERewardedAdResult::FAILED);
    EXPECT_EQ(Ads->Shown.size(), 3u);
    // Survives a restart.
    W.Restart();
    W.Wait(0);
    EXPECT_EQ(W.Elapsed(Slot), 1800);
}

TEST_F(LootBoxControllerTest, HardOpensAtOnceWhenAffordableAndChangesNothingWhenNot) {
    const int Slot = Started("RareBox"); // 7200 s: 3600 HARD at 2 s per HARD
    EXPECT_FALSE(W.Boxes->OpenSlotForHard(Slot));
    EXPECT_EQ(W.Amount("HARD"), 50);
    EXPECT_EQ(W.State(Slot), EState::OPENING);

    W.Wait(7200 - 60); // 60 s left: 30 HARD
    EXPECT_EQ(W.Boxes->OpenNowPrice(Slot), 30);
    EXPECT_TRUE(W.Boxes->OpenSlotForHard(Slot));
    EXPECT_EQ(W.Amount("HARD"), 50 - 30 + 7); // paid, then the RARE table's 7 HARD
    EXPECT_EQ(W.Boxes->GetMyBox(Slot), nullptr);
    W.Restart();
    EXPECT_EQ(W.Amount("HARD"), 27);
    EXPECT_EQ(W.Boxes->GetMyBox(Slot), nullptr);
    // An idle box costs its whole time; supply boxes cannot be bought.
    EXPECT_FALSE(W.Boxes->OpenSlotForHard(kSupply));
}

TEST_F(LootBoxControllerTest, OpeningPaysOnceAcrossReloadsBetweenTheSteps) {
    const int Slot = Started("CommonBox");
    W.Restart();
    W.Clock->Advance(TimeSpan::FromSeconds(3600));
    W.Restart();
    W.Wait(0);
    ASSERT_EQ(W.State(Slot), EState::READY_TO_OPEN);
    const int Soft = W.Amount("SOFT"), Hard = W.Amount("HARD");
    std::vector<Item> Reward;
    auto Listen = W.Boxes->EventOnLootBoxOpenReward.Add(
        [&](const FLootBox&, int, const std::vector<Item>& R) { Reward = R; });
    W.Boxes->BoxAction(Slot, 100);
    ASSERT_EQ(Reward.size(), 3u); // RewardAmount 3
    int GotSoft = 0, GotHard = 0;
    for (const Item& I : Reward) {
        (I.UID == "SOFT" ? GotSoft : GotHard) += I.Amount;
    }
    for (int Run = 0; Run < 2; ++Run) {
        W.Restart();
        EXPECT_EQ(W.Amount("SOFT"), Soft + GotSoft);
        EXPECT_EQ(W.Amount("HARD"), Hard + GotHard);
        EXPECT_EQ(W.Boxes->GetMyBox(Slot), nullptr);
    }
}

TEST_F(LootBoxControllerTest, AKillInTheMiddleOfAnOpeningLosesNothingAndRerollsNothing) {
    const int Slot = Started("CommonBox");
    W.Wait(3600);
    ASSERT_EQ(W.State(Slot), EState::READY_TO_OPEN);
    const int Soft = W.Amount("SOFT"), Hard = W.Amount("HARD");
    int Pipe[2];
    ASSERT_EQ(pipe(Pipe), 0);
    // The child runs the game on the same data folder with a store connection of its own.
    W.Quit();
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        W.Restart(false);
        // After the game instance has granted the reward (and saved), before the box leaves its slot.
        auto Kill =
            W.Boxes->EventOnLootBoxOpenReward.Add([&](const FLootBox&, int, const std::vector<Item>& R) {
                int Total = 0;
                for (const Item& I : R) {
                    Total += I.Amount * (I.UID == "SOFT" ? 1 : 1000);
                }
                [[maybe_unused]] const ssize_t N = write(Pipe[1], &Total, sizeof(Total));
                raise(SIGKILL);
            });
        W.Boxes->OpenSlot(Slot);
        _exit(3);
    }
    close(Pipe[1]);
    int Drawn = -1;
    ASSERT_EQ(read(Pipe[0], &Drawn, sizeof(Drawn)), static_cast<ssize_t>(sizeof(Drawn)));
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFSIGNALED(Status));

    // The killed run saved none of it.
    W.Restart();
    EXPECT_EQ(W.Amount("SOFT"), Soft);
    EXPECT_EQ(W.Amount("HARD"), Hard);
    ASSERT_EQ(W.State(Slot), EState::READY_TO_OPEN);
    // Opened again: the same reward, once.
    W.Boxes->OpenSlot(Slot);
    const int Got = (W.Amount("SOFT") - Soft) + 1000 * (W.Amount("HARD") - Hard);
    EXPECT_EQ(Got, Drawn);
    W.Restart();
    EXPECT_EQ((W.Amount("SOFT") - Soft) + 1000 * (W.Amount("HARD") - Hard), Drawn);
    EXPECT_EQ(W.Boxes->GetMyBox(Slot), nullptr);
}

TEST_F(LootBoxControllerTest, SupplyBoxesReopenForEver) {
    for (int Round = 0; Round < 3; ++Round) {
        SCOPED_TRACE(Round);
        ASSERT_EQ(W.State(kSupply), EState::READY_TO_OPEN);
        const int Soft = W.Amount("SOFT");
        W.Boxes->BoxAction(kSupply, 100);
        EXPECT_EQ(W.Amount("SOFT"), Soft + 2 * 5); // RewardAmount 2 draws of 5
        ASSERT_NE(W.Boxes->GetMyBox(kSupply), nullptr);
        EXPECT_EQ(W.State(kSupply), EState::OPENING);
        EXPECT_EQ(W.Elapsed(kSupply), 0);
        W.Wait(599);
        EXPECT_EQ(W.State(kSupply), EState::OPENING);
        W.Wait(1);
    }
}

TEST_F(LootBoxControllerTest, ABoxOpenedOutsideTheSlotsLeavesThemAlone) {
    const auto Before = W.Boxes->PlayerBoxes;
    const int Hard = W.Amount("HARD");
    W.Usr->Inv->AddSalesContent({Item("LootBox", "RareBox", 2)});
    EXPECT_EQ(W.Amount("HARD"), Hard + 14);
    EXPECT_EQ(W.Boxes->PlayerBoxes, Before);
    // A box whose gacha box does not exist pays nothing and, in a slot, stays there.
    LogCapture Log;
    const int Slot = W.Boxes->AddBox("BrokenBox");
    W.Boxes->SetIdle(Slot);
    W.Boxes->StartOpen(Slot);
    W.Wait(60);
    W.Boxes->OpenSlot(Slot);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to find gacha box by UID: NOPE"));
    EXPECT_EQ(W.State(Slot), EState::READY_TO_OPEN);
}

TEST_F(LootBoxControllerTest, ASavedRowIsReconciledWithTheConfiguration) {
    W.Boxes->OpenSlot(kSupply);
    W.Wait(200);
    const int Slot = W.Boxes->AddBox("CommonBox");
    // The supply box's time changes in content: its elapsed time stays, the new length applies.
    W.BoxConfig->LootBoxes[0].OpenConditions.MaxAmount = 900;
    W.BoxConfig->LootBoxes[0].RewardAmount = 4;
    W.BoxConfig->StoreSettings.Slots[0] = W.BoxConfig->LootBoxes[0];
    W.Restart();
    EXPECT_EQ(W.Boxes->GetMyBox(kSupply)->OpenConditions.MaxAmount, 900);
    EXPECT_EQ(W.Boxes->GetMyBox(kSupply)->RewardAmount, 4);
    EXPECT_EQ(W.Elapsed(kSupply), 200);
    EXPECT_EQ(W.Boxes->GetMyBox(Slot)->UID, "CommonBox");

    // A row of another length is rebuilt.
    W.BoxConfig = Orb::test::TestBoxConfig(5);
    LogCapture Log;
    W.Restart();
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Init new Loot boxes store for player!"));
    EXPECT_EQ(W.Boxes->SlotCount(), 5);
    EXPECT_EQ(W.Boxes->FreeSlotsAmount(), 4);
}

TEST_F(LootBoxControllerTest, TheTickRunsOnlyWhenSwitchedOn) {
    LogCapture Log;
    W.Boxes->ToggleTickCoroutine(true);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Tick Coroutine is already running!"));
    const int Slot = Started("CommonBox");
    W.Boxes->ToggleTickCoroutine(false);
    W.Wait(3600);
    EXPECT_EQ(W.State(Slot), EState::OPENING); // nobody looked yet
    W.Boxes->ToggleTickCoroutine(false);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Unable to stop coroutine: Tick Coroutine is not running!"));
    W.Boxes->ToggleTickCoroutine(true);
    W.Wait(0);
    EXPECT_EQ(W.State(Slot), EState::READY_TO_OPEN); // the time counted while it was off
}

} // namespace
