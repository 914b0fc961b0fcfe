// The lobby scene: the lobby game mode with its controllers as children, and the lobby screen.

#include "combat/modes/MatchSearchController.h"
#include "combat/modes/UIMatchSearch.h"
#include "core/GameScenes.h"
#include "core/LobbyGameMode.h"
#include "core/SceneSettings.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "meta/EvoGridController.h"
#include "meta/SaleController.h"
#include "services/LocaleText.h"
#include "services/SceneAudio.h"
#include "ui/BottomButtons.h"
#include "ui/DragRotation.h"
#include "ui/FPSDisplay.h"
#include "ui/SettingsPanel.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"

namespace Orb {

void BuildLobbyScene(engine::Engine& engine) {
    const FLobbySceneSettings settings =
        ReadSceneRecord<FLobbySceneSettings>(engine.contentDir(), LobbySceneName);

    // Children first: the lobby game mode finds its grid controller when it is created.
    engine::GameObject* lobbyRoot = engine::GameObject::Create("LobbyGameMode");
    engine::GameObject::Create("EvoGridController", lobbyRoot)->AddComponent<EVO::EvoGridController>();
    auto* search =
        engine::GameObject::Create("MatchSearch", lobbyRoot)->AddComponent<MatchSearchController>();
    auto* sales = engine::GameObject::Create("Sales", lobbyRoot)->AddComponent<SaleController>();
    engine::GameObject* formDisplay = engine::GameObject::Create("FormDisplay", lobbyRoot);
    engine::GameObject* upgradeVfx = engine::GameObject::Create("UpgradeVFX", lobbyRoot);
    upgradeVfx->SetActive(false);

    engine::Canvas* canvas = engine::CreateCanvas("MainCanvas");
    engine::GameObject* canvasRoot = &canvas->gameObject();
    engine::CreateImage("Background", canvasRoot, engine::Color{0.1f, 0.12f, 0.22f, 1});
    UILobby* screen = UILobby::Build(canvasRoot);
    // Drag the form to turn it, tap it to open the form inventory.
    auto* drag = screen->FormPicture->gameObject().AddComponent<DragRotation>();
    drag->HeroVisual = engine::MakeRef(formDisplay);
    search->SearchUI = engine::MakeRef(UIMatchSearch::Create(canvasRoot));
    // The gear at the top of the side column opens the settings dialog.
    screen->Settings = engine::MakeRef(SettingsPanel::Create(canvasRoot));
    screen->SideButtons->AddEntry("Settings", "art/hud/menu_button.svg", "",
                                  [lobby = screen->SelfRef<UILobby>()] {
                                      if (lobby) {
                                          lobby->OnSettingsClick();
                                      }
                                  });
    Lumo::FPSDisplay::Create(canvasRoot);
    // Shown on arrival: the scene before covered the switch, the lobby uncovers itself once started.
    Lumo::UILoaderBetween* cover = Lumo::UILoaderBetween::Create(canvasRoot, true);

    auto* lobby = lobbyRoot->AddComponent<LobbyGameMode>();
    lobby->UILobby = engine::MakeRef(screen);
    lobby->DragRotation = engine::MakeRef(drag);
    lobby->Sales = engine::MakeRef(sales);
    lobby->MSearch = engine::MakeRef(search);
    lobby->Loader = engine::MakeRef(cover);
    lobby->UpgradeVFX = engine::MakeRef(upgradeVfx);
    lobby->SearchTime = {settings.SearchTimeMin, settings.SearchTimeMax};
    Lumo::SceneAudio::AddToScene(LobbySceneName);
}

} // namespace Orb
