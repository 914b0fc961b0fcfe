// The lobby scene: the lobby game mode with its controllers as children, and the lobby screen.

#include "combat/modes/MatchSearchController.h"
#include "combat/modes/UIMatchSearch.h"
#include "core/SceneSettings.h"
#include "core/game/GameScenes.h"
#include "core/game/LobbyGameMode.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UI.h"
#include "meta/EvoGridController.h"
#include "meta/SaleController.h"
#include "services/LocaleText.h"
#include "services/SceneAudio.h"
#include "ui/BottomButtons.h"
#include "ui/CanUpgradeLabel.h"
#include "ui/DragRotation.h"
#include "ui/FPSDisplay.h"
#include "ui/LobbyCamera.h"
#include "ui/LobbyCurrentEvoForms.h"
#include "ui/LobbyFormModel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UITasksPanel.h"
#include "ui/UIUpgradeEvoFormButton.h"
#include "ui/UIUserPanel.h"

namespace Orb {

namespace {

constexpr struct {
    engine::Color Background{0.1f, 0.12f, 0.22f, 1};
    // The search view: the form big in the upper middle, above the search card (shares of the screen).
    engine::Rect SearchFrame{0.15f, 0.2f, 0.7f, 0.4f};
} kStage;

// The stage the lobby camera looks at: its three views, the background plane, and the form standing
// on the stage, framed into the menu's form box, the inventory's stage box and the search's share.
void BuildStage(engine::GameObject& FormHolder, UILobby& Screen, const EVO::UIEvolutionGrid* Grid) {
    engine::GameObject* CamObject = engine::GameObject::Create("Main Camera");
    CamObject->tag = engine::Camera::kMainTag;
    CamObject->AddComponent<engine::Camera>()->backgroundColor = kStage.Background;
    CamObject->AddComponent<engine::CameraRig>();
    auto* Cam = CamObject->AddComponent<LobbyCamera>();
    Cam->CreateGradientPlane();
    engine::GameObject* Views = engine::GameObject::Create("LobbyViews");
    const char* Names[LobbyCamera::VIEW_COUNT] = {"MenuVCam", "InventoryVCam", "SearchVCam"};
    for (size_t i = 0; i < LobbyCamera::VIEW_COUNT; ++i) {
        Cam->VirtualCameras[i] = engine::MakeRef(
            engine::GameObject::Create(Names[i], Views)->AddComponent<engine::VirtualCamera>());
    }
    LobbyFormModel* Model = LobbyFormModel::Build(FormHolder);
    Cam->Subject = engine::MakeRef(&FormHolder);
    Cam->SubjectHeight = Model->Height;
    if (Screen.FormPicture) {
        Cam->Frames[LobbyCamera::MENU].Widget = engine::MakeRef(&Screen.FormPicture->gameObject());
    }
    if (Grid && Grid->Stage) {
        Cam->Frames[LobbyCamera::INVENTORY].Widget = engine::MakeRef(&Grid->Stage->gameObject());
    }
    Cam->Frames[LobbyCamera::SEARCH].Shares = kStage.SearchFrame;
    Screen.LobbyCamera = engine::MakeRef(Cam);
    Screen.FormModel = engine::MakeRef(Model);
}

// The form inventory and the rating road over the lobby (under its panels, banners and flying
// rewards), with their entries in the bottom bar; the user panel's league badge opens the road too.
void AddFormInventoryAndRoad(UILobby& lobby, EVO::EvoGridController& controller) {
    auto* grid = EVO::UIEvolutionGrid::Build(&lobby.gameObject());
    auto* road = UIRatingRoadmap::Build(&lobby.gameObject());
    lobby.EvoGrid = engine::MakeRef(grid);
    lobby.RatingRoadmap = engine::MakeRef(road);
    grid->BindController(controller);
    for (const engine::Ref<engine::GameObject>& layer : {lobby.UIPanels, lobby.BannerLayer, lobby.FlyLayer}) {
        if (layer) {
            layer->transform().SetAsLastSibling();
        }
    }
    const auto self = lobby.SelfRef<UILobby>();
    auto call = [self](void (UILobby::*action)()) {
        return [self, action] {
            if (UILobby* l = self.Get()) {
                (l->*action)();
            }
        };
    };
    auto banner = [self](Lumo::InfoPanelType type, std::string text) {
        return [self, type, text] {
            if (UILobby* l = self.Get()) {
                l->ShowInfoPanel(type, -1, text);
            }
        };
    };
    grid->OnCloseClick = call(&UILobby::CloseHeroInventory);
    if (EVO::UIUpgradeEvoFormButton* upgrade = grid->UpgradeButton.Get()) {
        upgrade->OnNoAds = banner(Lumo::InfoPanelType::NO_ADS, "");
        upgrade->OnNoResources = banner(Lumo::InfoPanelType::NO_RES, "");
        upgrade->OnFind = banner(Lumo::InfoPanelType::COMING_SOON, "SID_FIND_IN_BOXES");
    }
    if (lobby.BottomButtons) {
        engine::Button* inventory = lobby.BottomButtons->AddEntry(
            "Inventory", "art/lobby/Inventory.svg", "SID_LOBBY_INVENTORY", call(&UILobby::OpenHeroInventory));
        lobby.CanUpgradeLabel = engine::MakeRef(CanUpgradeLabel::Build(&inventory->gameObject()));
        lobby.BottomButtons->AddEntry("Road", "art/lobby/Road.svg", "SID_LOBBY_ROAD",
                                      call(&UILobby::ShowRoadmap));
    }
    if (lobby.UIUserPanel && lobby.UIUserPanel->LeagueIcon) {
        auto* badge = lobby.UIUserPanel->LeagueIcon->gameObject().AddComponent<engine::Button>();
        badge->targetGraphic = engine::MakeRef<engine::Graphic>(lobby.UIUserPanel->LeagueIcon.Get());
        lobby.UIUserPanel->LeagueIcon->raycastTarget = true;
        road->OpenFromUserPanel = badge->onClick.Add(call(&UILobby::ShowRoadmap));
    }
}

} // namespace

void BuildLobbyScene(engine::Engine& engine) {
    const FLobbySceneSettings settings =
        ReadSceneRecord<FLobbySceneSettings>(engine.contentDir(), LobbySceneName);

    // Children first: the lobby game mode finds its grid controller when it is created.
    engine::GameObject* lobbyRoot = engine::GameObject::Create("LobbyGameMode");
    auto* gridController =
        engine::GameObject::Create("EvoGridController", lobbyRoot)->AddComponent<EVO::EvoGridController>();
    auto* search =
        engine::GameObject::Create("MatchSearch", lobbyRoot)->AddComponent<MatchSearchController>();
    auto* sales = engine::GameObject::Create("Sales", lobbyRoot)->AddComponent<SaleController>();
    engine::GameObject* formDisplay = engine::GameObject::Create("FormDisplay", lobbyRoot);
    engine::GameObject* upgradeVfx = engine::GameObject::Create("UpgradeVFX", lobbyRoot);
    upgradeVfx->SetActive(false);

    engine::Canvas* canvas = engine::CreateCanvas("MainCanvas");
    engine::GameObject* canvasRoot = &canvas->gameObject();
    UILobby* screen = UILobby::Build(canvasRoot);
    UITasksPanel::AddLobbyEntry(*screen);
    // Drag the form to turn it, tap it to open the form inventory.
    auto* drag = screen->FormPicture->gameObject().AddComponent<DragRotation>();
    drag->HeroVisual = engine::MakeRef(formDisplay);
    AddFormInventoryAndRoad(*screen, *gridController);
    BuildStage(*formDisplay, *screen, screen->EvoGrid.Get());
    if (screen->EvoGrid && screen->FormModel) {
        screen->EvoGrid->UseStageModel(*screen->FormModel);
    }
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
