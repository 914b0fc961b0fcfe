#pragma once
// A scripted player for headless runs: clicks through the game as a person would, one InputFrame per
// frame. It accepts the terms when they show, presses play in the lobby, waits for the battle to end
// and the lobby to return, and reports done after the requested number of round trips.
// Use: before every Engine::Tick call autopilot.Tick(engine); stop once Done() (or Failed()).

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <string>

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
    };

    Autopilot();
    explicit Autopilot(Options options);

    // Submits this frame's input to the engine (call before Engine::Tick).
    void Tick(engine::Engine& engine);
    // The input for this frame without submitting it.
    engine::InputFrame NextFrame(engine::Engine& engine);

    bool Done() const { return phase_ == Phase::Done; }
    bool Failed() const { return phase_ == Phase::Failed; }
    int RoundTrips() const { return roundTrips_; }
    bool AcceptedTerms() const { return acceptedTerms_; }
    // What it is doing or why it stopped, for logs.
    const std::string& Status() const { return status_; }

private:
    enum class Phase { Boot, Lobby, InBattle, Done, Failed };

    // Presses at the centre of the object's widget when it is visible and would take the press.
    bool TryClick(engine::Engine& engine, const engine::GameObject* target, engine::InputFrame& frame);
    void Progress(engine::Engine& engine, Phase next, std::string status);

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
    std::string status_ = "starting";
};

} // namespace Orb
