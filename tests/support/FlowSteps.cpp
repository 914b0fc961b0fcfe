/*
 * Walks a TestWorld through the start-up flow and out of a battle, polling the live scene objects
 * between frames and pressing buttons through ClickButton. The two readiness checks double as
 * StepUntil conditions, so they look everything up anew on each call and answer false while a game
 * mode does not exist. Each walk gives up with false at the first wait that runs out or press that
 * does not land.
 */
#include "tests/support/FlowSteps.h"

#include "core/game/LoadingGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/support/WorldFixture.h"
#include "ui/LootboxInCombatPanel.h"
#include "ui/RevivePanel.h"
#include "ui/TermsPanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UICombatEndSlider.h"
#include "ui/UILoaderBetween.h"

namespace Orb::test {

bool TermsPanelReady() {
    if (!LoadingGameMode::Exist() || !LoadingGameMode::I()->TermsPanel) {
        return false;
    }
    const TermsPanel& panel = *LoadingGameMode::I()->TermsPanel;
    return panel.gameObject().ActiveSelf() && !panel.IsShowing();
}

bool LobbyReady() {
    return LobbyGameMode::Exist() && LobbyGameMode::I()->IsStarted() && LobbyGameMode::I()->Loader &&
           !LobbyGameMode::I()->Loader->IsActive();
}

bool ReachLobby(TestWorld& world, double maxSeconds) {
    if (!world.StepUntil([] { return TermsPanelReady() || LobbyReady(); }, maxSeconds)) {
        return false;
    }
    // The wait may have ended on LobbyReady instead, in which case there is nothing to accept.
    if (TermsPanelReady() &&
        !world.ClickButton(&LoadingGameMode::I()->TermsPanel->AcceptButton->gameObject())) {
        return false;
    }
    // Each wait gets the full maxSeconds, so with the default of 20 a call can run for about 40
    // seconds of game time.
    return world.StepUntil(LobbyReady, maxSeconds);
}

bool FinishBattle(TestWorld& world, double maxSeconds) {
    engine::Engine& eng = world.eng();
    auto endShown = [&eng] {
        auto* End = eng.FindObjectOfType<UICombatEnd>();
        return End && End->IsPanelShown && End->Slider && End->Slider->IsComplete();
    };
    auto offered = [&eng] {
        auto* Revive = eng.FindObjectOfType<RevivePanel>();
        return Revive && Revive->IsOffering() && !Revive->IsShowing();
    };
    for (int Offers = 0; Offers < 5; ++Offers) {
        if (!world.StepUntil([&] { return endShown() || offered(); }, maxSeconds)) {
            return false;
        }
        // Tested before the offer, so an end screen that is already complete ends the loop without
        // another press.
        if (endShown()) {
            break;
        }
        if (!world.ClickButton(&eng.FindObjectOfType<RevivePanel>()->CloseB->gameObject())) {
            return false;
        }
    }
    // The won box (if any) is kept for later.
    world.StepSeconds(1.0);
    if (auto* End = eng.FindObjectOfType<UICombatEnd>(); End && End->LootboxRef) {
        world.StepSeconds(2.5); // its later button fades in
        // Frames have run since the reference was tested, so it is tested again before use.
        if (!End->LootboxRef || !End->LootboxRef->LaterButton ||
            !world.ClickButton(&End->LootboxRef->LaterButton->gameObject())) {
            return false;
        }
    }
    auto* End = eng.FindObjectOfType<UICombatEnd>();
    if (!End || !End->HomeButton || !world.ClickButton(&End->HomeButton->gameObject())) {
        return false;
    }
    return world.StepUntil(LobbyReady, maxSeconds);
}

} // namespace Orb::test
