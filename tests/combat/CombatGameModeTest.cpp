// The referee on a small arena: start-up from templates, deaths, places, reused bots, revives, extra
// lives, leaving through the settings, the performance rule and the camera zoom.

#include "combat/actors/AIController.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "combat/actors/PlayerController.h"
#include "combat/actors/UIAutoFireToggle.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatInitialization.h"
#include "combat/modes/UICombatEventEntry.h"
#include "combat/modes/UICombatEvents.h"
#include "core/Configs.h"
#include "core/LevelUpConfigSO.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingAudioService.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Audio.h"
#include "services/SceneAudio.h"
#include "tests/combat/BattleArena.h"
#include "ui/CombatUI.h"
#include "ui/SettingsPanel.h"
#include "ui/UILoaderBetween.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

namespace Orb::test {
namespace {

using EResult = CombatResult::EResult;

// A fighter without statistics gets the default place, so callers can compare with
// CombatPlayerStatistics{}.Place to see that no place has been given yet.
int PlaceOf(const CombatGameMode& Mode, int UID) {
    const auto It = Mode.CState.CStatistics->Data.find(UID);
    return It == Mode.CState.CStatistics->Data.end() ? CombatPlayerStatistics{}.Place : It->second.Place;
}

class CombatGameModeTest : public BattleTest {
protected:
    // Start is the number of fighters in the arena at first, Total the number who may take part
    // over the whole battle; the difference is what can still respawn. The check is an EXPECT
    // because the ASSERT macros need a function returning void, so after a failed start the test
    // still goes on with the returned mode.
    CombatGameMode& StartRunning(int Start, int Total, const ArenaLayout& Layout = {}) {
        CombatGameMode& Mode = B().Start(QuickSettings(Start, Total), Layout);
        EXPECT_TRUE(B().StepUntilRunning());
        return Mode;
    }
    // Kills the fighter and waits out its death animation.
    void KillAndSettle(CombatPawn& Pawn, int Killer) {
        KillPawn(Pawn, Killer);
        // The respawn test depends on this length too: a bot that may come back has to be live
        // again by the end of the wait, and the distance it may have walked is worked out from the
        // same 1.1 s.
        world().StepSeconds(1.1);
    }
};

// Four fighters are the user, with UID 0, and three bots. Pawns and AllControllers are both
// indexed by UID here, while AIControllers leaves out the user and so starts with the bot of UID
// 1.
TEST_F(CombatGameModeTest, StartUpMakesEveryFighterFromItsTemplatesAtTheSpawnPoints) {
    CombatGameMode& Mode = StartRunning(4, 4);
    const CombatState& S = Mode.CState;
    ASSERT_EQ(S.AllControllers.size(), 4u);
    ASSERT_EQ(S.AIControllers.size(), 3u);
    ASSERT_TRUE(S.Player);
    std::set<int> UIDs;
    std::set<std::string> Names;
    for (size_t I = 0; I < S.Pawns.size(); ++I) {
        CombatPawn* Pawn = S.Pawns[I].Get();
        ASSERT_TRUE(Pawn);
        EXPECT_TRUE(Pawn->Live());
        EXPECT_EQ(Pawn->FCPlayer->UID, static_cast<int>(I));
        EXPECT_EQ(Pawn->FCPlayer->TeamID, static_cast<int>(I));
        EXPECT_TRUE(Pawn->FCPlayer->CurrentEvoForm);
        EXPECT_EQ(Pawn->FirePower->Guns.size(), 1u);
        EXPECT_TRUE(S.AllControllers[I]->bActive);
        UIDs.insert(Pawn->FCPlayer->UID);
        Names.insert(Pawn->FCPlayer->HeroName);
        // Under their containers, at consecutive spawn points (the rotation starts after point 0).
        EXPECT_EQ(Pawn->transform().Parent(), B().Parts.Init->HeroesContainer.Get());
        // Fighter 0 is expected at point 1, fighter 1 at point 2 and so on. The remainder brings
        // the index back to point 0 once I + 1 reaches the number of points.
        const engine::Vec2 Expected = ArenaLayout{}.SpawnPoints[(I + 1) % ArenaLayout{}.SpawnPoints.size()];
        EXPECT_NEAR(Pawn->transform().Position().x, Expected.x, 1e-4);
        EXPECT_NEAR(Pawn->transform().Position().y, Expected.y, 1e-4);
    }
    EXPECT_EQ(Names.size(), 4u);
    for (const engine::Ref<AIController>& Bot : S.AIControllers) {
        EXPECT_TRUE(Bot->Agent);
    }
    EXPECT_EQ(B().Parts.StartCam->priority, 0);
    EXPECT_EQ(B().Parts.FollowCam->priority, 100);
    EXPECT_EQ(B().Parts.FollowCam->follow.Get(), &S.GetPlayerHero()->gameObject());
    // One second of steps serves both checks below: the loading screen has to be gone by then, and
    // the match clock has to show its first full second.
    world().StepSeconds(1.0);
    EXPECT_FALSE(engine::Engine::Current().FindObjectOfType<Lumo::UILoaderBetween>(true)->IsActive());
    EXPECT_EQ(B().Parts.UI->TimerText->text, "00:01");
}

TEST_F(CombatGameModeTest, AWholeQuickMatchEndsWithAPlaceForEveryFighterAndAResult) {
    engine::LogCapture Log;
    CombatGameMode& Mode = StartRunning(4, 4);
    // The user fights too, switched to automatic fire as a player would.
    engine::Engine::Current().FindObjectOfType<UIAutoFireToggle>()->Toggle();
    // The limit is in seconds of stepped time. The outcome depends on the fight, so the checks
    // below accept a win or a loss and test that the places, result and reward agree with each
    // other.
    ASSERT_TRUE(B().StepUntilEnded(120));
    const CombatResult& R = Mode.CState.CResult;
    ASSERT_TRUE(R.Result == EResult::WIN || R.Result == EResult::LOSE);
    EXPECT_EQ(R.Mode, ECombatMode::QUICK_MATCH);
    std::set<int> Places;
    for (int UID = 0; UID < 4; ++UID) {
        const int Place = PlaceOf(Mode, UID);
        EXPECT_GE(Place, 1) << UID;
        EXPECT_LE(Place, 4) << UID;
        Places.insert(Place);
    }
    EXPECT_EQ(R.PlayerStats.Place, PlaceOf(Mode, 0));
    // Ties the result to the place in both directions: a win must have place 1, and a loss must
    // not. That holds for this match, but the test of simultaneous deaths below shows a loss with
    // place 1.
    EXPECT_EQ(R.Result == EResult::WIN, R.PlayerStats.Place == 1);
    // The second argument is the number of fighters in the match. The stored value has to equal
    // the rule applied to the user's final statistics.
    EXPECT_FLOAT_EQ(R.PlayerStats.Perfomance, CombatGameMode::BasePerfomance(R.PlayerStats, 4));
    EXPECT_FALSE(R.Reward.empty());
    // The end screen takes over; the battle does not go home by itself.
    ASSERT_TRUE(Mode.CombatUI && Mode.CombatUI->UICombatEnd);
    EXPECT_TRUE(Mode.CombatUI->UICombatEnd->ActiveInHierarchy());
    EXPECT_EQ(Log.Count(engine::LogLevel::Info, "Combat result: "), 0u);
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Combat end coroutine is already running!"), 0u);
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Something went wrong!"), 0u);
}

// No frame is stepped between the four kills, so the mode meets all the deaths together. With
// nobody left standing each fighter gets place 1, yet the result is a loss, so place 1 alone does
// not decide a win.
TEST_F(CombatGameModeTest, EveryFighterDyingInTheSameFrameEndsOnceAsALossSharingFirstPlace) {
    engine::LogCapture Log;
    // No experience for these kills: a level-up's effects would land on fighters already dead.
    std::shared_ptr<QuickMatchCombatSettingsSO> Settings = QuickSettings(4, 4);
    Settings->ExpForKill = 0;
    CombatGameMode& Mode = B().Start(Settings);
    ASSERT_TRUE(B().StepUntilRunning());
    for (int UID = 0; UID < 4; ++UID) {
        // The killers form a ring: 1 kills 0, 2 kills 1, 3 kills 2 and 0 kills 3. That is why each
        // fighter must end with exactly one kill.
        KillPawn(*Mode.CState.GetHero(UID), (UID + 1) % 4);
    }
    ASSERT_TRUE(B().StepUntilEnded(5));
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::LOSE);
    for (int UID = 0; UID < 4; ++UID) {
        EXPECT_EQ(PlaceOf(Mode, UID), 1) << UID;
        EXPECT_EQ(Mode.CState.CStatistics->Data[UID].Kills, 1) << UID;
    }
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Combat end coroutine is already running!"), 0u);
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "Something went wrong!"), 0u);
}

// Start equals Total, so nobody is waiting to respawn. A place is the number of fighters left when
// one falls, counting the fallen: the first of three deaths gives place 3 and leaves two, and the
// survivor ends in place 1.
TEST_F(CombatGameModeTest, WithoutRespawnsEachBotDeathIsFinalAndTheLastOneStandingWins) {
    CombatGameMode& Mode = StartRunning(3, 3);
    CombatPawn& Bot1 = *B().Bot(1);
    KillAndSettle(Bot1, 0);
    EXPECT_FALSE(Bot1.Live());
    // Index 0 of AIControllers is the bot with UID 1, since the user is not in that list.
    EXPECT_FALSE(Mode.CState.AIControllers[0]->Pawn); // left the battle
    EXPECT_EQ(Mode.CState.RemainedPlayersCount(), 2);
    EXPECT_EQ(PlaceOf(Mode, 1), 3);
    // Experience for the kill went to the killer.
    EXPECT_EQ(B().UserPawn()->Levels->CurrentAmount, 100);
    KillAndSettle(*B().Bot(2), 0);
    ASSERT_TRUE(B().StepUntilEnded(2));
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::WIN);
    EXPECT_EQ(Mode.CState.CResult.PlayerStats.Place, 1);
    EXPECT_EQ(Mode.CState.CResult.PlayerStats.Kills, 2);
}

// Three fighters start and five may take part, which leaves two respawns. Bot 1 uses both up and
// its third death is final. The user's 4 kills are those three and the one of bot 2.
TEST_F(CombatGameModeTest, DeadBotsComeBackAtRespawnPointsUntilNoneAreLeftToCome) {
    CombatGameMode& Mode = StartRunning(3, 5);
    CombatPawn& Bot1 = *B().Bot(1);
    for (int Round = 0; Round < 2; ++Round) {
        const std::string OldName = Bot1.FCPlayer->HeroName;
        KillAndSettle(Bot1, 0);
        EXPECT_TRUE(Bot1.Live()) << Round;
        // The x part counts the fighters brought in so far: 3 at the start, 4 after the first
        // respawn and 5 after the second.
        EXPECT_EQ(Mode.CState.ActiveMaxPlayers.x, 4 + Round);
        // The same pawn object returns under a new name but with its old UID and TeamID, so the
        // Bot1 reference and the statistics for UID 1 stay usable across rounds.
        EXPECT_NE(Bot1.FCPlayer->HeroName, OldName);
        EXPECT_EQ(Bot1.FCPlayer->UID, 1);
        EXPECT_EQ(Bot1.FCPlayer->TeamID, 1);
        // Back at a spawn point; its brain may have walked it a little since.
        float Nearest = 1e9f;
        for (engine::Vec2 P : ArenaLayout{}.SpawnPoints) {
            Nearest = std::min(Nearest, (Bot1.transform().Position().XY() - P).Length());
        }
        // The farthest a bot can walk in the 1.1 s that KillAndSettle waits is its speed times
        // 1.1. The nearest spawn point is used because the test does not fix which one is chosen.
        EXPECT_LT(Nearest, Bot1.MoveComp->Speed * 1.1f) << Round;
    }
    EXPECT_EQ(Mode.CState.ToSpawnAmount(), 0);
    KillAndSettle(Bot1, 0);
    EXPECT_FALSE(Bot1.Live());
    KillAndSettle(*B().Bot(2), 0);
    ASSERT_TRUE(B().StepUntilEnded(2));
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::WIN);
    EXPECT_EQ(Mode.CState.CResult.PlayerStats.Kills, 4);
}

// Six may take part and two start, so four respawns are open, but there is no point to use. The
// first failed respawn makes the bot leave for good, and the error has to appear once, not once
// for each of the four. The user is then alone and wins.
TEST_F(CombatGameModeTest, ABotWithNoRespawnPointLeavesAndNobodyElseComes) {
    engine::LogCapture Log;
    ArenaLayout NoPoints;
    NoPoints.SpawnPoints.clear();
    CombatGameMode& Mode = StartRunning(2, 6, NoPoints);
    EXPECT_GE(Log.Count(engine::LogLevel::Error, "No more Spawn points!"), 1u);
    KillAndSettle(*B().Bot(1), 0);
    EXPECT_EQ(Log.Count(engine::LogLevel::Error, "There are no available safe spawn points!"), 1u);
    ASSERT_TRUE(B().StepUntilEnded(2));
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::WIN);
}

TEST_F(CombatGameModeTest, FewerSpawnPointsThanFightersShareThePointsWithALine) {
    engine::LogCapture Log;
    ArenaLayout Two;
    // Two points for four fighters: the battle still has to make all four pawns and to say so in
    // one warning for the whole start, not one per fighter.
    Two.SpawnPoints = {{0, 0}, {1, 0}};
    CombatGameMode& Mode = StartRunning(4, 4, Two);
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning, "More fighters than spawn points"), 1u);
    EXPECT_EQ(Mode.CState.Pawns.size(), 4u);
    for (int UID = 1; UID < 4; ++UID) {
        // All three bots fall with no frame between them. The user is still standing, so this ends
        // in a win, unlike the case where the user falls in the same frame.
        KillPawn(*B().Bot(UID), 0);
    }
    ASSERT_TRUE(B().StepUntilEnded(3));
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::WIN);
}

// One row of the table below. Name becomes the test's suffix, and Line is the text that the log
// must contain at least once.
struct StartCase {
    const char* Name;
    int Start, Total;
    const char* MissingTemplate; // "Controller", "Pawn", "Agent" or none
    EResult Expected;            // NONE: the battle runs on
    const char* Line;
};

class StartCaseTest : public CombatGameModeTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartCaseTest, ABattleDecidedOrDegradedAtTheStartSaysSoAndStillEnds) {
    const StartCase& C = GetParam();
    engine::LogCapture Log;
    // The template names are replaced after Start returns and before the first step. The cases
    // therefore rely on start-up reading them in later frames; if Start made the fighters at once,
    // the replacement would come too late.
    CombatGameMode& Mode = B().Start(QuickSettings(C.Start, C.Total));
    const std::string Missing = C.MissingTemplate ? C.MissingTemplate : "";
    if (Missing == "Controller") {
        B().Parts.Init->AIControllerTemplate = "BP_Missing";
    } else if (Missing == "Pawn") {
        B().Parts.Init->PawnTemplate = "BP_Missing";
    } else if (Missing == "Agent") {
        B().Parts.Init->AIAgentTemplate = "BP_Missing";
    }
    // A battle that is expected to run on has no end to wait for, so it is stepped for one more
    // second and must still be running.
    if (C.Expected == EResult::NONE) {
        ASSERT_TRUE(B().StepUntilRunning());
        world().StepSeconds(1);
        EXPECT_TRUE(Mode.CState.bRunning);
    } else {
        ASSERT_TRUE(B().StepUntilEnded(5));
        EXPECT_EQ(Mode.CState.CResult.Result, C.Expected);
    }
    // The level follows the case: the wins and the missing agent are reported as warnings, and the
    // missing pawn, which makes the user lose, as an error.
    EXPECT_GE(Log.Count(C.Expected == EResult::WIN || Missing == "Agent" ? engine::LogLevel::Warning
                                                                         : engine::LogLevel::Error,
                        C.Line),
              1u);
    if (C.Expected == EResult::WIN) {
        EXPECT_EQ(Mode.CState.CResult.PlayerStats.Place, 1);
    }
}

// Without bots the user wins at once, even when three more could have come (1 of 4). A missing bot
// controller has the same effect. A missing pawn template leaves the user without a pawn too, so
// that is a loss. A missing agent leaves the fighters in play and the battle goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartCaseTest,
    ::testing::Values(StartCase{"ZeroBots", 1, 1, nullptr, EResult::WIN, "The battle starts without bots"},
                      StartCase{"ZeroBotsWithRespawns", 1, 4, nullptr, EResult::WIN, "No bot made it"},
                      StartCase{"BotControllerFails", 3, 5, "Controller", EResult::WIN, "No bot made it"},
                      StartCase{"PawnFails", 3, 3, "Pawn", EResult::LOSE, "Unable to load BP_Missing"},
                      StartCase{"AgentFails", 3, 3, "Agent", EResult::NONE, "without a navigation agent"}),
    [](const ::testing::TestParamInfo<StartCase>& I) { return std::string(I.param.Name); });

// Two fighters are left when the user falls, so the user takes place 2 and the one remaining bot
// decides the battle.
TEST_F(CombatGameModeTest, AUserKilledAsTheLastButOneLosesWithoutAnOffer) {
    CombatGameMode& Mode = StartRunning(2, 2);
    KillPawn(*B().UserPawn(), 1);
    bool Offered = false;
    ASSERT_TRUE(world().StepUntil(
        [&] {
            // The flag is collected in every frame, since an offer that opened and closed again
            // before the result would not show in a check made at the end.
            Offered = Offered || Mode.CState.bPlayerReviveIsInProgress;
            return Mode.CState.CResult.Result != EResult::NONE;
        },
        3));
    EXPECT_FALSE(Offered);
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::LOSE);
    EXPECT_EQ(Mode.CState.CResult.PlayerStats.Place, 2);
}

// The revive is offered only while more than three fighters are left when the user falls: the user
// and the others still standing, with the offer expected.
class ReviveThresholdTest : public CombatGameModeTest,
                            public ::testing::WithParamInterface<std::pair<int, bool>> {};

// The boundary lies between 5 and 4 fighters. With 5, four others are left and the offer comes;
// with 4, three others are left and the battle is lost at once.
TEST_P(ReviveThresholdTest, TheReviveIsOfferedOnlyWithMoreThanThreeOthersLeft) {
    const auto [Fighters, bOffer] = GetParam();
    CombatGameMode& Mode = StartRunning(Fighters, Fighters);
    KillPawn(*B().UserPawn(), 1);
    bool Offered = false;
    // Stops at whichever comes first, the offer or a result. The return value is not checked here,
    // because the two expectations below also fail if neither came in time.
    world().StepUntil(
        [&] {
            Offered = Offered || Mode.CState.bPlayerReviveIsInProgress;
            return Offered || Mode.CState.CResult.Result != EResult::NONE;
        },
        3);
    EXPECT_EQ(Offered, bOffer);
    // While the offer is open the result must stay NONE; the loss is held back until the user
    // answers.
    EXPECT_EQ(Mode.CState.CResult.Result, bOffer ? EResult::NONE : EResult::LOSE);
}

INSTANTIATE_TEST_SUITE_P(FightersLeft, ReviveThresholdTest,
                         ::testing::Values(std::pair{6, true}, std::pair{5, true}, std::pair{4, false},
                                           std::pair{3, false}));

class ReviveOfferTest : public CombatGameModeTest, public ::testing::WithParamInterface<bool> {};

// The parameter is the user's answer. Both runs share the way to the offer and part after it:
// accepting puts the user back into a running battle, declining ends it as a loss.
TEST_P(ReviveOfferTest, WithMoreThanThreeLeftTheUserIsOfferedARevive) {
    const bool bAccept = GetParam();
    CombatGameMode& Mode = StartRunning(5, 5);
    CombatPawn& User = *B().UserPawn();
    KillPawn(User, 1);
    ASSERT_TRUE(world().StepUntil([&] { return Mode.CState.bPlayerReviveIsInProgress; }, 2));
    // The place is written before the user answers: four others plus the user make 5.
    EXPECT_EQ(PlaceOf(Mode, 0), 5); // four others left when the user fell
    if (bAccept) {
        CombatGun& Gun = *User.FirePower->GetGunByIndex(0);
        // A cooldown this long cannot run out in the two frames stepped below, so CanFire can be
        // true there only if the revive itself reloads the gun.
        Gun.CurrentFireCooldown = 50;
        Mode.OnReviveSuccess();
        world().Step(2);
        EXPECT_TRUE(User.Live());
        EXPECT_FALSE(Mode.CState.bPlayerReviveIsInProgress);
        EXPECT_TRUE(User.Effects->GetEffect("Invulnerability"));
        EXPECT_FLOAT_EQ(User.Health->ArmorMF, 0.f);
        EXPECT_TRUE(Gun.CanFire); // instant reloading
        EXPECT_EQ(Mode.CState.CStatistics->Data[0].Revives, 1);
        // Steps on past the revive to make sure that no loss left over from the death ends the
        // battle later.
        world().StepSeconds(2);
        EXPECT_TRUE(Mode.CState.bRunning);
        EXPECT_EQ(Mode.CState.CResult.Result, EResult::NONE);
    } else {
        Mode.OnReviveExit();
        // Declining stops the battle at once, but the result follows after a delay: still none
        // after 0.4 s, and a loss by 0.6 s. The two waits bracket that delay, so a change to it
        // has to be matched here.
        EXPECT_FALSE(Mode.CState.bRunning);
        world().StepSeconds(0.4);
        EXPECT_EQ(Mode.CState.CResult.Result, EResult::NONE);
        world().StepSeconds(0.2);
        EXPECT_EQ(Mode.CState.CResult.Result, EResult::LOSE);
        EXPECT_FALSE(User.Live());
    }
}

INSTANTIATE_TEST_SUITE_P(AcceptedOrDeclined, ReviveOfferTest, ::testing::Bool());

// Five fighters is a size at which a revive would be offered, as the threshold test shows. That no
// offer comes here is therefore due to the extra life.
TEST_F(CombatGameModeTest, AnExtraLifeRevivesAtOnceWithoutAnOfferOrAPlace) {
    CombatGameMode& Mode = StartRunning(5, 5);
    CombatPawn& User = *B().UserPawn();
    User.Revives = 1;
    KillPawn(User, 2);
    bool Offered = false;
    ASSERT_TRUE(world().StepUntil(
        [&] {
            Offered = Offered || Mode.CState.bPlayerReviveIsInProgress;
            return User.Live();
        },
        2));
    EXPECT_FALSE(Offered);
    EXPECT_EQ(User.Revives, 0);
    // The place still has its default value, whereas a user who waits for an offer already has
    // one. An extra life must not leave a place behind.
    EXPECT_EQ(PlaceOf(Mode, 0), CombatPlayerStatistics{}.Place);
    world().Step();
    EXPECT_TRUE(User.Effects->GetEffect("Invulnerability"));
    EXPECT_TRUE(Mode.CState.bRunning);
}

TEST_F(CombatGameModeTest, ASafeAreaDeathCreditsNobodyEvenThoughTheZoneHurtsInTheVictimsName) {
    CombatGameMode& Mode = StartRunning(5, 5);
    CombatPawn& Bot = *B().Bot(2);
    // One point of health lets the zone kill within the half second stepped below.
    Bot.Health->HP = 1;
    engine::LogCapture Log;
    // The effect is applied through the bot's own controller, so its damage carries the victim's
    // own UID. Without special treatment the bot would be credited with killing itself.
    Bot.Controller->ApplyEffect(std::string("DangerZone"));
    world().StepSeconds(0.5);
    ASSERT_FALSE(Bot.Live());
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Bad parameters! -1"));
    // Goes through the statistics of all fighters, the victim included, so a kill credited to
    // anyone fails the test.
    for (const auto& [UID, Stats] : Mode.CState.CStatistics->Data) {
        EXPECT_EQ(Stats.Kills, 0) << UID;
        EXPECT_FALSE(Stats.Achievements.has_value()) << UID; // no "FirstBlood" for the victim
    }
    bool bBadLuck = false;
    // Looks for the death among the entries of the event feed. Inactive children are passed over,
    // so an entry that is not on show does not count.
    for (engine::GameObject* Child : Mode.CombatUI->UICombatEventsRef->ParentPos->transform().Children()) {
        auto* Entry = Child->GetComponent<UICombatEventEntry>();
        bBadLuck = bBadLuck || (Entry && Child->ActiveSelf() && Entry->KillerLabel->text == "Bad Luck");
    }
    EXPECT_TRUE(bBadLuck);
}

TEST_F(CombatGameModeTest, FirstBloodIsCalledOnlyOnTheBattlesFirstDeath) {
    auto Service = std::make_shared<engine::RecordingAudioService>();
    // The recording service is put in place before the audio components are made and the battle
    // starts, so that all sounds of the match go through it.
    engine::Platform::Get().audio = Service;
    engine::GameObject* AudioObject = engine::GameObject::Create("Audio");
    auto* Player = AudioObject->AddComponent<Lumo::Audio>();
    Player->SFXSource = engine::MakeRef(AudioObject->AddComponent<engine::AudioSource>());
    Player->Init();
    Lumo::SceneAudio::AddToScene("Arena");
    CombatGameMode& Mode = StartRunning(5, 5);
    // Counts over everything played since the service was made. The total is cumulative, so a
    // second reading of 1 means that no further call was added.
    auto FirstBloods = [&] {
        const std::vector<std::string> Played = Service->Played();
        return std::count_if(Played.begin(), Played.end(),
                             [](const std::string& S) { return S.find("FirstBlood") != std::string::npos; });
    };
    CombatPawn& User = *B().UserPawn();
    // The extra life brings the user back after the first death, so all five are alive again. A
    // rule that looked only at how many are standing would then take the next death for the first.
    User.Revives = 1;
    KillAndSettle(User, 1);
    EXPECT_EQ(FirstBloods(), 1);
    ASSERT_TRUE(User.Live()); // the extra life: everyone is back, but that was no first blood again
    KillAndSettle(*B().Bot(2), 3);
    KillAndSettle(*B().Bot(3), 4);
    EXPECT_EQ(FirstBloods(), 1);
    // Two of the five are out by now. The user and bots 1 and 4 remain, so the battle has to go
    // on.
    EXPECT_TRUE(Mode.CState.bRunning);
}

// Goes through the real buttons: the menu button opens the settings and the exit button there
// leaves. The pauses let the screen and the panel get ready, since the second click needs the
// panel to be shown.
TEST_F(CombatGameModeTest, LeavingThroughTheSettingsLosesInPlaceOneHundred) {
    CombatGameMode& Mode = StartRunning(4, 4);
    world().StepSeconds(0.6);
    CombatUI& UI = *B().Parts.UI;
    ASSERT_TRUE(world().ClickButton(&UI.MenuButton->gameObject()));
    world().StepSeconds(0.6);
    ASSERT_TRUE(UI.SettingsPanelRef->IsPanelShown);
    ASSERT_TRUE(world().ClickButton(UI.SettingsPanelRef->ExitButton.Get()));
    // The battle stops with the click itself; the result comes later, so it is waited for
    // separately.
    EXPECT_FALSE(Mode.CState.bRunning);
    ASSERT_TRUE(B().StepUntilEnded(2));
    EXPECT_EQ(Mode.CState.CResult.Result, EResult::LOSE);
    // With four fighters no count could give 100, so this value marks a battle that was left. It
    // also brings the performance to 0, as in the worked case with place 100 below.
    EXPECT_EQ(Mode.CState.CResult.PlayerStats.Place, 100);
    EXPECT_FLOAT_EQ(Mode.CState.CResult.PlayerStats.Perfomance, 0.f);
}

// The expected values fit 0.7 * (M - Place + 1) / M + 1.5 * Kills / M, held between 0 and 1. For M
// 10, place 5 and 1 kill that is 0.42 + 0.15 = 0.57; for M 6, place 3 and 1 kill it is 0.466667 +
// 0.25. Nine kills in first place stop at 1, place 100 would go below 0, and M 0 must give 0
// instead of a division by zero.
TEST(CombatPerfomance, FollowsTheRuleOnItsWorkedCases) {
    struct Case {
        int M, Place, Kills;
        float Expected;
    };
    for (const Case& C :
         {Case{10, 1, 2, 1.0f}, Case{10, 5, 1, 0.57f}, Case{10, 100, 5, 0.f}, Case{10, 10, 0, 0.07f},
          Case{4, 1, 0, 0.7f}, Case{10, 1, 9, 1.f}, Case{6, 3, 1, 0.716667f}, Case{0, 1, 0, 0.f}}) {
        CombatPlayerStatistics S;
        S.Place = C.Place;
        S.Kills = C.Kills;
        EXPECT_NEAR(CombatGameMode::BasePerfomance(S, C.M), C.Expected, 1e-5)
            << "M " << C.M << " place " << C.Place << " kills " << C.Kills;
    }
}

TEST_F(CombatGameModeTest, TheFollowCameraZoomsWithTheUsersSizeAndRangeEffects) {
    engine::LogCapture Log;
    CombatGameMode& Mode = StartRunning(3, 3);
    engine::VirtualCamera& Cam = *B().Parts.FollowCam;
    PlayerController& User = *Mode.CState.Player;
    // Nobody fights while the camera is watched.
    for (const engine::Ref<CombatPawnController>& C : Mode.CState.AllControllers) {
        // Kills and hits could change the user's level or effects, and with them the zoom that is
        // being measured.
        C->bActive = false;
    }
    User.SetLevel(8, 8);
    const float Scale = B().UserPawn()->transform().LocalScale().x;
    // If the level did not make the user larger, the zoom could stay at its base and the checks
    // below would prove little.
    ASSERT_GT(Scale, 1.f);
    // The zoom goes neither below the base view nor above the maximum, however large the user
    // grows.
    const float Expected = std::clamp(Mode.CamBaseFOV * Configs::GetLevelUpConfig()->GetCamFOVMF(Scale),
                                      Mode.CamBaseFOV, Mode.CamMaxFOV);
    // The aim changes at once, while the camera's view moves towards it over time; hence the exact
    // check here and the tolerance after eight seconds.
    EXPECT_FLOAT_EQ(Mode.AimCamFOV, Expected);
    world().StepSeconds(8);
    EXPECT_NEAR(Cam.fieldOfView, Expected, 0.05f);

    // This call works the other way round from a level change: it moves the view at once and
    // leaves the aim alone.
    Mode.CameraFOVMF(1.5f);
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning, "CAM MF: 1.5"), 1u);
    EXPECT_FLOAT_EQ(Cam.fieldOfView, std::clamp(1.5f * Mode.CamBaseFOV, Mode.CamBaseFOV, Mode.CamMaxFOV));
    EXPECT_FLOAT_EQ(Mode.AimCamFOV, Expected); // the aim stays; the view eases back to it
    world().StepSeconds(8);
    EXPECT_NEAR(Cam.fieldOfView, Expected, 0.05f);
    // A request far above the limit is cut to the maximum when the aim is set.
    Mode.SetCameraFOV(1000);
    EXPECT_FLOAT_EQ(Mode.AimCamFOV, Mode.CamMaxFOV);
}

// The same seed twice: the same world, frame for frame, and the same outcome.
struct RunOutcome {
    uint64_t Hash = 0;
    EResult Result = EResult::NONE;
    std::map<int, int> Places;
};

// Each call makes its own world and battle and destroys them on return, so the second run starts
// from the seed and not from what the first one left. Fight uses World and so has to be declared
// after it.
RunOutcome RunSeededBattle(uint64_t Seed) {
    TestWorld::Options Options;
    Options.seed = Seed;
    TestWorld World(Options);
    Battle Fight(World);
    // Five may take part and four start, so one respawn is possible and the comparison can cover
    // that path as well.
    Fight.Start(QuickSettings(4, 5));
    EXPECT_TRUE(Fight.StepUntilRunning());
    World.eng().FindObjectOfType<UIAutoFireToggle>()->Toggle();
    EXPECT_TRUE(Fight.StepUntilEnded(150));
    RunOutcome Out;
    // Taken after the battle has ended, so a difference in an earlier frame that still affects the
    // state shows up here.
    Out.Hash = World.eng().StateHash();
    Out.Result = Fight.Mode().CState.CResult.Result;
    for (const auto& [UID, Stats] : Fight.Mode().CState.CStatistics->Data) {
        Out.Places[UID] = Stats.Place;
    }
    return Out;
}

TEST(CombatDeterminism, TheSameSeedGivesTheSameStateHashAndResult) {
    const RunOutcome A = RunSeededBattle(11);
    const RunOutcome B = RunSeededBattle(11);
    // Two battles that both failed to end would have equal results, so a real outcome is required
    // before the comparison means anything.
    EXPECT_NE(A.Result, EResult::NONE);
    EXPECT_EQ(A.Hash, B.Hash);
    EXPECT_EQ(A.Result, B.Result);
    EXPECT_EQ(A.Places, B.Places);
}

} // namespace
} // namespace Orb::test
