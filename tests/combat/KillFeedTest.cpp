// The battle screen's kill feed, streak banner and corner counters, driven as the referee drives them.
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/KillStreak.h"
#include "combat/modes/KillsStatLabel.h"
#include "combat/modes/UICombatEventEntry.h"
#include "combat/modes/UICombatEvents.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/combat/FighterArena.h"
#include "tests/support/FlowSteps.h"
#include "ui/CombatUI.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Orb::CombatGameMode;
using Orb::CombatPawn;
using Orb::CombatState;
using Orb::FCombatPlayer;
using Line = std::pair<std::string, std::string>; // killer (or streak) text, victim (or holder) text

// Adds the battle screen's widgets to the fighter arena. Tests report kills straight to CombatUI
// in place of the referee, which is disabled here, and then read the texts, colours and active
// flags of the widgets.
class KillFeedTest : public Orb::test::FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        BuildScreen();
    }

    void BuildScreen() {
        engine::GameObject* Hud = &engine::CreateCanvas("HUD")->gameObject();
        UI = engine::GameObject::Create("CombatUI")->AddComponent<Orb::CombatUI>();
        UI->UICombatEventsRef = engine::MakeRef(Orb::UICombatEvents::Create(Hud));
        UI->KillStreakRef = engine::MakeRef(Orb::KillStreak::Create(Hud));
        UI->KillsStatLabelRef = engine::MakeRef(Orb::KillsStatLabel::Create(Hud));
        UI->LeftStatLabel =
            engine::MakeRef(Orb::KillsStatLabel::Create(Hud, Orb::KillsStatLabel::EKind::Left));
        // The disabled referee never begins play, so the statistics are created here. State() goes
        // through the CombatGameMode singleton, which means BuildArena must have run before this
        // method.
        State().CStatistics = std::make_unique<Orb::CombatStatistics>();
        Step();
    }

    static CombatState& State() { return CombatGameMode::I()->CState; }

    // The lines on screen, top to bottom.
    std::vector<Line> Shown() const {
        // Follows the order of the children, which is the order on screen, and skips inactive
        // entries so that hidden lines under the same parent do not count.
        std::vector<Line> Out;
        for (engine::GameObject* Child : UI->UICombatEventsRef->ParentPos->transform().Children()) {
            if (auto* E = Child->GetComponent<Orb::UICombatEventEntry>(); E && Child->ActiveSelf()) {
                Out.emplace_back(E->KillerLabel->text, E->DeadLabel->text);
            }
        }
        return Out;
    }
    // Returns the last active child's entry, or null when no line is showing. Callers dereference
    // the result at once, so they need a line on screen.
    Orb::UICombatEventEntry* Newest() const {
        Orb::UICombatEventEntry* Last = nullptr;
        for (engine::GameObject* Child : UI->UICombatEventsRef->ParentPos->transform().Children()) {
            if (Child->ActiveSelf()) {
                Last = Child->GetComponent<Orb::UICombatEventEntry>();
            }
        }
        return Last;
    }

    // A credited kill as the referee reports it.
    void Credit(CombatPawn& Killer, const FCombatPlayer& Dead) {
        // The kill is recorded first, because HandleKill receives the state and draws the counter
        // and the streak from it. In the other order the screen would lag one kill behind.
        State().CStatistics->OnKill(Killer.FCPlayer->UID);
        UI->HandleKill(State(), Dead, &Killer, Killer.FCPlayer->UID);
    }

    Orb::CombatUI* UI = nullptr;
};

TEST_F(KillFeedTest, NineKillsShowTheLastEightLinesOldestFirst) {
    CombatPawn& Killer = *SpawnBot(1).Pawn;
    // Calls HandleKill directly instead of Credit, so none of these kills enters CStatistics. The
    // feed holds eight lines, so the ninth kill pushes out Bot 1 and leaves 2 to 9.
    for (int I = 1; I <= 9; ++I) {
        FCombatPlayer Dead;
        Dead.UID = 10 + I;
        Dead.HeroName = "Bot " + std::to_string(I);
        // Far apart in time: no streak lines in between.
        UI->HandleKill(State(), Dead, &Killer, 1);
    }
    std::vector<Line> Expected;
    for (int I = 2; I <= 9; ++I) {
        Expected.emplace_back("Fighter 1", "Bot " + std::to_string(I));
    }
    EXPECT_EQ(Shown(), Expected);
    // Each line's position follows its order.
    float PreviousY = 1;
    for (engine::GameObject* Child : UI->UICombatEventsRef->ParentPos->transform().Children()) {
        if (Child->ActiveSelf()) {
            const float Y = Child->GetComponent<engine::RectTransform>()->anchoredPosition.y;
            EXPECT_LT(Y, PreviousY);
            PreviousY = Y;
        }
    }
    // Lines leave after three seconds.
    StepSeconds(Orb::UICombatEventEntry::ShowSeconds + 0.1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(KillFeedTest, ASafeAreaDeathIsBadLuckAndCreditsNobody) {
    CombatPawn& User = *SpawnPlayer().Pawn;
    CombatPawn& Bot = *SpawnBot(1, "WOLF_1", {3, 0, 0}).Pawn;
    engine::LogCapture Log;
    // A death without a killer is reported with UID -1. The statistics log an error and add no
    // record, while the feed still shows the death.
    State().CStatistics->OnKill(-1);
    UI->HandleKill(State(), *User.FCPlayer, nullptr, -1);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Bad parameters! -1"));
    EXPECT_TRUE(State().CStatistics->Data.empty());
    ASSERT_EQ(Shown(), (std::vector<Line>{{"Bad Luck", "Fighter 0"}}));
    const Orb::UICombatEventEntry& E = *Newest();
    // In a kill line, Colors[2] marks the user on either side, Colors[1] a bot as victim, and
    // Colors[0] the text used when there is no killer.
    EXPECT_EQ(E.KillerLabel->color, E.Colors[0]);
    EXPECT_EQ(E.DeadLabel->color, E.Colors[2]); // the user as victim
    EXPECT_TRUE(E.DeadImage->gameObject().ActiveSelf());
    EXPECT_FALSE(E.By->gameObject().ActiveSelf());

    // The user killing a bot: the user's colour as killer, the bot's as victim.
    Credit(User, *Bot.FCPlayer);
    const Orb::UICombatEventEntry& K = *Newest();
    EXPECT_EQ(K.KillerLabel->text, "Fighter 0");
    EXPECT_EQ(K.KillerLabel->color, K.Colors[2]);
    EXPECT_EQ(K.DeadLabel->color, K.Colors[1]);
}

TEST_F(KillFeedTest, CornerCountersShowTheUsersKillsAndWhoIsLeft) {
    CombatPawn& User = *SpawnPlayer().Pawn;
    CombatPawn& Bot = *SpawnBot(1, "WOLF_1", {3, 0, 0}).Pawn;
    SpawnBot(2, "WOLF_1", {-3, 0, 0});
    State().ActiveMaxPlayers = {3, 5}; // two more still to come
    // Puts a recognisable number in the label, so that being left alone can be told apart from
    // being overwritten with 0.
    UI->KillsStatLabelRef->SetValue(4);
    UI->UpdateStatsCorner(State());
    // No record for the user yet: the kills label keeps what it shows.
    EXPECT_EQ(UI->KillsStatLabelRef->Label->text, "4");
    EXPECT_EQ(UI->LeftStatLabel->Label->text, "5");

    // Kill empties the bot's health and raises its event, but the disabled referee reports nothing
    // to the screen, so Credit follows. One of the five is now gone, which leaves 4.
    Kill(Bot, 0);
    Credit(User, *Bot.FCPlayer);
    EXPECT_EQ(UI->KillsStatLabelRef->Label->text, "1");
    EXPECT_EQ(UI->LeftStatLabel->Label->text, "4");
}

// With the game started, so the streak texts come from the language table.
class KillStreakBannerTest : public KillFeedTest {
protected:
    // Starts from WorldFixture instead of the direct base, whose SetUp would build the arena
    // before the game is running. The arena and the screen come only after the lobby is reached.
    // If the ASSERT fails, SetUp returns early and gtest does not run the test body.
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
        BuildArena();
        BuildScreen();
    }
};

TEST_F(KillStreakBannerTest, TheUsersStreakPopsTheBannerEveryStreakGoesToTheFeed) {
    CombatPawn& User = *SpawnPlayer().Pawn;
    CombatPawn& Bot = *SpawnBot(1, "WOLF_1", {3, 0, 0}).Pawn;
    FCombatPlayer A, B;
    A.UID = 5;
    A.HeroName = "Ann";
    B.UID = 6;
    B.HeroName = "Bob";
    Credit(User, A);
    EXPECT_FALSE(UI->KillStreakRef->gameObject().ActiveSelf());
    // No frame is stepped between the two kills, so they fall together in time and count as a
    // streak. The first kill alone must not raise the banner.
    Credit(User, B);
    const Orb::KillStreak& Banner = *UI->KillStreakRef;
    EXPECT_TRUE(Banner.gameObject().ActiveSelf());
    EXPECT_EQ(Banner.ExclamationText->text, "DOUBLE KILL");
    EXPECT_EQ(Banner.ExclamationText->color, Banner.StreakColors[0]);
    // The streak adds a line of its own after the kill that completed it. That line reuses the two
    // labels, with the streak's name in the killer's place and its holder in the victim's.
    EXPECT_EQ(Shown(),
              (std::vector<Line>{{"Fighter 0", "Ann"}, {"Fighter 0", "Bob"}, {"DOUBLE KILL", "Fighter 0"}}));
    const Orb::UICombatEventEntry& S = *Newest();
    EXPECT_EQ(S.KillerLabel->color, Banner.StreakColors[0]);
    EXPECT_EQ(S.DeadLabel->color, S.Colors[2]);
    EXPECT_TRUE(S.By->gameObject().ActiveSelf());
    EXPECT_FALSE(S.DeadImage->gameObject().ActiveSelf());
    // The banner plays out and goes.
    StepSeconds(Banner.Duration + 0.2);
    EXPECT_FALSE(Banner.gameObject().ActiveSelf());

    // A bot's streak: a feed line, no banner.
    Credit(Bot, A);
    Credit(Bot, B);
    Credit(Bot, A);
    EXPECT_FALSE(Banner.gameObject().ActiveSelf());
    EXPECT_EQ(Shown().back(), (Line{"TRIPLE KILL", "Fighter 1"}));
    // The holder's name takes Colors[0] when the streak is not the user's, whereas the user's own
    // streak above used Colors[2].
    EXPECT_EQ(Newest()->DeadLabel->color, Newest()->Colors[0]);
}

} // namespace
