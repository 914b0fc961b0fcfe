// The end of a battle for the player: the reward rule on worked cases, the grant as one save that a
// killed run never leaves half done, the end screen's count-up and doubling, leaving it at any moment,
// and the revive offer's every outcome.

#include "combat/modes/CombatGameMode.h"
#include "combat/modes/CombatRewardGrant.h"
#include "core/CombatSettingsSO.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "tests/meta/LootBoxWorld.h"
#include "ui/LootboxInCombatPanel.h"
#include "ui/RevivePanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UICombatEndSlider.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orb {
namespace {

using Lumo::Item;

// QM_Easy-like settings: SOFT 10..60, RATING 2..15, a box from 60 % and a better one from 90 %.
std::shared_ptr<CombatSettingsSO> Settings() {
    auto S = std::make_shared<CombatSettingsSO>();
    S->CombatReward = {Item("Resource", "SOFT", 10, 60), Item("Resource", "RATING", 2, 15)};
    S->MinPerfomanceForResourceReward = 0.5f;
    S->BonusItemRewardPercent = 0.1f;
    S->ReviveCost = Item("Resource", "HARD", 10);
    S->PerfomanceReward = std::make_shared<ProgressConfigSO>();
    S->PerfomanceReward->Levels = {
        {0, std::nullopt}, {60, Item("LootBox", "CommonBox", 1)}, {90, Item("LootBox", "RareBox", 1)}};
    return S;
}

CombatPlayerStatistics Stats(int Place, int Kills, std::vector<std::string> Achievements = {}) {
    CombatPlayerStatistics P;
    P.Place = Place;
    P.Kills = Kills;
    if (!Achievements.empty()) {
        P.Achievements = std::move(Achievements);
    }
    return P;
}

class CombatEndTest : public testing::Test {
protected:
    void SetUp() override {
        W.Begin();
        Ads = std::make_shared<test::FakeRewardedAd>();
        InstallRewardedAds(Ads);
    }
    // The battle's result as the mode hands it over: performance from place and kills among M.
    CombatResult Result(CombatPlayerStatistics P, int M = 10) {
        auto* Mode = W.Eng->CreateObject("Mode")->AddComponent<CombatGameMode>();
        P.Perfomance = Mode->CalculatePerfomance(P, M);
        engine::GameObject::Destroy(&Mode->gameObject());
        CombatResult R;
        R.Result = P.Place == 1 ? CombatResult::EResult::WIN : CombatResult::EResult::LOSE;
        R.Mode = ECombatMode::QUICK_MATCH;
        R.PlayerStats = P;
        R.Reward = Settings()->GetReward(P);
        return R;
    }
    UICombatEnd* EndScreen(const CombatResult& R) {
        auto* End = UICombatEnd::Build(W.Eng->CreateObject("EndScreen"));
        End->Init(R, R.Mode);
        return End;
    }
    void Step(double Seconds) { W.Eng->Run(static_cast<int>(Seconds * 60), 1.f / 60.f); }
    float Stat(const char* UID) const { return W.Usr->GetStat(UID); }

    test::LootBoxWorld W;
    std::shared_ptr<test::FakeRewardedAd> Ads;
};

// Place and kills among 10 fighters -> performance -> the reward list, in order: the box of the level
// reached first, then SOFT (not below 50 %) and RATING, rounded to even, with 1 or 2 per achievement.
TEST_F(CombatEndTest, RewardRuleOnWorkedCases) {
    struct Case {
        int Place, Kills;
        std::vector<std::string> Achievements;
        float Perfomance;
        std::vector<Item> Reward;
    };
    const std::vector<Case> Cases = {
        // 0.7 + 0.3 = 1: the last level's box, the maximum amounts.
        {1,
         2,
         {},
         1.f,
         {Item("LootBox", "RareBox", 1), Item("Resource", "SOFT", 60), Item("Resource", "RATING", 15)}},
        // 0.42 + 0.15 = 0.57: no box yet; SOFT 10 + 50 x 0.57 = 38.5 -> 38 (ties to even), RATING 9.41 -> 9.
        {5, 1, {}, 0.57f, {Item("Resource", "SOFT", 38), Item("Resource", "RATING", 9)}},
        // 0.35 + 0.15 = 0.5: exactly the threshold, SOFT 35, RATING 8.5 -> 8 (ties to even).
        {6, 1, {}, 0.5f, {Item("Resource", "SOFT", 35), Item("Resource", "RATING", 8)}},
        // 0.28: below the threshold, RATING only: 2 + 13 x 0.28 = 5.64 -> 6.
        {7, 0, {}, 0.28f, {Item("Resource", "RATING", 6)}},
        // 0.63 + 0.3 = 0.93: SOFT 56.5 -> 56 (ties to even), RATING 14.09 -> 14; two achievements add
        // 2 x max(ceil(6), 1) SOFT and 2 x max(ceil(1.5), 1) RATING.
        {2,
         2,
         {"FirstBlood", "Doublekill"},
         0.93f,
         {Item("LootBox", "RareBox", 1), Item("Resource", "SOFT", 56 + 12, 12),
          Item("Resource", "RATING", 14 + 4, 4)}},
        // Left through the settings: place 100, 0 whatever the kills.
        {100, 5, {}, 0.f, {Item("Resource", "RATING", 2)}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "place " << C.Place << " kills " << C.Kills);
        const CombatResult R = Result(Stats(C.Place, C.Kills, C.Achievements));
        EXPECT_NEAR(R.PlayerStats.Perfomance, C.Perfomance, 1e-5f);
        ASSERT_EQ(R.Reward.size(), C.Reward.size());
        for (size_t I = 0; I < C.Reward.size(); ++I) {
            EXPECT_EQ(R.Reward[I].Type, C.Reward[I].Type);
            EXPECT_EQ(R.Reward[I].UID, C.Reward[I].UID);
            EXPECT_EQ(R.Reward[I].Amount, C.Reward[I].Amount);
            EXPECT_EQ(R.Reward[I].MaxAmount, C.Reward[I].MaxAmount);
        }
    }
}

TEST_F(CombatEndTest, SliderPacingFollowsThePerformanceAndTotals) {
    struct Case {
        float P;
        int Rating, Wealth;
        float Min;
        int Percent, PerSpawn, PerStar;
    };
    for (const Case& C :
         std::vector<Case>{{1.f, 15, 60, 0.5f, 6, 1, 6},  // 100/15 = 6.67 -> 6; 50 % in 9 stars
                           {0.57f, 9, 38, 0.5f, 6, 1, 4}, // 57/9 = 6.33 -> 6
                           {0.25f, 25, 0, 0.5f, 2, 2, 0}, // 1 -> at least 2
                           {1.f, 2, 10, 0.5f, 8, 1, 1},   // 50 -> at most 8
                           {0.f, 0, 0, 0.5f, 8, 1, 0}}) {
        SCOPED_TRACE(C.P);
        const int Percent = UICombatEndSlider::PercentPerSpawnFor(C.P, C.Rating);
        EXPECT_EQ(Percent, C.Percent);
        EXPECT_EQ(UICombatEndSlider::RatingPerSpawnFor(Percent, C.P, C.Rating), C.PerSpawn);
        EXPECT_EQ(UICombatEndSlider::WealthPerStarFor(C.Wealth, C.Min, Percent), C.PerStar);
    }
}

TEST_F(CombatEndTest, TheGrantIsOneSaveWithTheStatisticsAndTheBoxGoesToASlot) {
    CombatResult R = Result(Stats(1, 2, {"FirstBlood"}));
    const int Soft = W.Amount("SOFT");
    ASSERT_TRUE(GrantCombatResult(R));
    ASSERT_EQ(R.Reward[0].Type, "LootBox");
    const int Slot = R.Reward[0].MaxAmount;
    EXPECT_GE(Slot, 0);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 66);
    EXPECT_EQ(W.Amount("RATING"), 17);
    EXPECT_EQ(W.Game->LastReward.size(), 3u);
    W.Restart(false); // a quit without a last save: the grant's own save holds it all
    EXPECT_EQ(W.Amount("SOFT"), Soft + 66);
    EXPECT_EQ(W.Amount("RATING"), 17);
    EXPECT_EQ(W.Usr->GetStat("TotalBattles"), 1.f);
    EXPECT_EQ(W.Usr->GetStat("QMTotalWins"), 1.f);
    ASSERT_NE(W.Boxes->GetMyBox(Slot), nullptr);
    EXPECT_EQ(W.Boxes->GetMyBox(Slot)->UID, "RareBox");
}

// The writer is killed after the first reward item reached the inventory: the next run finds the
// records of before the battle, not a part of the reward.
TEST_F(CombatEndTest, AWriterKilledMidGrantLeavesNothingHalfGranted) {
    const int Soft = W.Amount("SOFT");
    const auto Slots = W.Boxes->PlayerBoxes.Slots.size();
    W.Quit();
    const pid_t Child = fork();
    if (Child == 0) {
        W.Restart(false);
        CombatResult R = Result(Stats(1, 2));
        int Changes = 0;
        auto Kill = W.Usr->Inv->AllItems.EventOnItemChanged.Add([&](const Item&, int, bool) {
            if (++Changes == 1) {
                raise(SIGKILL); // SOFT is in, RATING and the statistics are not
            }
        });
        GrantCombatResult(R);
        _exit(3);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFSIGNALED(Status));
    W.Restart(false);
    EXPECT_EQ(W.Amount("SOFT"), Soft);
    EXPECT_EQ(W.Amount("RATING"), 0);
    EXPECT_EQ(W.Usr->GetStat("TotalBattles"), 0.f);
    int Boxes = 0;
    for (size_t I = 0; I < Slots; ++I) {
        const Lumo::FLootBox* B = W.Boxes->GetMyBox(static_cast<int>(I));
        Boxes += B && B->UID == "RareBox";
    }
    EXPECT_EQ(Boxes, 0);
}

TEST_F(CombatEndTest, TheEndScreenCountsTheRewardUpThenAddsTheBadges) {
    CombatResult R = Result(Stats(2, 2, {"FirstBlood", "Doublekill"}));
    ASSERT_TRUE(GrantCombatResult(R));
    UICombatEnd* End = EndScreen(R);
    UICombatEndSlider& S = *End->Slider;
    EXPECT_EQ(End->PlaceStat->text, "#2");
    EXPECT_EQ(End->KillsText->text, "2");
    EXPECT_EQ(S.RatingAmountTotal, 14);
    EXPECT_EQ(S.BonusRating, 4);
    EXPECT_EQ(S.RatingPerAchieve, 2);
    EXPECT_EQ(S.WealthOf("SOFT")->Total, 56);
    EXPECT_EQ(End->LootboxWonUID, "RareBox");
    // Two chests along the slider, the second (90 %) is the one reached.
    ASSERT_EQ(End->Chests().size(), 3u);
    EXPECT_FALSE(End->Chests()[0]);
    EXPECT_TRUE(End->Chests()[2]);
    Step(0.9);
    EXPECT_EQ(S.Value(), 0.f); // a second's pause first
    Step(1.0);
    const int Midway = S.RatingNow;
    EXPECT_GT(Midway, 0);
    EXPECT_LT(Midway, 14);
    Step(0.6);
    EXPECT_FALSE(S.IsComplete()); // the run is over, the last stars are still flying
    EXPECT_GT(S.FlyingCount(), 0);
    Step(0.4);
    ASSERT_TRUE(S.IsComplete());
    EXPECT_EQ(S.FlyingCount(), 0);
    EXPECT_EQ(S.SliderValue->text, "93%");
    EXPECT_EQ(S.RatingAmountTotal, 18); // the bonus joins the totals
    Step(2.0);
    EXPECT_EQ(End->Badges().size(), 2u);
    EXPECT_EQ(S.RatingNow, 18);
    EXPECT_EQ(S.WealthOf("SOFT")->Now, 68);
    ASSERT_TRUE(End->LootboxRef); // the won box is offered
    End->LootboxRef->OnLaterClick();
    Step(1.0); // the chest flies into its holder
    ASSERT_TRUE(End->UIMiniChestWon);
    EXPECT_EQ(End->UIMiniChestWon->transform().Parent(), End->ChestDest.Get());
    EXPECT_EQ(End->UIMiniChestWon->transform().LocalScale().x, 1.f);
}

// Each star and coin counts when it lands, not when it leaves the slider; a tap lands them all and
// shows the totals at once, the badges' bonus included.
TEST_F(CombatEndTest, TheRewardCountsAsItLandsAndATapLandsItAllAtOnce) {
    CombatResult R = Result(Stats(2, 2, {"FirstBlood", "Doublekill"}));
    ASSERT_TRUE(GrantCombatResult(R));
    UICombatEnd* End = EndScreen(R);
    UICombatEndSlider& S = *End->Slider;
    Step(1.1);
    EXPECT_GT(S.FlyingCount(), 0);
    EXPECT_EQ(S.RatingNow, 0); // in the air, not yet counted
    int Last = 0;
    for (int I = 0; I < 40 && !S.IsComplete(); ++I) {
        Step(0.05);
        EXPECT_GE(S.RatingNow, Last); // only ever grows
        EXPECT_LE(S.RatingNow, 14);
        Last = S.RatingNow;
    }
    EXPECT_GT(Last, 0);

    End = EndScreen(R);
    Step(1.5);
    ASSERT_GT(End->Slider->FlyingCount(), 0);
    End->OnSkipTap();
    EXPECT_EQ(End->Slider->FlyingCount(), 0);
    ASSERT_TRUE(End->Slider->IsComplete());
    EXPECT_EQ(End->Slider->RatingNow, 18); // the badges' bonus too
    EXPECT_EQ(End->Slider->WealthOf("SOFT")->Now, 68);
    Step(0.2);
    EXPECT_EQ(End->Badges().size(), 2u);
    EXPECT_EQ(End->Slider->RatingNow, 18);
    EXPECT_EQ(End->Slider->WealthOf("SOFT")->Now, 68);
    EXPECT_EQ(End->Slider->FlyingCount(), 0);
}

TEST_F(CombatEndTest, DoublingGrantsTheTotalsOnceAndAFailedAdOnlyHidesTheButton) {
    CombatResult R = Result(Stats(5, 1));
    ASSERT_TRUE(GrantCombatResult(R));
    const int Soft = W.Amount("SOFT"), Rating = W.Amount("RATING");
    {
        UICombatEnd* End = EndScreen(R);
        Ads->Outcomes = {ERewardedAdResult::DISMISSED};
        End->OnDoubleRewardClick();
        EXPECT_FALSE(End->DoubleRewardButton->gameObject().ActiveSelf());
        End->OnDoubleRewardClick(); // used once
        EXPECT_EQ(Ads->Shown.size(), 1u);
        EXPECT_EQ(W.Amount("SOFT"), Soft);
        engine::GameObject::Destroy(&End->gameObject());
    }
    Ads->bLoaded = false;
    UICombatEnd* End = EndScreen(R);
    EXPECT_FALSE(End->DoubleRewardButton->gameObject().ActiveSelf()); // no ad, no button
    End->DoubleRewardButton->gameObject().SetActive(true);
    End->OnDoubleRewardClick(); // cannot be shown: the button comes back
    EXPECT_TRUE(End->DoubleRewardButton->interactable);
    Ads->bLoaded = true;
    Step(3.0);
    ASSERT_TRUE(End->Slider->IsComplete());
    Ads->Outcomes = {ERewardedAdResult::FINISHED};
    End->OnDoubleRewardClick();
    EXPECT_TRUE(End->IsDoubled());
    EXPECT_EQ(W.Amount("SOFT"), Soft + 38);
    EXPECT_EQ(W.Amount("RATING"), Rating + 9);
    EXPECT_EQ(End->Slider->RatingValue->text, "18");
    EXPECT_EQ(W.Game->LastReward[0].Amount, 76); // the lobby shows the doubled reward
    W.Restart(false);
    EXPECT_EQ(W.Amount("SOFT"), Soft + 38);
    EXPECT_EQ(W.Amount("RATING"), Rating + 9);
}

TEST_F(CombatEndTest, BelowTheWealthThresholdDoublingAddsRatingOnly) {
    CombatResult R = Result(Stats(7, 0));
    ASSERT_TRUE(GrantCombatResult(R));
    const int Soft = W.Amount("SOFT"), Rating = W.Amount("RATING");
    UICombatEnd* End = EndScreen(R);
    Step(3.0);
    EXPECT_EQ(End->Slider->WealthOf("SOFT")->Now, 0);
    Ads->Outcomes = {ERewardedAdResult::FINISHED};
    End->OnDoubleRewardClick();
    EXPECT_EQ(W.Amount("SOFT"), Soft);
    EXPECT_EQ(W.Amount("RATING"), Rating + 6);
}

// A quit at any moment of the end screen (counting, box offered, doubling ad still playing) finds the
// reward granted exactly once on the next run, and the clock moved by a year changes none of it.
TEST_F(CombatEndTest, QuittingMidEndScreenKeepsTheRewardExactlyOnce) {
    const int Soft = W.Amount("SOFT");
    for (const double QuitAfter : {0.5, 2.0, 3.5}) {
        SCOPED_TRACE(QuitAfter);
        const int Before = W.Amount("SOFT");
        CombatResult R = Result(Stats(5, 1));
        ASSERT_TRUE(GrantCombatResult(R));
        UICombatEnd* End = EndScreen(R);
        W.Clock->Advance(engine::TimeSpan::FromDays(QuitAfter > 1 ? -365 : 365));
        // An ad that never ends: the process goes away while it plays.
        struct Never final : IRewardedAd {
            bool IsLoaded() const override { return true; }
            void Show(const std::string&, Callback Done) override { Pending = std::move(Done); }
            Callback Pending;
        };
        auto Hanging = std::make_shared<Never>();
        InstallRewardedAds(Hanging);
        Step(QuitAfter);
        if (QuitAfter == 2.0) {
            EXPECT_GT(End->Slider->FlyingCount(), 0); // the reward is still flying in
        }
        End->OnDoubleRewardClick();
        EXPECT_EQ(W.Amount("SOFT"), Before + 38);
        W.Restart(QuitAfter > 1); // with and without the quit's own save
        InstallRewardedAds(Ads);
        EXPECT_EQ(W.Amount("SOFT"), Before + 38);
    }
    EXPECT_EQ(W.Amount("SOFT"), Soft + 3 * 38);
    EXPECT_EQ(W.Usr->GetStat("QMTotalBattles"), 3.f);
}

class RevivePanelTest : public CombatEndTest {
protected:
    struct Outcome {
        int Revived = 0, Exited = 0, Overlay = 0;
    };
    RevivePanel* Offer(Outcome& O, int Price = 10) {
        if (!Panel) {
            Panel = RevivePanel::Build(W.Eng->CreateObject("Battle"));
            Panel->AdAvailable = [this] { return Ads->bLoaded; };
        }
        Panel->Init(
            Item("Resource", "HARD", Price), [&O] { ++O.Revived; }, [&O] { ++O.Exited; },
            [&O] { ++O.Overlay; });
        return Panel;
    }
    RevivePanel* Panel = nullptr;
};

// The battle decides whether the ad is on offer: only while an ad is loaded and the user has revived
// fewer times than the limit (paid revives count too). Otherwise the ad button is hidden.
TEST_F(RevivePanelTest, TheAdReviveIsOfferedOnlyUnderTheBattlesLimit) {
    struct Case {
        bool bLoaded;
        int Revives, Limit;
        bool bAd;
    };
    const std::vector<Case> Cases = {{true, 0, 1, true},   {true, 1, 1, false}, {true, 2, 1, false},
                                     {false, 0, 1, false}, {true, 1, 2, true},  {true, 2, 2, false},
                                     {true, 0, 0, false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Revives << " of " << C.Limit << (C.bLoaded ? "" : ", no ad"));
        auto* Mode = W.Eng->CreateObject("Mode")->AddComponent<CombatGameMode>();
        Mode->RevivesForAddLimit = C.Limit;
        Mode->CState.CStatistics = std::make_unique<CombatStatistics>();
        for (int I = 0; I < C.Revives; ++I) {
            Mode->CState.CStatistics->OnRevive(0);
        }
        Ads->bLoaded = C.bLoaded;
        RevivePanel* P = RevivePanel::Build(W.Eng->CreateObject("Battle"));
        Outcome O;
        P->Init(
            Item("Resource", "HARD", 10), [&O] { ++O.Revived; }, [&O] { ++O.Exited; }, [&O] { ++O.Overlay; });
        EXPECT_EQ(Mode->IsReviveForAddAvailable(), C.bAd);
        EXPECT_EQ(P->AdsButton->gameObject().ActiveSelf(), C.bAd);
        engine::GameObject::Destroy(&P->gameObject());
        engine::GameObject::Destroy(&Mode->gameObject());
        Step(0.1);
    }
}

TEST_F(RevivePanelTest, EveryOutcomeEndsTheOfferOnce) {
    enum class Act { AD, PAY, NOTHING };
    struct Case {
        const char* Name;
        Act What;
        std::optional<ERewardedAdResult> Ad;
        int Hard;
        bool bRevived;
        int HardAfter;
        double Seconds; // how long the offer lasts
    };
    const std::vector<Case> Cases = {
        {"ad watched", Act::AD, ERewardedAdResult::FINISHED, 50, true, 50, 0},
        {"ad failed", Act::AD, ERewardedAdResult::FAILED, 50, false, 50, 0},
        {"ad dismissed", Act::AD, ERewardedAdResult::DISMISSED, 50, false, 50, 0},
        {"HARD paid", Act::PAY, std::nullopt, 50, true, 40, 0},
        {"HARD unaffordable", Act::PAY, std::nullopt, 5, false, 5, 8},
        {"countdown runs out", Act::NOTHING, std::nullopt, 50, false, 50, 8},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        W.Restart();
        InstallRewardedAds(Ads);
        Panel = nullptr;
        Item Remained;
        W.Usr->Inv->PayItem(Item("Resource", "HARD", W.Amount("HARD")), Remained);
        W.Usr->Inv->Add(Item("Resource", "HARD", C.Hard), true);
        Outcome O;
        RevivePanel* P = Offer(O);
        EXPECT_EQ(P->PayHardButton->interactable, C.Hard >= 10);
        EXPECT_EQ(P->HardCostView->color.g, C.Hard >= 10 ? 1.f : 0.f); // red when out of reach
        if (C.Ad) {
            Ads->Outcomes = {*C.Ad};
            P->OnAdsClick();
        } else if (C.What == Act::PAY) {
            P->OnPayClick();
        }
        // A clock set back a year mid-offer changes nothing: the countdown runs on scene time.
        W.Clock->Advance(engine::TimeSpan::FromDays(-365));
        if (C.Seconds > 0) {
            Step(C.Seconds - 0.5);
            EXPECT_EQ(O.Exited + O.Revived, 0) << "resolved early";
            Step(1.0);
        }
        EXPECT_EQ(O.Revived, C.bRevived ? 1 : 0);
        EXPECT_EQ(O.Exited, C.bRevived ? 0 : 1);
        EXPECT_FALSE(P->IsOffering());
        P->Decline(); // a late click changes nothing
        EXPECT_EQ(O.Revived + O.Exited, 1);
        EXPECT_EQ(W.Amount("HARD"), C.HardAfter);
        Step(1.0);
        EXPECT_EQ(O.Overlay, 1); // the battle's screen comes back once it closed
    }
}

TEST_F(RevivePanelTest, TheCountdownColoursAndThePriceDoublesWithEachPaidRevive) {
    W.Usr->Inv->Add(Item("Resource", "HARD", 100), true); // 150
    Outcome O;
    RevivePanel* P = Offer(O);
    EXPECT_EQ(P->TimerLabel->text, "8");
    EXPECT_EQ(P->TimerLabel->color.g, P->TimerLabelColors[2].g);
    Step(3.05);
    EXPECT_EQ(P->TimerLabel->text, "5");
    EXPECT_EQ(P->TimerLabel->color.g, P->TimerLabelColors[1].g);
    Step(3.0);
    EXPECT_EQ(P->TimerLabel->text, "2");
    EXPECT_EQ(P->TimerLabel->color.g, P->TimerLabelColors[0].g);
    P->OnPayClick();
    EXPECT_EQ(W.Amount("HARD"), 140);
    Step(1.0);
    for (const int Expected : {20, 40}) {
        Offer(O, 10); // the battle asks with its settings' price; the panel keeps its own
        EXPECT_EQ(P->HardCostView->text, std::to_string(Expected));
        const int Hard = W.Amount("HARD");
        P->OnPayClick();
        EXPECT_EQ(W.Amount("HARD"), Hard - Expected);
        Step(1.0);
    }
    EXPECT_EQ(O.Revived, 3);
    // The ad is offered only while it is available.
    Ads->bLoaded = false;
    Offer(O);
    EXPECT_FALSE(P->AdsButton->gameObject().ActiveSelf());
    P->OnAdsClick();
    EXPECT_TRUE(Ads->Shown.empty());
    P->Decline();
    EXPECT_EQ(O.Exited, 1);
}

} // namespace
} // namespace Orb
