#include "tests/support/FlowSteps.h"

#include "core/LoadingGameMode.h"
#include "core/LobbyGameMode.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/support/WorldFixture.h"
#include "ui/TermsPanel.h"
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
    if (TermsPanelReady() &&
        !world.ClickButton(&LoadingGameMode::I()->TermsPanel->AcceptButton->gameObject())) {
        return false;
    }
    return world.StepUntil(LobbyReady, maxSeconds);
}

} // namespace Orb::test
