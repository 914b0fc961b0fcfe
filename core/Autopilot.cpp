/*
 * Builds the pointer input of one frame at a time from a phase machine that goes from boot to
 * lobby to battle and back until enough round trips are counted. NextFrame first settles a press
 * still held, then checks the stuck limit and the pause after a click, then the terms, and only
 * then the phase, so a frame starts at most one press. TryClick starts a press and later NextFrame
 * calls release it. Progress sets the phase and restarts the stuck timer. The times are unscaled,
 * so slowed or paused game time does not stretch them.
 */
#include "core/Autopilot.h"

#include "combat/modes/CombatGameMode.h"
#include "core/LobbyGameMode.h"
#include "core/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "ui/TermsPanel.h"
#include "ui/UILobby.h"

namespace Orb {

namespace {
// A person holds a press for a few frames and takes a moment before the next one.
constexpr int kHoldFrames = 3;
constexpr double kPauseAfterClick = 0.3;
constexpr double kLookAtLobbySeconds = 1.0;
constexpr double kRetryPlaySeconds = 10.0;
} // namespace

Autopilot::Autopilot() : Autopilot(Options{}) {}

Autopilot::Autopilot(Options options) : options_(options) {
    if (options_.roundTrips < 1) {
        options_.roundTrips = 1;
    }
}

void Autopilot::Tick(engine::Engine& engine) {
    engine.input().Submit(NextFrame(engine));
}

void Autopilot::Progress(engine::Engine& engine, Phase next, std::string status) {
    phase_ = next;
    status_ = std::move(status);
    lastProgress_ = engine.time().unscaledTime;
}

// Returns true only when a press was queued. Callers change their own state on true alone, so a
// covered or hidden button is simply tried again on a later frame.
bool Autopilot::TryClick(engine::Engine& engine, const engine::GameObject* target,
                         engine::InputFrame& frame) {
    std::optional<engine::Rect> rect = engine::ScreenRectOf(target);
    if (!rect || rect->Empty()) {
        return false;
    }
    const engine::Vec2 at = rect->Center();
    // Only what is really under the finger: not covered, not locked, not fading in behind the cover.
    engine::PointerHandler* handler = engine::UISystem::HandlerAt(engine, at);
    if (!handler || &handler->gameObject() != target) {
        return false;
    }
    frame.pointer.push_back({engine::PointerEvent::Kind::Move, at});
    frame.pointer.push_back({engine::PointerEvent::Kind::Down, at});
    pressed_ = true;
    // Counted down from the next NextFrame call on: with 3, the Up goes out on the third frame
    // after the Down, at the remembered point even if the widget has moved.
    releaseInFrames_ = kHoldFrames;
    pressAt_ = at;
    return true;
}

engine::InputFrame Autopilot::NextFrame(engine::Engine& engine) {
    engine::InputFrame frame;
    if (phase_ == Phase::Done || phase_ == Phase::Failed) {
        return frame;
    }
    const double now = engine.time().unscaledTime;
    // The stuck timer starts with the first call, so time the engine ran before that does not
    // count against the limit.
    if (!started_) {
        started_ = true;
        lastProgress_ = now;
    }
    // Handled ahead of the stuck check and the pause, so a press is released before the run can
    // fail.
    if (pressed_) {
        if (--releaseInFrames_ <= 0) {
            frame.pointer.push_back({engine::PointerEvent::Kind::Up, pressAt_});
            pressed_ = false;
            pauseUntil_ = now + kPauseAfterClick;
        }
        return frame;
    }
    // The status still holds the last step, giving for example "stuck while in battle". Nothing
    // reports progress during a battle, so a whole battle has to fit into stuckSeconds.
    if (now - lastProgress_ > options_.stuckSeconds) {
        phase_ = Phase::Failed;
        status_ = "stuck while " + status_;
        return frame;
    }
    if (now < pauseUntil_) {
        return frame;
    }

    if (!acceptedTerms_) {
        if (auto* terms = engine.FindObjectOfType<TermsPanel>()) {
            // A panel without a CGroup counts as interactable. While the panel is not ready,
            // control falls through to the phase below.
            const bool bReady = !terms->IsShowing() && (!terms->CGroup || terms->CGroup->interactable);
            if (bReady && terms->AcceptButton &&
                TryClick(engine, &terms->AcceptButton->gameObject(), frame)) {
                // Set by the press itself, without waiting for the panel to close; from then on
                // the panel is no longer looked for.
                acceptedTerms_ = true;
                Progress(engine, phase_, "accepting the terms");
                return frame;
            }
        }
    }

    const bool bLobby = LobbyGameMode::Exist();
    switch (phase_) {
    case Phase::Boot:
        if (bLobby) {
            lobbySince_ = -1;
            Progress(engine, Phase::Lobby, "in the lobby");
        }
        break;
    case Phase::Lobby: {
        // The lobby going away is the only sign used for a battle starting, whatever made it
        // leave.
        if (!bLobby) {
            sawBattle_ = false;
            Progress(engine, Phase::InBattle, "waiting for the battle");
            break;
        }
        // The game could not find a battle to load: pressing play again would only reload the lobby.
        if (OrbGameInstance::Exist() && OrbGameInstance::I()->CombatLoadFailures() > combatLoadFailures_) {
            phase_ = Phase::Failed;
            status_ = "no battle scene could be loaded for the selected mode";
            break;
        }
        LobbyGameMode* lobby = LobbyGameMode::I();
        UILobby* ui = lobby->UILobby.Get();
        if (lobby->bMatchSearching || !ui || !ui->PlayButton || !ui->IsMenuShown()) {
            // Any frame in which the lobby is not ready restarts the one-second look, so play is
            // pressed only after it has been ready without a break.
            lobbySince_ = -1;
            break;
        }
        if (lobbySince_ < 0) {
            lobbySince_ = now;
        }
        // A press that led nowhere (the lobby still waits) is tried again after a while.
        if (now - lobbySince_ >= kLookAtLobbySeconds && now - playPressedAt_ >= kRetryPlaySeconds &&
            TryClick(engine, &ui->PlayButton->gameObject(), frame)) {
            playPressedAt_ = now;
            // Taken at the press, so afterwards only a load failure newer than this press ends the
            // run.
            combatLoadFailures_ = OrbGameInstance::Exist() ? OrbGameInstance::I()->CombatLoadFailures() : 0;
            Progress(engine, Phase::Lobby, "pressed play");
        }
        break;
    }
    case Phase::InBattle:
        // Tested before the lobby, so a trip counts only once the battle's mode is gone. While
        // neither exists, between scenes, the phase just waits.
        if (CombatGameMode::Exist()) {
            if (!sawBattle_) {
                sawBattle_ = true;
                Progress(engine, Phase::InBattle, "in battle");
            }
        } else if (bLobby) {
            if (!sawBattle_) {
                phase_ = Phase::Failed;
                status_ = "back in the lobby without a battle";
                break;
            }
            ++roundTrips_;
            // Far in the past again, so the ten-second retry delay of the previous trip's press
            // cannot hold up the next one.
            playPressedAt_ = -1e9;
            lobbySince_ = -1;
            if (roundTrips_ >= options_.roundTrips) {
                Progress(engine, Phase::Done, "done after " + std::to_string(roundTrips_) + " round trip(s)");
            } else {
                Progress(engine, Phase::Lobby, "in the lobby again");
            }
        }
        break;
    case Phase::Done:
    case Phase::Failed:
        break;
    }
    return frame;
}

} // namespace Orb
