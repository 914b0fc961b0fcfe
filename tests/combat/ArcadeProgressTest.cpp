// The arcade campaign's rules: how the position moves on wins and losses, what the lobby reports
// and where a run stands after it, the bot level of a stage, the fighter carried from one stage to
// the next, and the supply point's counters and labels.

#include "combat/modes/ArcadeProgress.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/SupplyPoint.h"
#include "tests/combat/FighterArena.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orb::test {
namespace {

// Two difficulties: chapters of 3 and 2 stages, then one chapter of 1 stage.
ArcadeConfigSO Campaign() {
    // Stages must be at least 1, because back() on an empty list is undefined. The last stage
    // becomes the boss stage and the others keep their default SubMode.
    auto Chapter = [](int Stages) {
        ArcadeChapter C;
        C.Combats.resize(static_cast<size_t>(Stages));
        C.Combats.back().SubMode = ECombatSubMode::BOSS;
        return C;
    };
    ArcadeConfigSO Config;
    Config.AllDifficulties.push_back(Arcade{"T_A", {Chapter(3), Chapter(2)}});
    Config.AllDifficulties.push_back(Arcade{"T_B", {Chapter(1)}});
    return Config;
}

// Positions read as difficulty, chapter, stage. In LobbyResult 0 means the run goes no further
// than its chapter, 1 that the next chapter opened, 2 the next difficulty, and 3 that the whole
// campaign is finished.
struct ProgressCase {
    const char* Name;
    ArcadeProgress Start;
    std::vector<bool> Results; // stage outcomes in order
    int LobbyResult;
    ArcadeProgress After; // after the lobby load
};

TEST(ArcadeProgressRules, RunsThenTheLobbyLoadMoveThePositionAsTheCampaignSays) {
    const ArcadeConfigSO Config = Campaign();
    // Three wins from {0, 0, 0} use up the first chapter's 3 stages, so the lobby reports 1 and
    // moves to {0, 1, 0}. Two more wins use up the second chapter, the last of its difficulty, and
    // give 2 and {1, 0, 0}. The finished position {2, 0, 0} is one past the last difficulty and
    // must stay put on later loads.
    const std::vector<ProgressCase> Cases = {
        {"a win then a loss restarts the chapter", {0, 0, 0}, {true, false}, 0, {0, 0, 0}},
        {"a lobby load mid-run restarts the chapter", {0, 0, 0}, {true, true}, 0, {0, 0, 0}},
        {"the last stage opens the next chapter", {0, 0, 0}, {true, true, true}, 1, {0, 1, 0}},
        {"the last chapter opens the next difficulty", {0, 1, 0}, {true, true}, 2, {1, 0, 0}},
        {"the last difficulty finishes everything", {1, 0, 0}, {true}, 3, {2, 0, 0}},
        {"finished stays finished", {2, 0, 0}, {}, 3, {2, 0, 0}},
        {"a lost first stage changes nothing", {0, 1, 0}, {false}, 0, {0, 1, 0}},
        {"a stage index past the end counts as a finished chapter", {0, 0, 7}, {}, 1, {0, 1, 0}},
    };
    for (const ProgressCase& C : Cases) {
        // Works on a copy, since both the results and the lobby load change the position.
        ArcadeProgress P = C.Start;
        for (const bool bWin : C.Results) {
            P.OnCombatResult(bWin);
        }
        // This call also moves the position, so it has to come before the three index checks.
        EXPECT_EQ(P.OnLobbyLoad(&Config), C.LobbyResult) << C.Name;
        EXPECT_EQ(P.DifficultyIndex, C.After.DifficultyIndex) << C.Name;
        EXPECT_EQ(P.ChapterIndex, C.After.ChapterIndex) << C.Name;
        EXPECT_EQ(P.CombatIndex, C.After.CombatIndex) << C.Name;
    }
}

TEST(ArcadeProgressRules, WhatIsLeftFollowsTheConfigAndIsFalseWithoutOne) {
    const ArcadeConfigSO Config = Campaign();
    // Starts on the last of the first chapter's 3 stages, so a single win leaves no stage to play.
    ArcadeProgress P{0, 0, 2};
    EXPECT_TRUE(P.HasCombats(&Config));
    P.OnCombatResult(true);
    EXPECT_FALSE(P.HasCombats(&Config));
    EXPECT_TRUE(P.HasChapters(&Config));
    // The first difficulty has 2 chapters, so two steps take the index from 0 to 2, past the end.
    // Running out of chapters does not by itself change the difficulty, which is why
    // HasDifficulties still holds.
    P.NextChapter();
    P.NextChapter();
    EXPECT_FALSE(P.HasChapters(&Config));
    EXPECT_TRUE(P.HasDifficulties(&Config));
    // Two steps again pass the end, this time of the 2 difficulties. The chapter index stood at 2
    // before, so its 0 below shows that moving to another difficulty starts over at the first
    // chapter.
    P.NextArcade();
    P.NextArcade();
    EXPECT_FALSE(P.HasDifficulties(&Config));
    EXPECT_EQ(P.ChapterIndex, 0);
    EXPECT_EQ(P.CombatIndex, 0);

    // No registry in this test: nothing is left, and the lobby keeps the position as it is.
    ArcadeProgress Alone{0, 0, 1};
    EXPECT_FALSE(Alone.HasCombats());
    EXPECT_EQ(Alone.OnLobbyLoad(), 0);
    EXPECT_EQ(Alone.CombatIndex, 1);
    // An empty config is not the same as none: with no difficulties to play the campaign counts as
    // finished and gives 3, while a missing config gives 0.
    const ArcadeConfigSO Empty;
    EXPECT_EQ(Alone.OnLobbyLoad(&Empty), 3);
}

TEST(ArcadeProgressRules, LookupsOutsideTheListsGiveNoneAndSayWhich) {
    const ArcadeConfigSO Config = Campaign();
    engine::LogCapture Log;
    // The first chapter has 3 stages, so index 2 is the last valid one and 3 the first that must
    // be refused.
    EXPECT_NE(Config.GetCurrentCombat(0, 0, 2), nullptr);
    EXPECT_EQ(Config.GetCurrentCombat(0, 0, 3), nullptr);
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Unable to find Combat with index: 3"), 1u);
    EXPECT_EQ(Config.GetCurrentChapter(0, 5), nullptr);
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Unable to find chapter with index: 5"), 1u);
    // A negative index must also give null and not reach the list.
    EXPECT_EQ(Config.GetCurrentArcade(-1), nullptr);
}

TEST(ArcadeProgressRules, BotsAreRaisedToTheStagesShareOfTheUsersLevelTiesToEven) {
    struct Case {
        float Coef;
        int UserLevel;
        int Target;
    };
    // 0.5 x 5 = 2.5 goes to 2 and 1.5 x 3 = 4.5 to 4, where rounding halves up would give 3 and 5.
    // 0.5 x 7 = 3.5 goes to 4 either way. Both 0.5 and 1.5 are exact in a float, so these are real
    // ties.
    for (const Case C :
         {Case{0.5f, 5, 2}, Case{0.5f, 7, 4}, Case{1.5f, 3, 4}, Case{0.8f, 0, 0}, Case{1.2f, 10, 12}}) {
        EXPECT_EQ(ArcadeGameMode::BotTargetLevel(C.Coef, C.UserLevel), C.Target)
            << C.Coef << " x " << C.UserLevel;
    }
}

class ArcadeCarryTest : public FighterArena {};

TEST_F(ArcadeCarryTest, TheFighterArrivesInTheNextStageAsItLeft) {
    PlayerController& Before = SpawnPlayer();
    // Goes 7 past the requirement of the entry at index 4, so there is some progress within the
    // level to carry as well as the level itself.
    Before.AddXP(Before.Pawn->Levels->Config->Levels.at(4).Required + 7, {});
    ASSERT_EQ(Before.Pawn->CurrentLevel(), 4);
    Before.UnselectedSkills = 2;
    // One skill is taken twice and another once, to show that repeated picks are carried with
    // their count. Applying them does not use up UnselectedSkills, which is still 2 in the carried
    // data.
    Before.ApplySkill(std::string("DAMAGE_UP"));
    Before.ApplySkill(std::string("DAMAGE_UP"));
    Before.ApplySkill(std::string("SPEED_UP"));
    // Lets the level-ups and skills settle before the health is lowered, so that a late heal does
    // not change the fraction to be carried.
    Step();
    Health& HP = *Before.Pawn->Health;
    // The change is the current health minus the target, negated, so it aims at 37% of the maximum
    // whatever the health was. The integer division drops the remainder: a maximum of 250 would
    // give 92.
    HP.DeltaHP(-(HP.HP - HP.MaxHP * 37 / 100), -1);
    const ArcadeDataBetweenCombats Data = ArcadeGameMode::TakePlayerState(Before);
    EXPECT_TRUE(Data.IsValid());
    EXPECT_EQ(Data.CurrentLevel, 4);
    EXPECT_EQ(Data.UnselectedSkills, 2);
    EXPECT_EQ(std::count(Data.SelectedSkills.begin(), Data.SelectedSkills.end(), "DAMAGE_UP"), 2);
    EXPECT_EQ(std::count(Data.SelectedSkills.begin(), Data.SelectedSkills.end(), "SPEED_UP"), 1);

    // A different fighter receives the data, and it is switched off so that its own actions do not
    // disturb the values during the steps.
    AIController& After = SpawnBot(3);
    After.bActive = false;
    // Measures XP from the start of the current level, not the total, which is the form in which
    // XPAmount is carried.
    const int XPBefore = Before.Pawn->Levels->CurrentAmount - Before.Pawn->Levels->CurrentInterval.Amount;
    EXPECT_EQ(Data.XPAmount, XPBefore);
    ArcadeGameMode::ApplyPlayerState(After, Data);
    // The level-up heals among the carried skills take effect on the next pass, then the health is set
    // again as the stage does.
    Step(2);
    ArcadeGameMode::RestoreHealth(After, Data.HPPercent);
    EXPECT_EQ(After.Pawn->CurrentLevel(), 4);
    EXPECT_EQ(After.Pawn->Levels->CurrentAmount - After.Pawn->Levels->CurrentInterval.Amount, XPBefore);
    EXPECT_EQ(After.UnselectedSkills, 2);
    EXPECT_EQ(After.SkillsTable.at("DAMAGE_UP"), 2);
    EXPECT_EQ(After.SkillsTable.at("SPEED_UP"), 1);
    EXPECT_EQ(After.Pawn->Health->HP,
              static_cast<int>(std::ceil(Data.HPPercent * static_cast<float>(After.Pawn->Health->MaxHP))));
    // HP still refers to the first fighter's health, so both fighters have to remain in the arena
    // up to here.
    EXPECT_EQ(After.Pawn->Health->MaxHP, HP.MaxHP);
}

TEST_F(ArcadeCarryTest, HealthIsRoundedUpFromTheCarriedFraction) {
    AIController& Bot = SpawnBot(1);
    Bot.Pawn->Health->MaxHP = 250;
    ArcadeDataBetweenCombats Data;
    // 250 x 0.37 = 92.5, which must become 93; cutting off the fraction would give 92.
    // RestoreHealth is not called, so ApplyPlayerState has to set the health by itself.
    Data.HPPercent = 0.37f;
    ArcadeGameMode::ApplyPlayerState(Bot, Data);
    EXPECT_EQ(Bot.Pawn->Health->HP, 93);
}

TEST_F(ArcadeCarryTest, TheEffectTickStopsAtTheSupplyPointAndRunsAgainWhenAsked) {
    PlayerController& Player = SpawnPlayer();
    EffectsController& Effects = *Player.Pawn->Effects;
    ASSERT_NE(Effects.TickCoroutineHandle, 0u);
    engine::LogCapture Log;
    Player.OnSupplyPointEnterRoutine({3, 4, 0});
    // A handle of 0 means no tick is running. No step is made after the call, so both the stop and
    // the move to the given point must happen within it.
    EXPECT_EQ(Effects.TickCoroutineHandle, 0u);
    EXPECT_FLOAT_EQ(Player.Pawn->transform().Position().x, 3);
    Effects.ToggleTickCoroutine(true);
    EXPECT_NE(Effects.TickCoroutineHandle, 0u);
    // Stopping must clear the handle: a stale one would make the restart look like a second start
    // and log this error.
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Unable to Run! Tick Coroutine is already running!"), 0u);
}

TEST(SupplyPointLabels, ClaimedCountsReadAsThePlayerSeesThem) {
    // The argument is the number of heals left, while the label shows those claimed: 1 left reads
    // 0/1.
    EXPECT_EQ(SupplyPoint::HealsText(1), "SID_CLAIMED: 0/1");
    EXPECT_EQ(SupplyPoint::HealsText(0), "SID_CLAIMED: 1/1");
    // Takes the picks left and then the total, so the claimed count is the difference: 2 - 2 = 0,
    // and below 2 - 0 = 2.
    EXPECT_EQ(SupplyPoint::SkillsText(2, 2), "SID_CLAIMED: 0/2");
    EXPECT_EQ(SupplyPoint::SkillsText(0, 2), "SID_CLAIMED: 2/2");
}

} // namespace
} // namespace Orb::test
