#pragma once
// A scripted player: plays the game as a person would, through the input record only (pointer
// presses on what is on screen, a finger on the joystick), one InputFrame per frame. It accepts the
// terms, presses play, moves with the joystick, picks a skill when a choice is offered, takes the
// first revive offer of a run and declines the later ones, closes test ads once they may be closed,
// opens the won box and collects it, doubles the reward when it can, and goes home; it reports done
// after the requested number of round trips. It looks at the screen a few times a second, as a
// person would, and acts on what it sees, so it plays the stand-in and the real battle alike.
// Use: before every Engine::Tick call autopilot.Tick(engine); stop once Done() (or Failed()).

#include "combat/modes/ECombatMode.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace Orb {

class Autopilot {
public:
    struct Options {
        int roundTrips = 1;          // lobby -> battle -> lobby cycles before Done()
        double stuckSeconds = 180.0; // unscaled seconds without progress before Failed()
        // The mode chosen through the mode screen before playing (a locked mode: the current one is
        // played until it opens); none keeps the selected mode.
        std::optional<ECombatMode> mode;
    };

    Autopilot();
    explicit Autopilot(Options options);

    // Submits this frame's input to the engine (call before Engine::Tick).
    void Tick(engine::Engine& engine);
    // The input for this frame without submitting it.
    engine::InputFrame NextFrame(engine::Engine& engine);

    bool Done() const { return phase_ == Phase::Done; }
    int RevivesTaken() const { return revivesTaken_; }
    int RevivesDeclined() const { return revivesDeclined_; }
    int BoxesOpened() const { return boxesOpened_; }
    int RewardsDoubled() const { return rewardsDoubled_; }
    int SkillsPicked() const { return skillsPicked_; }
    int SupplyPointsVisited() const { return supplyPointsVisited_; }
    // Lobby errands after every battle (the last one too, before Done): ready boxes opened from their
    // slots, upgrades of the active form pressed in the form inventory, rating road prizes claimed.
    // Tasks and the task road are collected as well (TasksClaimed, RoadPrizesClaimed).
    int LobbyBoxesOpened() const { return lobbyBoxesOpened_; }
    int UpgradesMade() const { return upgradesMade_; }
    int RatingPrizesClaimed() const { return ratingPrizesClaimed_; }
    // Daily tasks collected and task road prizes claimed through the tasks panel.
    int TasksClaimed() const { return tasksClaimed_; }
    int RoadPrizesClaimed() const { return roadPrizesClaimed_; }
    bool Failed() const { return phase_ == Phase::Failed; }
    int RoundTrips() const { return roundTrips_; }
    bool AcceptedTerms() const { return acceptedTerms_; }
    // What it is doing or why it stopped, for logs.
    const std::string& Status() const { return status_; }

private:
    enum class Phase { Boot, Lobby, InBattle, Done, Failed };
    // What the player does in the lobby before pressing play, in this order.
    enum class Errand { Boxes, OpenInventory, Upgrade, CloseInventory, OpenRoad, Claim, CloseRoad, Done };

    // Presses at the centre of the object's widget when it is visible and would take the press.
    bool TryClick(engine::Engine& engine, const engine::GameObject* target, engine::InputFrame& frame);
    void Progress(engine::Engine& engine, Phase next, std::string status);
    // The battle and its end screen: what is on screen decides. True when it acted this frame.
    // The steps of a frame: a gesture or press under way, a pause or a stuck run, what covers the
    // screen (the terms, a test ad, the prompts), then the phase's own step.
    bool FinishGesture(engine::InputFrame& frame, double now);
    bool Waits(double now);
    bool ClearCovers(engine::Engine& engine, engine::InputFrame& frame, double now);
    void LobbyStep(engine::Engine& engine, engine::InputFrame& frame, double now, bool bLobby);
    void BattleStep(engine::Engine& engine, engine::InputFrame& frame, double now, bool bLobby);
    bool PlayBattle(engine::Engine& engine, engine::InputFrame& frame, double now);
    bool DismissRateUs(engine::Engine& engine, engine::InputFrame& frame);
    // An offer that popped up over the lobby: closed, as most players do.
    bool DismissSalesPanel(engine::Engine& engine, engine::InputFrame& frame);
    // One step of the lobby errands, a few times a second.
    void RunLobbyErrand(engine::Engine& engine, class UILobby& lobby, engine::InputFrame& frame);
    // A finger drawn across the screen over the next frames (a scroll).
    void Swipe(engine::Vec2 from, engine::Vec2 to);
    bool GiveUpFailedAd(engine::Engine& engine, engine::InputFrame& frame);
    bool CloseTestAd(engine::Engine& engine, engine::InputFrame& frame);
    void Steer(engine::Engine& engine, engine::InputFrame& frame, double now);
    // Holds the stick towards a point of the world (the fighter walks there).
    void SteerTowards(engine::Engine& engine, engine::InputFrame& frame, engine::Vec3 target);
    // The mode screen: opens it and picks the asked mode; true while it is busy there.
    bool ChooseMode(engine::Engine& engine, engine::InputFrame& frame);
    // The arcade chapter screen: taps the current chapter.
    bool PlayArcadePanel(engine::Engine& engine, engine::InputFrame& frame);
    // Between arcade stages: onto the heal point, the skill point, then the exit.
    bool PlaySupplyPoint(engine::Engine& engine, engine::InputFrame& frame);
    void ReleaseStick(engine::InputFrame& frame);
    // Between battles: opens the tasks panel when a task is ready, collects what it can, closes it.
    // True while it is busy with the panel.
    bool CollectTasks(engine::Engine& engine, engine::InputFrame& frame, double now);

    Options options_;
    Phase phase_ = Phase::Boot;
    int roundTrips_ = 0;
    bool acceptedTerms_ = false;
    bool started_ = false;
    bool pressed_ = false; // a pointer is down, released a few frames later
    int releaseInFrames_ = 0;
    engine::Vec2 pressAt_;
    double pauseUntil_ = 0;
    double lobbySince_ = -1; // unscaled time the lobby was first seen ready
    double playPressedAt_ = -1e9;
    bool sawBattle_ = false;
    int combatLoadFailures_ = 0; // the game's count when play was last pressed
    double lastProgress_ = 0;
    double nextLook_ = 0;    // the screen is looked at a few times a second
    double nextAdLook_ = 0;  // and for a test ad over everything
    bool stickHeld_ = false; // the second finger is on the joystick
    engine::Vec2 stickCentre_;
    engine::Vec2 stickAt_;
    double nextSteer_ = 0;
    int steerStep_ = 0;
    // The supply point being walked and the next point to walk to (0 heal, 1 skill, 2 exit).
    const void* supplyPoint_ = nullptr;
    int supplyStep_ = 0;
    int supplyPointsVisited_ = 0;
    // An offer panel is up; its ad was tried (a failed ad is not tried again in the same offer).
    bool offerUp_ = false;
    bool offerAdTried_ = false;
    bool modeTried_ = false; // the asked mode was found locked
    int revivesTaken_ = 0;
    int revivesDeclined_ = 0;
    int boxesOpened_ = 0;
    int rewardsDoubled_ = 0;
    int skillsPicked_ = 0;
    int lobbyBoxesOpened_ = 0;
    int upgradesMade_ = 0;
    int ratingPrizesClaimed_ = 0;
    Errand errand_ = Errand::Boxes;
    bool errandsStarted_ = false;
    int upgradesThisVisit_ = 0;
    std::vector<engine::PointerEvent> gesture_; // played one event a frame
    int tasksClaimed_ = 0;
    int roadPrizesClaimed_ = 0;
    bool tasksVisited_ = false; // the tasks panel was opened during this stay in the lobby
    double nextTasksLook_ = 0;
    bool doubleTried_ = false;
    double endSeenAt_ = -1;
    double countedAt_ = -1; // the count-up was first seen finished
    std::string status_ = "starting";
};

} // namespace Orb
