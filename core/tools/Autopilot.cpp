/*
 * Plays the game by itself through simulated touches: it looks at the live UI and world and
 * submits one input frame per tick. NextFrame first finishes a running press or swipe, then
 * honours the stuck timer and the pause, clears covering panels, and lets the current phase act
 * last. The phases go from boot to lobby to battle and back until the asked round trips are done,
 * or end in failure. Button presses go through TryClick, which refuses a target that is not the
 * topmost handler, so helpers may simply try. Progress restarts the stuck timer, so a new step has
 * to call it when something moves on.
 */
#include "core/tools/Autopilot.h"

#include "combat/actors/CombatPawn.h"
#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Health.h"
#include "combat/modes/ArcadeGameMode.h"
#include "combat/modes/BossFight.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SupplyPoint.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/EvoTaskMaster.h"
#include "meta/Evolution.h"
#include "meta/LootBoxController.h"
#include "services/RewardedAd.h"
#include "ui/AdErrorPanel.h"
#include "ui/BottomButtons.h"
#include "ui/LootboxInCombatPanel.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/RevivePanel.h"
#include "ui/SalesPanel.h"
#include "ui/SupplyPointInfoPanel.h"
#include "ui/TermsPanel.h"
#include "ui/UIArcadePanel.h"
#include "ui/UIChooseModeButton.h"
#include "ui/UICombatEnd.h"
#include "ui/UICombatEndSlider.h"
#include "ui/UIEvoFormEntry.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UIGameModePanel.h"
#include "ui/UIGameModeView.h"
#include "ui/UILobby.h"
#include "ui/UILootBox.h"
#include "ui/UILootBoxes.h"
#include "ui/UIRateUsPanel.h"
#include "ui/UIRatingRoadDot.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UISkillButton.h"
#include "ui/UISkillSelect.h"
#include "ui/UISmallShopPanel.h"
#include "ui/UITasksPanel.h"
#include "ui/UITasksRoadmap.h"
#include "ui/UIUpgradeEvoFormButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orb {

namespace {
// A person holds a press for a few frames and takes a moment before the next one.
constexpr int kHoldFrames = 3;
// Counted from the release of a click or the end of a swipe, not from the press.
constexpr double kPauseAfterClick = 0.3;
// How long the menu must stay ready without a break before a task, a mode or play is pressed.
constexpr double kLookAtLobbySeconds = 1.0;
constexpr double kRetryPlaySeconds = 10.0;
// Spaces out the searches through the scene: four looks a second instead of one per frame.
constexpr double kLookEverySeconds = 0.25;
constexpr double kSteerEverySeconds = 1.2;
constexpr double kLookAtEndSeconds = 1.5; // after the count-up, before going home
// The stick's events carry their own finger number, apart from clicks, which leave that field at
// its default.
constexpr int32_t kStickFinger = 1;

// A button can be shown and enabled and still be covered. That last test belongs to TryClick, so
// callers ask both.
bool Usable(const engine::Ref<engine::Button>& B) {
    return B && B->gameObject().ActiveInHierarchy() && B->interactable;
}

// An active object of that name in the UI: the canvases and their trees only, never the world.
engine::GameObject* FindInTree(engine::GameObject* Root, std::string_view Name) {
    // An inactive object hides its whole subtree, so the search does not go below it.
    if (!Root || !Root->ActiveInHierarchy()) {
        return nullptr;
    }
    if (Root->Name() == Name) {
        return Root;
    }
    // Depth first: a parent's own name wins over its children, and the first match in child order
    // is returned.
    for (engine::GameObject* Child : Root->transform().Children()) {
        if (engine::GameObject* Found = FindInTree(Child, Name)) {
            return Found;
        }
    }
    return nullptr;
}

engine::GameObject* FindOnScreen(engine::Engine& Engine, std::string_view Name) {
    for (engine::Canvas* Canvas : Engine.ObjectsOfType<engine::Canvas>()) {
        // A nested canvas lies in the tree of a root one, so it is reached from there and skipped
        // here.
        if (!Canvas->IsRoot()) {
            continue;
        }
        if (engine::GameObject* Found = FindInTree(&Canvas->gameObject(), Name)) {
            return Found;
        }
    }
    return nullptr;
}

// The first card of a skill choice that is on offer (the cards are their own press handlers).
engine::GameObject* FirstCardIn(engine::GameObject* Choice) {
    engine::GameObject* Cards = Choice->transform().Find("Skills");
    if (!Cards) {
        return nullptr;
    }
    for (engine::GameObject* Child : Cards->transform().Children()) {
        // The card itself is returned, because TryClick needs the object that carries the press
        // handler.
        if (Child->ActiveInHierarchy() && Child->GetComponent<UISkillButton>()) {
            return Child;
        }
    }
    return nullptr;
}
} // namespace

Autopilot::Autopilot() : Autopilot(Options{}) {}

Autopilot::Autopilot(Options options) : options_(options) {
    // At least one round trip is made: 0 or a negative number becomes 1.
    if (options_.roundTrips < 1) {
        options_.roundTrips = 1;
    }
}

// A frame is submitted on each call, even an empty one.
void Autopilot::Tick(engine::Engine& engine) {
    engine.input().Submit(NextFrame(engine));
}

// Records that something moved on. A status that repeats is not logged again, yet the call still
// restarts the stuck timer.
void Autopilot::Progress(engine::Engine& engine, Phase next, std::string status) {
    if (status != status_) {
        engine::Log::Info("Autopilot: " + status);
    }
    phase_ = next;
    status_ = std::move(status);
    // Unscaled time, so the stuck timer runs on while the game slows or stops its own clock.
    lastProgress_ = engine.time().unscaledTime;
}

// Starts a press at the centre of the target and returns whether it did; the lift comes later from
// FinishGesture. After true the caller has to leave the frame's clicks alone, since there is room
// for one held press at a time.
bool Autopilot::TryClick(engine::Engine& engine, const engine::GameObject* target,
                         engine::InputFrame& frame) {
    std::optional<engine::Rect> rect = engine::ScreenRectOf(target);
    if (!rect || rect->Empty()) {
        return false;
    }
    const engine::Vec2 at = rect->Center();
    // Only what is really under the finger: not covered, not locked, not fading in behind the cover.
    engine::PointerHandler* handler = engine::UISystem::HandlerAt(engine, at);
    // The handler must sit on the target object itself; a parent or child that takes the touch
    // counts as a miss.
    if (!handler || &handler->gameObject() != target) {
        return false;
    }
    frame.pointer.push_back({engine::PointerEvent::Kind::Move, at});
    frame.pointer.push_back({engine::PointerEvent::Kind::Down, at});
    pressed_ = true;
    // Counted down once per later frame: with 3, a press in frame 10 is lifted in frame 13.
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
    // The stuck timer starts with the first frame, so time spent before it does not count.
    if (!started_) {
        started_ = true;
        lastProgress_ = now;
    }
    // The order matters: a click or swipe under way is completed before the timeout or a cover is
    // looked at, so neither can leave it half done. The first call that returns true ends the
    // frame.
    if (FinishGesture(frame, now) || Waits(now) || ClearCovers(engine, frame, now)) {
        return frame;
    }
    const bool bLobby = LobbyGameMode::Exist();
    switch (phase_) {
    case Phase::Boot:
        if (bLobby) {
            // -1 means that the menu has not been seen ready yet; LobbyStep then starts its own
            // count.
            lobbySince_ = -1;
            Progress(engine, Phase::Lobby, "in the lobby");
        }
        break;
    case Phase::Lobby:
        LobbyStep(engine, frame, now, bLobby);
        break;
    case Phase::InBattle:
        BattleStep(engine, frame, now, bLobby);
        break;
    case Phase::Done:
    case Phase::Failed:
        break;
    }
    return frame;
}

// Feeds out a queued swipe one event per frame, or counts down a held click. True means that the
// frame belongs to the gesture.
bool Autopilot::FinishGesture(engine::InputFrame& frame, double now) {
    if (!gesture_.empty()) {
        frame.pointer.push_back(gesture_.front());
        gesture_.erase(gesture_.begin());
        if (gesture_.empty()) {
            pauseUntil_ = now + kPauseAfterClick;
        }
        return true;
    }
    if (pressed_) {
        if (--releaseInFrames_ <= 0) {
            // Lifted where it went down, even if the button has moved since.
            frame.pointer.push_back({engine::PointerEvent::Kind::Up, pressAt_});
            pressed_ = false;
            pauseUntil_ = now + kPauseAfterClick;
        }
        return true;
    }
    return false;
}

bool Autopilot::Waits(double now) {
    // Counts from the last Progress call, not from the start, so a long run goes on as long as
    // something keeps happening.
    if (now - lastProgress_ > options_.stuckSeconds) {
        phase_ = Phase::Failed;
        // The last status stays in the message, for example "stuck while waiting for the battle".
        status_ = "stuck while " + status_;
        return true;
    }
    return now < pauseUntil_;
}

bool Autopilot::ClearCovers(engine::Engine& engine, engine::InputFrame& frame, double now) {
    // Once accepted, the terms are not searched for again.
    if (!acceptedTerms_) {
        if (auto* terms = engine.FindObjectOfType<TermsPanel>()) {
            // The panel must have finished appearing and, if it has a canvas group, that group
            // must take input. Until then the press is put off to a later frame.
            const bool bReady = !terms->IsShowing() && (!terms->CGroup || terms->CGroup->interactable);
            if (bReady && terms->AcceptButton &&
                TryClick(engine, &terms->AcceptButton->gameObject(), frame)) {
                acceptedTerms_ = true;
                Progress(engine, phase_, "accepting the terms");
                return true;
            }
        }
    }

    // A test ad or the rate-the-game prompt may cover any screen; each is closed once it lets the player.
    if (now >= nextAdLook_) {
        // Between looks this function returns false and the phase step runs even under a cover;
        // TryClick then refuses the buttons beneath it.
        nextAdLook_ = now + kLookEverySeconds;
        // The chain stops at the first panel found, so one frame does not carry presses for two of
        // them.
        if (CloseTestAd(engine, frame) || DismissRateUs(engine, frame) || DismissSalesPanel(engine, frame) ||
            GiveUpFailedAd(engine, frame)) {
            return true;
        }
    }

    return false;
}

// Works through a strict order: a failed load, a menu that is not ready, errands after a battle,
// the end of the run, tasks, the arcade and mode panels, then play. A step that has work returns,
// which holds back those below it.
void Autopilot::LobbyStep(engine::Engine& engine, engine::InputFrame& frame, double now, bool bLobby) {
    if (!bLobby) {
        // Cleared here so that BattleStep can tell a battle that really began from a lobby that
        // merely came back.
        sawBattle_ = false;
        Progress(engine, Phase::InBattle, "waiting for the battle");
        return;
    }
    // The game could not find a battle to load: pressing play again would only reload the lobby.
    if (OrbGameInstance::Exist() && OrbGameInstance::I()->CombatLoadFailures() > combatLoadFailures_) {
        // The count was stored when play was pressed: 0 then and 1 now means that this press found
        // no scene.
        phase_ = Phase::Failed;
        status_ = "no battle scene could be loaded for the selected mode";
        return;
    }
    LobbyGameMode* lobby = LobbyGameMode::I();
    UILobby* ui = lobby->UILobby.Get();
    // The errands take the player away from the menu (into the inventory, onto the road).
    const bool bOnErrand = roundTrips_ > 0 && errandsStarted_ && errand_ != Errand::Done;
    if (lobby->bMatchSearching || !ui || !ui->PlayButton || (!ui->IsMenuShown() && !bOnErrand)) {
        // A match search or a menu out of reach restarts the wait, so the lobby has to be ready
        // for a full second in a row.
        lobbySince_ = -1;
        return;
    }
    if (lobbySince_ < 0) {
        lobbySince_ = now;
    }
    // Between battles, as the rounds go: the first visit goes straight to play.
    if (roundTrips_ > 0 && errand_ != Errand::Done) {
        // The won rewards land in their counters first, as a player watches them.
        if (!errandsStarted_ && ui->FlyLayer && !ui->FlyLayer->transform().Children().empty()) {
            // Restarted while rewards still fly, so the look at the lobby counts from the moment
            // the last one has landed. Once the errands have begun, this check is skipped.
            lobbySince_ = now;
            return;
        }
        // Errands advance at the look rate. The return below keeps play out of reach until errand_
        // is Done.
        if (now - lobbySince_ >= kLookAtLobbySeconds && now >= nextLook_) {
            errandsStarted_ = true;
            nextLook_ = now + kLookEverySeconds;
            RunLobbyErrand(engine, *ui, frame);
        }
        return;
    }
    // The last trip ends once the lobby shows its new amounts, not while the cover still hides it.
    if (roundTrips_ >= options_.roundTrips) {
        // The errands of this last visit are already in the counts. CollectTasks comes further
        // down and is not reached any more.
        if (now - lobbySince_ >= kLookAtLobbySeconds) {
            Progress(engine, Phase::Done,
                     "done after " + std::to_string(roundTrips_) + " round trip(s), " +
                         std::to_string(tasksClaimed_) + " task(s) and " +
                         std::to_string(roadPrizesClaimed_) + " road prize(s) collected, " +
                         std::to_string(upgradesMade_) + " upgrade(s), " +
                         std::to_string(ratingPrizesClaimed_) + " rating prize(s)");
        }
        return;
    }
    // True while the task panel or its entry needs the frame, so play waits until the collecting
    // is over.
    if (now - lobbySince_ >= kLookAtLobbySeconds && CollectTasks(engine, frame, now)) {
        return;
    }
    // An arcade panel is dealt with at once, while choosing a mode waits out the full second.
    if (PlayArcadePanel(engine, frame) ||
        (now - lobbySince_ >= kLookAtLobbySeconds && ChooseMode(engine, frame))) {
        return;
    }
    // A press that led nowhere (the lobby still waits) is tried again after a while.
    if (now - lobbySince_ >= kLookAtLobbySeconds && now - playPressedAt_ >= kRetryPlaySeconds &&
        TryClick(engine, &ui->PlayButton->gameObject(), frame)) {
        // A press at 40 s is repeated at 50 s at the earliest. Other places set this to -1e9,
        // which makes the next press due at once.
        playPressedAt_ = now;
        combatLoadFailures_ = OrbGameInstance::Exist() ? OrbGameInstance::I()->CombatLoadFailures() : 0;
        Progress(engine, Phase::Lobby, "pressed play");
    }
}

// With neither a battle nor a lobby present, as between scenes, nothing is done and the stuck
// timer runs on.
void Autopilot::BattleStep(engine::Engine& engine, engine::InputFrame& frame, double now, bool bLobby) {
    if (CombatGameMode::Exist()) {
        // The first frame of a battle forgets what the last end screen left behind, so the reward
        // can be doubled and the waiting times counted anew.
        if (!sawBattle_) {
            sawBattle_ = true;
            doubleTried_ = false;
            endSeenAt_ = -1;
            countedAt_ = -1;
            Progress(engine, Phase::InBattle, "in battle");
        }
        PlayBattle(engine, frame, now);
    } else if (bLobby) {
        // A finger still on the stick is lifted here, or it would stay down in the lobby.
        ReleaseStick(frame);
        // A lobby with no battle in between means that the load came back; it ends the run instead
        // of counting as a round trip.
        if (!sawBattle_) {
            phase_ = Phase::Failed;
            status_ = "back in the lobby without a battle";
            return;
        }
        // Prepares the next visit as well: the errands start over with the boxes, the tasks may be
        // opened once more, and play is due without a retry wait.
        ++roundTrips_;
        tasksVisited_ = false;
        modeTried_ = false; // a locked mode may have opened with this battle
        playPressedAt_ = -1e9;
        lobbySince_ = -1;
        errand_ = Errand::Boxes;
        errandsStarted_ = false;
        Progress(engine, Phase::Lobby, "in the lobby again");
    }
}

// Queues the swipe; FinishGesture plays it one event per frame, 11 in total: a move, a press, 8
// steps and the lift.
void Autopilot::Swipe(engine::Vec2 from, engine::Vec2 to) {
    constexpr int Steps = 8;
    gesture_.push_back({engine::PointerEvent::Kind::Move, from});
    gesture_.push_back({engine::PointerEvent::Kind::Down, from});
    for (int i = 1; i <= Steps; ++i) {
        // T runs 0.125, 0.25 and so on up to 1, so the finger is already at the end point when it
        // is lifted.
        const float T = static_cast<float>(i) / Steps;
        gesture_.push_back({engine::PointerEvent::Kind::Move, from + (to - from) * T});
    }
    gesture_.push_back({engine::PointerEvent::Kind::Up, to});
}

// Takes one step of the errand chain per call: boxes, open inventory, upgrade, close it, open
// road, claim, close it, done. A missing grid or road skips its part of the chain, which is why
// the later cases use Grid and Road without a test.
void Autopilot::RunLobbyErrand(engine::Engine& engine, UILobby& lobby, engine::InputFrame& frame) {
    constexpr int MaxUpgradesPerVisit = 3;
    // Moves the chain on and counts as progress. It makes no press, so the new errand first acts
    // at the next look.
    auto Next = [this, &engine](Errand E, const char* Status) {
        errand_ = E;
        Progress(engine, Phase::Lobby, Status);
    };
    // A box opened from a slot or a road prize shows its reward first.
    if (auto* Opened = engine.FindObjectOfType<OpenedBoxPanel>()) {
        if (Usable(Opened->CollectButton) && TryClick(engine, &Opened->CollectButton->gameObject(), frame)) {
            Progress(engine, Phase::Lobby, "collecting a box in the lobby");
        }
        // The chain is held while the box panel is up, even when its button cannot be pressed yet.
        return;
    }
    EVO::UIEvolutionGrid* Grid = lobby.EvoGrid.Get();
    UIRatingRoadmap* Road = lobby.RatingRoadmap.Get();
    BottomButtons* Bar = lobby.BottomButtons.Get();
    switch (errand_) {
    case Errand::Boxes: {
        Lumo::LootBoxController* Boxes =
            OrbGameInstance::Exist() ? OrbGameInstance::I()->LBController.Get() : nullptr;
        if (Boxes && lobby.UIBoxes) {
            // One box per call. The errand stays on Boxes after a press, so the slots are scanned
            // again until no ready one can be pressed.
            for (const auto& Slot : lobby.UIBoxes->Slots) {
                const Lumo::FLootBox* Box = Slot ? Boxes->GetMyBox(Slot->SlotNum) : nullptr;
                if (Box && Box->State == Lumo::FLootBox::EState::READY_TO_OPEN && Usable(Slot->SlotButton) &&
                    TryClick(engine, &Slot->SlotButton->gameObject(), frame)) {
                    ++lobbyBoxesOpened_;
                    Progress(engine, Phase::Lobby, "opening a ready box");
                    return;
                }
            }
        }
        Next(Grid ? Errand::OpenInventory : Errand::OpenRoad, "looking at the forms");
        return;
    }
    case Errand::OpenInventory:
        if (lobby.IsHeroInventoryOpen()) {
            // Upgrades wait until the inventory has faded in almost fully.
            if (!Grid->Group || Grid->Group->alpha >= 0.99f) {
                upgradesThisVisit_ = 0;
                Next(Errand::Upgrade, "in the form inventory");
            }
        } else if (engine::Button* Entry = Bar ? Bar->Entry("Inventory") : nullptr;
                   !Entry || !TryClick(engine, &Entry->gameObject(), frame)) {
            // The press sits in the condition above. Success stays in this errand until the
            // inventory reports itself open; failure gives up on the forms and tries the road.
            Next(Errand::OpenRoad, "no way into the form inventory");
        }
        return;
    case Errand::Upgrade: {
        EVO::UIUpgradeEvoFormButton* Up = Grid->UpgradeButton.Get();
        // While an ad runs the button's outcome is open, so the errand stays here and nothing is
        // pressed.
        if (Up && Up->IsAdRunning()) {
            return;
        }
        // The price is on the button; the purse is in the resource bar.
        bool bCanPay = false;
        const EVO::UIEvoFormEntry* Selected = Grid->Highlighted();
        // At most 3 upgrades a visit, so a full purse cannot keep the run in the inventory.
        if (Up && Selected && Selected->Form && upgradesThisVisit_ < MaxUpgradesPerVisit) {
            using EState = EVO::UIUpgradeEvoFormButton::EState;
            int Required = 0;
            std::optional<Lumo::Item> Cost;
            Lumo::Item* Owned = nullptr;
            const User* Player = OrbGameInstance::GetUser();
            // An upgrade for an ad takes nothing from the purse. A paid one needs its upgrade
            // data, and the cost, if there is one, has to be in the inventory in full. The lookup
            // fills Cost, so it must stay ahead of the test on it.
            bCanPay = Up->State() == EState::ADS ||
                      (Up->State() == EState::CAN_UPGRADE &&
                       EVO::Evolution::TryGetUpgradeDataForForm(&*Selected->Form, Required, Cost, Owned) &&
                       (!Cost || (Player && Player->Inv &&
                                  Player->Inv->HasItem(Cost->UID, Cost->Amount, Cost->Type))));
        }
        if (bCanPay && Usable(Up->MyButton) && TryClick(engine, &Up->MyButton->gameObject(), frame)) {
            // These count presses; what became of the upgrade is not looked at.
            ++upgradesThisVisit_;
            ++upgradesMade_;
            Progress(engine, Phase::Lobby, "upgrading the active form");
            return;
        }
        // Reached when the form cannot be paid for, the cap is met or the button refuses the
        // press.
        Next(Errand::CloseInventory, "done with the forms");
        return;
    }
    case Errand::CloseInventory:
        if (!lobby.IsHeroInventoryOpen()) {
            Next(Road ? Errand::OpenRoad : Errand::Done, "back in the lobby menu");
        } else if (Usable(Grid->CloseButton)) {
            // Pressed again at later looks until the inventory reports itself closed.
            TryClick(engine, &Grid->CloseButton->gameObject(), frame);
        }
        return;
    case Errand::OpenRoad:
        if (Road && Road->IsShown()) {
            // A road that is shown but takes no input yet keeps the errand waiting.
            if (!Road->Group || Road->Group->interactable) {
                Next(Errand::Claim, "on the rating road");
            }
        } else if (engine::Button* Entry = Bar ? Bar->Entry("Road") : nullptr;
                   !Road || !Entry || !TryClick(engine, &Entry->gameObject(), frame)) {
            // A missing road, a missing entry or a refused press ends the errands, so the next
            // battle is not held up.
            Next(Errand::Done, "no way onto the rating road");
        }
        return;
    case Errand::Claim:
        // Deals with the first claimable prize that it can press or drag towards, and leaves the
        // rest to later looks.
        for (const auto& Dot : Road->Dots) {
            if (!Dot || !Dot->IsClaimable() || !Usable(Dot->ClaimButton)) {
                continue;
            }
            if (TryClick(engine, &Dot->ClaimButton->gameObject(), frame)) {
                ++ratingPrizesClaimed_;
                Progress(engine, Phase::Lobby, "claiming a rating road prize");
                return;
            }
            // Out of view: the road is dragged until the prize is under the finger.
            const auto View = Road->Scroll ? engine::ScreenRectOf(&Road->Scroll->gameObject()) : std::nullopt;
            const auto At = engine::ScreenRectOf(&Dot->ClaimButton->gameObject());
            if (View && At) {
                // A copy, not the optional: GCC's -O3 takes the optional's fields for unset.
                const engine::Rect Shown = View.value();
                const engine::Vec2 From = Shown.Center();
                // Drags by the distance from the prize to the view's centre, at most 40% of the
                // view, so the finger stays inside it. In a view 1000 wide centred at 500, a prize
                // at 1300 gives -800, cut to -400: the swipe runs from 500 to 100, and a later
                // look drags again if the prize is still out of reach.
                const float Dx = std::clamp(From.x - At->Center().x, -0.4f * Shown.width, 0.4f * Shown.width);
                const float Dy =
                    std::clamp(From.y - At->Center().y, -0.4f * Shown.height, 0.4f * Shown.height);
                Swipe(From, {From.x + Dx, From.y + Dy});
                // Nothing is claimed yet: errand_ stays on Claim, and the prize is tried again
                // once the swipe is over.
                Progress(engine, Phase::Lobby, "scrolling the road to a prize");
                return;
            }
        }
        Next(Errand::CloseRoad, "no prize waiting");
        return;
    case Errand::CloseRoad:
        if (!Road->IsShown()) {
            Next(Errand::Done, "back in the lobby menu");
        } else if (Usable(Road->CloseButton)) {
            TryClick(engine, &Road->CloseButton->gameObject(), frame);
        }
        return;
    case Errand::Done:
        return;
    }
}

// Returns true while it needs the frame, which keeps LobbyStep from pressing play. The lobby
// instance is used without a test, so the caller must have made sure that it exists.
bool Autopilot::CollectTasks(engine::Engine& engine, engine::InputFrame& frame, double now) {
    EVO::EvoTaskMaster* Tasks = EVO::EvoTaskMaster::Current();
    UILobby* Lobby = LobbyGameMode::I()->UILobby.Get();
    if (!Tasks || !Lobby) {
        return false;
    }
    auto* Panel = engine.FindObjectOfType<UITasksPanel>();
    // Between looks an open panel still holds the lobby, while a closed one lets it go on.
    if (now < nextTasksLook_) {
        return Panel != nullptr;
    }
    nextTasksLook_ = now + kLookEverySeconds;
    if (!Panel) {
        engine::Button* Entry =
            Lobby->BottomButtons ? Lobby->BottomButtons->Entry(UITasksPanel::EntryName) : nullptr;
        // The panel is opened once per lobby visit, and when at least one task is complete.
        // BattleStep clears tasksVisited_ for the next visit.
        if (tasksVisited_ || Tasks->CompleteTasksCount() == 0 || !Entry) {
            return false;
        }
        if (TryClick(engine, &Entry->gameObject(), frame)) {
            tasksVisited_ = true;
            Progress(engine, phase_, "opening the tasks");
        }
        // True even when the press was refused, so the entry is tried again at the next look
        // before play is.
        return true;
    }
    for (const auto& View : Panel->Views) {
        // A view whose button is covered or out of reach is refused by TryClick, and the loop goes
        // on to the next one.
        if (View && View->CollectButton && TryClick(engine, &View->CollectButton->gameObject(), frame)) {
            ++tasksClaimed_;
            Progress(engine, phase_, "collecting a task");
            return true;
        }
    }
    // Resource prizes of the road (a box prize would open its own reward screen: left for the player).
    if (Panel->Road) {
        for (const auto& Dot : Panel->Road->Dots) {
            const std::optional<Lumo::Item> Prize =
                Dot && Tasks->RewardRoad ? Tasks->RewardRoad->GetReward(Dot->LevelIndex) : std::nullopt;
            // A prize is present only if Dot is set, so the tests after it may use Dot freely.
            if (Prize && Prize->Type == Lumo::ItemType::Resource && Dot->ClaimButton &&
                Dot->ClaimButton->gameObject().ActiveInHierarchy() &&
                TryClick(engine, &Dot->ClaimButton->gameObject(), frame)) {
                ++roadPrizesClaimed_;
                Progress(engine, phase_, "claiming a task road prize");
                return true;
            }
        }
    }
    // Reached when nothing more can be collected, since the loops above return after a press.
    if (Panel->CloseButton && TryClick(engine, &Panel->CloseButton->gameObject(), frame)) {
        Progress(engine, phase_, "closing the tasks");
    }
    return true;
}

// Lifts the finger where it last was. Does nothing when no finger is on the stick, so callers need
// no check of their own.
void Autopilot::ReleaseStick(engine::InputFrame& frame) {
    if (stickHeld_) {
        frame.pointer.push_back({engine::PointerEvent::Kind::Up, stickAt_, kStickFinger});
        stickHeld_ = false;
    }
}

// Returns whether an ad is up, not whether it was closed, so the caller gives up the frame either
// way.
bool Autopilot::CloseTestAd(engine::Engine& engine, engine::InputFrame& frame) {
    engine::GameObject* Ad = FindOnScreen(engine, "TestAd");
    if (!Ad || !Ad->ActiveInHierarchy()) {
        return false;
    }
    ReleaseStick(frame);
    // Battle looks and lobby errands share nextLook_, so both are put off a little and do not act
    // right as the ad goes away.
    nextLook_ = engine.time().unscaledTime + kLookEverySeconds;
    engine::GameObject* Close = Ad->transform().Find("CloseButton");
    // Watched to the end: only a button that reads "CLOSE" is pressed, never "SKIP".
    engine::GameObject* Label = Close ? Close->transform().Find("Label") : nullptr;
    auto* Text = Label ? Label->GetComponent<engine::Text>() : nullptr;
    if (Text && Text->text == "CLOSE" && TryClick(engine, Close, frame)) {
        Progress(engine, phase_, "closing a test ad");
    }
    return true; // nothing else is reachable under the ad
}

// The close button is pressed between the panel's opening and closing; at other times the frame is
// held and the stick let go. The next two functions follow the same pattern.
bool Autopilot::GiveUpFailedAd(engine::Engine& engine, engine::InputFrame& frame) {
    auto* Failed = engine.FindObjectOfType<AdErrorPanel>();
    if (!Failed || !Failed->IsPanelShown) {
        return false;
    }
    ReleaseStick(frame);
    // A player waits a moment for a new video, then gives the ad up, as ads that fail keep failing.
    if (!Failed->IsShowing() && !Failed->IsClosing() && Usable(Failed->CloseButton) &&
        TryClick(engine, &Failed->CloseButton->gameObject(), frame)) {
        Progress(engine, phase_, "giving up an ad that failed");
    }
    return true; // nothing else is reachable under it
}

bool Autopilot::DismissRateUs(engine::Engine& engine, engine::InputFrame& frame) {
    auto* Prompt = engine.FindObjectOfType<UIRateUsPanel>();
    if (!Prompt || !Prompt->gameObject().ActiveInHierarchy()) {
        return false;
    }
    ReleaseStick(frame);
    // "Not now", as most players answer; the prompt then goes away on its own.
    engine::Button* Close = Prompt->CloseButton ? Prompt->CloseButton.Get() : Prompt->NoButton.Get();
    // The close button is preferred and the No button stands in for it. Close is null when the
    // prompt has neither, and then no press is made.
    if (!Prompt->IsShowing() && !Prompt->IsClosing() && Close &&
        TryClick(engine, &Close->gameObject(), frame)) {
        Progress(engine, phase_, "closing the rate-us prompt");
    }
    return true; // nothing else is reachable under it
}

bool Autopilot::DismissSalesPanel(engine::Engine& engine, engine::InputFrame& frame) {
    auto* Offer = engine.FindObjectOfType<SalesPanel>();
    if (!Offer || !Offer->gameObject().ActiveInHierarchy()) {
        return false;
    }
    ReleaseStick(frame);
    if (!Offer->IsShowing() && !Offer->IsClosing() && Usable(Offer->CloseButton) &&
        TryClick(engine, &Offer->CloseButton->gameObject(), frame)) {
        Progress(engine, phase_, "closing the offer that popped up");
    }
    return true; // nothing else is reachable under it
}

// Works in two stages: the first call puts a finger on the stick, later calls move it to a new
// heading. The finger stays down between calls until ReleaseStick lifts it.
void Autopilot::Steer(engine::Engine& engine, engine::InputFrame& frame, double now) {
    auto* Stick = engine.FindObjectOfType<engine::Joystick>();
    if (!Stick) {
        return;
    }
    std::optional<engine::Rect> Rect = engine::ScreenRectOf(&Stick->gameObject());
    if (!Rect || Rect->Empty()) {
        return;
    }
    if (!stickHeld_) {
        // The centre is remembered at the press, because headings are measured from where the
        // finger went down.
        stickCentre_ = Rect->Center();
        if (engine::UISystem::HandlerAt(engine, stickCentre_) != Stick) {
            return; // covered (a choice or a panel is up)
        }
        stickAt_ = stickCentre_;
        frame.pointer.push_back({engine::PointerEvent::Kind::Move, stickAt_, kStickFinger});
        frame.pointer.push_back({engine::PointerEvent::Kind::Down, stickAt_, kStickFinger});
        stickHeld_ = true;
        // Due at once, so the next call already sets a heading.
        nextSteer_ = now;
        return;
    }
    if (now < nextSteer_) {
        return;
    }
    // A new heading every so often: round the arena in uneven turns, as a thumb wanders.
    nextSteer_ = now + kSteerEverySeconds;
    // About 137.5 degrees per step: the headings run 0, 137.5, 275, then 52.5 degrees, which
    // spreads them round the circle without an early repeat.
    const float Angle = static_cast<float>(steerStep_++) * 2.399963f; // the golden angle
    // Keeps the finger within the stick's rectangle: a size of 200 by 300 gives 0.45 * 200 = 90
    // from the centre.
    const float Reach = 0.45f * std::min(Rect->width, Rect->height);
    stickAt_ = {stickCentre_.x + Reach * std::cos(Angle), stickCentre_.y + Reach * std::sin(Angle)};
    frame.pointer.push_back({engine::PointerEvent::Kind::Move, stickAt_, kStickFinger});
}

// Goes down a list of priorities: small shop, revive, opened box, box offer, end screen, skill
// choice, supply point, waiting boss, then wandering. The first that applies takes the look.
// Walking up to a boss and wandering return false, the others true.
bool Autopilot::PlayBattle(engine::Engine& engine, engine::InputFrame& frame, double now) {
    if (now < nextLook_) {
        // Between looks a held stick keeps turning, but putting the finger down waits for a full
        // look, which checks for panels first.
        if (stickHeld_) {
            Steer(engine, frame, now);
        }
        return false;
    }
    nextLook_ = now + kLookEverySeconds;

    // A small shop that a refused payment opened: closed again (nothing is bought for real money).
    if (auto* Shop = engine.FindObjectOfType<UISmallShopPanel>();
        Shop && Shop->IsPanelShown && !Shop->IsShowing() && !Shop->IsClosing()) {
        // The finger leaves the stick before a panel is handled, so the fighter is not steered
        // meanwhile.
        ReleaseStick(frame);
        if (Usable(Shop->CloseButton) && TryClick(engine, &Shop->CloseButton->gameObject(), frame)) {
            Progress(engine, phase_, "closing the small shop");
        }
        return true;
    }

    // The revive offer: the first one of the run is taken (ad first, else HARD), later ones declined.
    if (auto* Revive = engine.FindObjectOfType<RevivePanel>();
        Revive && Revive->IsOffering() && !Revive->IsShowing()) {
        ReleaseStick(frame);
        // revivesTaken_ is not reset between battles, so one revive is taken per run. If neither
        // the ad nor HARD can be pressed, even the first offer falls through to the close button.
        const bool bTake = revivesTaken_ == 0;
        if (bTake && Usable(Revive->AdsButton) && TryClick(engine, &Revive->AdsButton->gameObject(), frame)) {
            ++revivesTaken_;
            Progress(engine, phase_, "reviving for an ad");
        } else if (bTake && Usable(Revive->PayHardButton) &&
                   TryClick(engine, &Revive->PayHardButton->gameObject(), frame)) {
            ++revivesTaken_;
            Progress(engine, phase_, "reviving for HARD");
        } else if (Usable(Revive->CloseB) && TryClick(engine, &Revive->CloseB->gameObject(), frame)) {
            ++revivesDeclined_;
            Progress(engine, phase_, "declining the revive");
        }
        return true;
    }

    // The end screen and the box panels it opens.
    if (auto* Opened = engine.FindObjectOfType<OpenedBoxPanel>()) {
        ReleaseStick(frame);
        if (Usable(Opened->CollectButton) && TryClick(engine, &Opened->CollectButton->gameObject(), frame)) {
            Progress(engine, phase_, "collecting the box");
        }
        return true;
    }
    if (auto* Box = engine.FindObjectOfType<LootboxInCombatPanel>()) {
        ReleaseStick(frame);
        const User* Player = OrbGameInstance::GetUser();
        // The inventory must hold the full price before the HARD button is tried.
        const bool bHard = Player && Player->Inv &&
                           Player->Inv->HasItem(std::string(Lumo::ItemUID::HARD), Box->Price(),
                                                std::string(Lumo::ItemType::Resource));
        // The panel's own no-ads text tells whether an ad can be had: absent or hidden means yes.
        const bool bAd = !Box->NoAdsText || !Box->NoAdsText->gameObject().ActiveInHierarchy();
        // HARD is spent when no ad can be had and is left alone while one is on offer. If the
        // chosen button refuses the press, the box is kept for later.
        if (bAd && Usable(Box->AdButton) && TryClick(engine, &Box->AdButton->gameObject(), frame)) {
            ++boxesOpened_;
            Progress(engine, phase_, "opening the box for an ad");
        } else if (!bAd && bHard && Usable(Box->HardButton) &&
                   TryClick(engine, &Box->HardButton->gameObject(), frame)) {
            ++boxesOpened_;
            Progress(engine, phase_, "opening the box for HARD");
        } else if (Usable(Box->LaterButton) && TryClick(engine, &Box->LaterButton->gameObject(), frame)) {
            Progress(engine, phase_, "keeping the box for later");
        }
        return true;
    }
    if (auto* End = engine.FindObjectOfType<UICombatEnd>(); End && End->IsPanelShown) {
        ReleaseStick(frame);
        // Already on the way home: nothing is pressed until the scene changes.
        if (End->IsLeaving()) {
            return true;
        }
        // Negative until the end screen is first seen, so this message goes out once per battle.
        if (endSeenAt_ < 0) {
            endSeenAt_ = now;
            Progress(engine, phase_, "watching the reward count up");
        }
        // Looked at once the count-up is over and the won box is dealt with (the box panel needs the
        // rewarded ad that doubling would use up).
        const bool bCounted = !End->Slider || End->Slider->IsComplete();
        if (!bCounted || End->LootboxRef) {
            // Sets the wait back, so the time counts from when both the count-up and the box are
            // over. An end screen without a slider counts as finished.
            countedAt_ = -1;
            return true;
        }
        if (countedAt_ < 0) {
            countedAt_ = now;
        }
        // If the count-up ends at 60 s, the buttons are tried from 61.5 s on.
        if (now - countedAt_ < kLookAtEndSeconds) {
            return true;
        }
        if (!doubleTried_ && Usable(End->DoubleRewardButton) &&
            TryClick(engine, &End->DoubleRewardButton->gameObject(), frame)) {
            // Set at the press, so the doubling is asked for once per battle even if it brings
            // nothing.
            doubleTried_ = true;
            ++rewardsDoubled_;
            Progress(engine, phase_, "doubling the reward");
            return true;
        }
        if (Usable(End->HomeButton) && TryClick(engine, &End->HomeButton->gameObject(), frame)) {
            Progress(engine, phase_, "going home");
        }
        return true;
    }

    // A skill choice (also the one a skill point grants): the first card on offer, once the spin lets it be
    // pressed.
    if (engine::GameObject* Choice = FindOnScreen(engine, "UISkillSelect")) {
        // The object can be found while the choice itself is not open; the look then goes on to
        // the steps below.
        if (auto* Select = Choice->GetComponent<UISkillSelect>(); Select && Select->IsOpen()) {
            ReleaseStick(frame);
            if (engine::GameObject* Card = FirstCardIn(Choice); Card && TryClick(engine, Card, frame)) {
                ++skillsPicked_;
                Progress(engine, phase_, "picking skill " + std::to_string(skillsPicked_));
            }
            // Holds the look while no card can be pressed yet, so the fighter does not walk off
            // under the choice.
            return true;
        }
    }

    if (PlaySupplyPoint(engine, frame)) {
        return true;
    }
    // A boss waits to be woken: walk up to it.
    if (CombatGameMode::Exist()) {
        CombatGameMode* Mode = CombatGameMode::I();
        BossFight* Fight = Mode->GetBossFight();
        const CombatPawnController* Boss = Fight ? Mode->CState.GetController(BossFight::BossUID) : nullptr;
        // A fight that is neither active nor defeated has yet to begin. In both other stages the
        // plain steering below takes over.
        if (Boss && Boss->Pawn && Fight->Stage != BossFight::EStage::ACTIVE &&
            Fight->Stage != BossFight::EStage::DEFEATED) {
            SteerTowards(engine, frame, Boss->Pawn->transform().Position());
            return false;
        }
    }
    Steer(engine, frame, now);
    return false;
}

// Holds the stick towards a point in the world. It needs the finger down first, so one call has
// Steer place it and a later call aims.
void Autopilot::SteerTowards(engine::Engine& engine, engine::InputFrame& frame, engine::Vec3 target) {
    const CombatPawn* Pawn = CombatGameMode::Exist() ? CombatGameMode::I()->CState.GetPlayerHero() : nullptr;
    auto* Stick = engine.FindObjectOfType<engine::Joystick>();
    std::optional<engine::Rect> Rect = Stick ? engine::ScreenRectOf(&Stick->gameObject()) : std::nullopt;
    if (!Pawn || !Rect || Rect->Empty()) {
        return;
    }
    if (!stickHeld_) {
        // With no finger down Steer returns before it compares times, so the 0 does no more than
        // set nextSteer_.
        Steer(engine, frame, 0); // puts the finger down
        return;
    }
    const engine::Vec3 To = target - Pawn->transform().Position();
    // Distance in the x-y plane; z is ignored. A target 3 to the right and 4 up has length 5, and
    // with a reach of 90 the finger goes 54 right and 72 up, that is to stickCentre_.y - 72. At
    // 0.01 or less it rests in the centre, which avoids dividing by almost nothing.
    const float Length = std::sqrt(To.x * To.x + To.y * To.y);
    const float Reach = 0.45f * std::min(Rect->width, Rect->height);
    // Screen y points down, the world's up.
    stickAt_ = Length > 0.01f ? engine::Vec2{stickCentre_.x + Reach * To.x / Length,
                                             stickCentre_.y - Reach * To.y / Length}
                              : stickCentre_;
    frame.pointer.push_back({engine::PointerEvent::Kind::Move, stickAt_, kStickFinger});
    // Keeps Steer, which also runs between looks, from replacing this heading. The next press on
    // the stick sets nextSteer_ afresh.
    nextSteer_ = 1e18; // no wandering meanwhile
}

// Returns false when no mode was asked for or it is already selected, and LobbyStep goes on to
// play.
bool Autopilot::ChooseMode(engine::Engine& engine, engine::InputFrame& frame) {
    if (!options_.mode || !OrbGameInstance::Exist() ||
        OrbGameInstance::GetSelectedGameMode() == *options_.mode) {
        return false;
    }
    UILobby* Lobby = LobbyGameMode::I()->UILobby.Get();
    UIGameModePanel* Panel = Lobby ? Lobby->GameModePanel.Get() : nullptr;
    if (!Panel || !Lobby->ChooseModeButton || !Lobby->ChooseModeButton->Button) {
        return false;
    }
    if (!Panel->gameObject().ActiveInHierarchy()) {
        // Set when the asked mode was found locked and cleared by BattleStep after a battle, so
        // the mode screen is opened again once per visit at most while the lock lasts.
        if (modeTried_) {
            return false; // locked: the current mode is played until it opens
        }
        return TryClick(engine, &Lobby->ChooseModeButton->Button->gameObject(), frame);
    }
    for (const engine::Ref<UIGameModeView>& View : Panel->Views) {
        if (View && View->Mode == *options_.mode && View->Button) {
            const bool bLocked = View->LockedGO && View->LockedGO->ActiveInHierarchy();
            modeTried_ = bLocked;
            if (bLocked) {
                Progress(engine, phase_, "the asked mode is still locked: playing on");
                return Panel->CloseButton && TryClick(engine, &Panel->CloseButton->gameObject(), frame);
            }
            if (TryClick(engine, &View->Button->gameObject(), frame)) {
                Progress(engine, phase_, "chose the mode on the mode screen");
            }
            // True even for a refused press, so the same view is tried again on a later frame.
            return true;
        }
    }
    return false;
}

// True while a chapter message or an open arcade panel is up, whether or not a press was made, so
// play is not pressed beneath it.
bool Autopilot::PlayArcadePanel(engine::Engine& engine, engine::InputFrame& frame) {
    auto* Message = engine.FindObjectOfType<NewChapterPanel>();
    if (Message && Message->OkButton) {
        TryClick(engine, &Message->OkButton->gameObject(), frame);
        return true;
    }
    auto* Panel = engine.FindObjectOfType<UIArcadePanel>();
    if (!Panel || Panel->IsClosed()) {
        return false;
    }
    for (const engine::Ref<UIChapterView>& View : Panel->Views) {
        // The press is aimed at the view's own object, not the button's, because TryClick compares
        // against the object that takes the touch.
        if (View && View->Button && TryClick(engine, &View->gameObject(), frame)) {
            // Clears the retry wait, so play can be pressed at once if the lobby is still there
            // after the choice.
            playPressedAt_ = -1e9;
            Progress(engine, phase_, "chose the current arcade chapter");
            break;
        }
    }
    return true;
}

// Walks a supply point in three steps held in supplyStep_: 0 goes to heal, 1 to the skill, 2 to
// the exit. Returns false outside an arcade supply point, which lets PlayBattle go on.
bool Autopilot::PlaySupplyPoint(engine::Engine& engine, engine::InputFrame& frame) {
    auto* Mode = CombatGameMode::Exist() ? dynamic_cast<ArcadeGameMode*>(CombatGameMode::I()) : nullptr;
    if (!Mode || !Mode->IsAtSupplyPoint()) {
        return false;
    }
    SupplyPoint& SP = *Mode->SPComp;
    // A different SupplyPoint object means a new visit. The stored pointer is compared here, not
    // followed.
    if (supplyPoint_ != &SP) {
        supplyPoint_ = &SP;
        supplyStep_ = 0;
        ++supplyPointsVisited_;
        Progress(engine, phase_, "at the supply point");
    }
    // An offer: the ad once when there is one, else HARD when it is enough, else no thanks. The
    // panel stays up over several looks (its opening, the ad playing): only a refusal moves the walk
    // on; a claim shows in the point's counter and sends the fighter back to the spawn point.
    if (SP.InfoPanel && SP.InfoPanel->IsOffering()) {
        ReleaseStick(frame);
        SupplyPointInfoPanel& Offer = *SP.InfoPanel;
        // Marks the start of an offer, so its ad is pressed once at most. offerUp_ is cleared
        // further down as soon as no offer is up.
        if (!offerUp_) {
            offerUp_ = true;
            offerAdTried_ = false;
        }
        const User* Player = OrbGameInstance::GetUser();
        const bool bHard = Player && Player->Inv && Player->Inv->AllItems.Has(Offer.HardCost);
        if (!offerAdTried_ && Usable(Offer.AdButton) &&
            TryClick(engine, &Offer.AdButton->gameObject(), frame)) {
            offerAdTried_ = true;
            Progress(engine, phase_, Offer.bHeal ? "healing for an ad" : "training for an ad");
        } else if (bHard && Usable(Offer.BuyButton) &&
                   TryClick(engine, &Offer.BuyButton->gameObject(), frame)) {
            Progress(engine, phase_, Offer.bHeal ? "healing for HARD" : "training for HARD");
        } else if (Usable(Offer.CloseB) && TryClick(engine, &Offer.CloseB->gameObject(), frame)) {
            Progress(engine, phase_, "declining the offer");
            // Refusing a heal moves step 0 to 1 and leaves a later step alone; refusing the other
            // kind goes straight to the exit.
            supplyStep_ = Offer.bHeal ? std::max(supplyStep_, 1) : 2;
        }
        return true;
    }
    offerUp_ = false;
    const CombatPawn* Pawn = Mode->CState.GetPlayerHero();
    if (!Pawn) {
        // There is no fighter to move, and true keeps PlayBattle from steering in its place.
        return true;
    }
    // Heal only when hurt, the skill while picks are left, then the exit.
    if (supplyStep_ == 0 &&
        (SP.HealsLeft <= 0 || (Pawn->Health && Pawn->Health->HP >= Pawn->Health->MaxHP))) {
        // Skips the healer at full HP or when no heals are left. A fighter without a Health
        // component does not count as full and still walks there.
        supplyStep_ = 1;
    }
    // Not an else: one call can pass from step 0 to 2 when neither heals nor picks are left.
    if (supplyStep_ == 1 && SP.SkillsLeft <= 0) {
        supplyStep_ = 2;
    }
    const EPointType Target = supplyStep_ == 0   ? EPointType::HEAL
                              : supplyStep_ == 1 ? EPointType::SKILL
                                                 : EPointType::EXIT;
    const engine::Vec3 At = SP.PointPosition(Target);
    const engine::Vec3 From = Pawn->transform().Position();
    // Offsets of 0.3 and 0.4 give a distance of 0.5, near enough to count as standing there.
    // Target is already fixed for this look, so the new step shows at the next one. The exit is
    // left out, since no step follows it.
    if (Target != EPointType::EXIT && std::hypot(At.x - From.x, At.y - From.y) < 0.6f) {
        // Standing on a point that offered nothing (used up meanwhile): on to the next one.
        supplyStep_ = std::min(supplyStep_ + 1, 2);
    }
    SteerTowards(engine, frame, At);
    return true;
}

} // namespace Orb
