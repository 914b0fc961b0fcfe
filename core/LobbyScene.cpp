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
#include "ui/DragRotation.h"
#include "ui/FPSDisplay.h"
#include "ui/SettingsPanel.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"
#include "ui/UILootBoxes.h"

namespace Orb {

namespace {

UILobby* BuildLobbyScreen(engine::GameObject* canvasRoot, engine::GameObject* formDisplay,
                          DragRotation*& drag) {
    engine::GameObject* root = engine::CreateUiObject("UILobby", canvasRoot);
    root->GetComponent<engine::RectTransform>()->Stretch();
    auto* lobby = root->AddComponent<UILobby>();

    engine::Text* title = engine::CreateText("Title", root, "ORB ARENA", 110);
    title->bold = true;
    title->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.9f}, {1000, 160});
    lobby->Title = engine::MakeRef(title);

    // The form in the middle: drag to turn it, tap to open the form inventory.
    engine::GameObject* formArea = engine::CreateUiObject("FormArea", root);
    formArea->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {560, 560});
    auto* formPicture = formArea->AddComponent<engine::Image>();
    formPicture->color = engine::Color::Clear(); // shown once the profile names the active form
    formPicture->preserveAspect = true;
    lobby->FormPicture = engine::MakeRef(formPicture);
    drag = formArea->AddComponent<DragRotation>();
    drag->HeroVisual = engine::MakeRef(formDisplay);

    engine::GameObject* menu = engine::CreateUiObject("Menu", root);
    menu->GetComponent<engine::RectTransform>()->Stretch();
    lobby->MenuGroup = engine::MakeRef(menu->AddComponent<engine::CanvasGroup>());

    engine::Text* profile = engine::CreateText("Profile", menu, "", 46);
    profile->alignment = engine::TextAnchor::UpperLeft;
    profile->gameObject().GetComponent<engine::RectTransform>()->Place({0.3f, 0.79f}, {560, 110});
    lobby->ProfileText = engine::MakeRef(profile);

    engine::Text* resources = engine::CreateText("Resources", menu, "", 42);
    resources->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.71f}, {1000, 80});
    lobby->ResourcesText = engine::MakeRef(resources);

    engine::Text* form = engine::CreateText("FormInfo", menu, "", 46);
    form->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.29f}, {1000, 140});
    lobby->FormText = engine::MakeRef(form);

    engine::Button* adsFree =
        engine::CreateButton("AdsFreeButton", menu, "SID_NO_ADS", {0.85f, 0.79f}, {240, 110});
    if (engine::GameObject* label = adsFree->gameObject().transform().Find("Label")) {
        Lumo::LocaleText::Attach(label->GetComponent<engine::Text>());
    }
    lobby->AdsFreeButton = engine::MakeRef(adsFree);
    lobby->AdsFreeIcon = engine::MakeRef(&adsFree->gameObject());

    // The loot box slots, between the form and the play button.
    engine::GameObject* boxes = engine::CreateUiObject("UILootBoxes", menu);
    boxes->GetComponent<engine::RectTransform>()->Place({0.5f, 0.195f}, {1040, 180});
    lobby->UIBoxes = engine::MakeRef(boxes->AddComponent<UILootBoxes>());

    engine::Button* play = engine::CreateButton("PlayButton", menu, "", {0.5f, 0.085f}, {640, 170});
    play->gameObject().GetComponent<engine::Image>()->color = engine::Color{1.f, 0.75f, 0.2f, 1};
    lobby->PlayButton = engine::MakeRef(play);
    if (engine::GameObject* label = play->gameObject().transform().Find("Label")) {
        lobby->PlayLabel = engine::MakeRef(label->GetComponent<engine::Text>());
        lobby->PlayLabel->fontSize = 56;
        lobby->PlayLabel->bold = true;
    }
    // Panels made at run time, above the menu; the banner above them.
    engine::GameObject* panels = engine::CreateUiObject("UIPanels", root);
    panels->GetComponent<engine::RectTransform>()->Stretch();
    lobby->UIPanels = engine::MakeRef(panels);
    engine::Image* banner = engine::CreateImage("InfoPanel", root, engine::Color{0.05f, 0.05f, 0.1f, 0.9f});
    banner->raycastTarget = false;
    banner->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0.62f}, {860, 170});
    engine::Text* info = engine::CreateText("Text", &banner->gameObject(), "", 46);
    info->bold = true;
    lobby->InfoText = engine::MakeRef(info);
    lobby->InfoPanel = engine::MakeRef(&banner->gameObject());
    return lobby;
}

} // namespace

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
    DragRotation* drag = nullptr;
    UILobby* screen = BuildLobbyScreen(canvasRoot, formDisplay, drag);
    search->SearchUI = engine::MakeRef(UIMatchSearch::Create(canvasRoot));
    // The gear in the menu's top left corner opens the settings dialog.
    engine::Button* gear =
        engine::CreateButton("SettingsButton", &screen->MenuGroup->gameObject(), "", {0, 1}, {130, 130});
    gear->gameObject().GetComponent<engine::RectTransform>()->Place({0, 1}, {130, 130}, {85, -85});
    gear->gameObject().GetComponent<engine::Image>()->sprite = "art/hud/menu_button.svg";
    screen->SettingsButton = engine::MakeRef(gear);
    screen->Settings = engine::MakeRef(SettingsPanel::Create(canvasRoot));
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
