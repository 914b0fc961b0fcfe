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
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "services/SceneAudio.h"
#include "ui/DragRotation.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UILoaderBetween.h"
#include "ui/UILobby.h"
#include "ui/UILootBoxes.h"
#include "ui/UIRatingRoadmap.h"
#include "ui/UIUpgradeEvoFormButton.h"
#include "ui/WidgetParts.h"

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
    drag->Target = engine::MakeRef(formDisplay);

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

// A square button of the lobby with a picture over its localized name.
engine::Button* PlaceEntryButton(engine::GameObject* parent, const char* name, const std::string& picture,
                                 const char* sid, engine::Vec2 anchor) {
    engine::Button* button =
        PlaceButton(parent, name, "", engine::Color{0.2f, 0.26f, 0.48f, 1}, {anchor, {190, 190}, {}});
    if (auto* back = button->gameObject().GetComponent<engine::Image>()) {
        back->sprite = "art/ui/panel.svg";
    }
    PlaceImage(&button->gameObject(), "Icon", picture, engine::Color::White(),
               {{0.5f, 1}, {120, 120}, {0, -10}});
    if (engine::Text* label = ButtonLabel(button)) {
        label->text = sid;
        label->color = engine::Color::White();
        label->fontSize = 32;
        label->gameObject().GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {186, 56}, {0, 6});
        Lumo::LocaleText::Attach(label);
    }
    return button;
}

// The form inventory and the rating road over the lobby, under its panels and banner.
void AddFormInventoryAndRoad(UILobby& lobby, EVO::EvoGridController& controller) {
    auto* grid = EVO::UIEvolutionGrid::Build(&lobby.gameObject());
    auto* road = UIRatingRoadmap::Build(&lobby.gameObject());
    lobby.EvoGrid = engine::MakeRef(grid);
    lobby.RatingRoadmap = engine::MakeRef(road);
    grid->BindController(controller);
    const auto self = lobby.SelfRef<UILobby>();
    grid->OnCloseClick = [self] {
        if (self) {
            self->CloseHeroInventory();
        }
    };
    if (EVO::UIUpgradeEvoFormButton* upgrade = grid->UpgradeButton.Get()) {
        upgrade->OnNoAds = [self] {
            if (self) {
                self->ShowNoAds();
            }
        };
        upgrade->OnNoResources = [self] {
            if (self) {
                self->ShowNoResources();
            }
        };
        upgrade->OnFind = [self] {
            if (self) {
                self->ShowInfo(Lumo::Locale::GetText("SID_FIND_IN_BOXES"));
            }
        };
    }
    // Their entry buttons beside the form, in the menu that slides away for a search.
    engine::GameObject* menu = lobby.MenuGroup ? &lobby.MenuGroup->gameObject() : &lobby.gameObject();
    engine::Button* formsButton =
        PlaceEntryButton(menu, "FormsButton", "art/forms/WOLF_3.svg", "SID_FORMS", {0.9f, 0.62f});
    lobby.FormsButton = engine::MakeRef(formsButton);
    engine::Button* roadButton =
        PlaceEntryButton(menu, "RoadButton", "art/leagues/League_1.svg", "SID_ROAD", {0.1f, 0.62f});
    lobby.RoadButton = engine::MakeRef(roadButton);
    engine::Image* badge = PlaceImage(&roadButton->gameObject(), "Badge", "art/ui/panel.svg",
                                      engine::Color{0.9f, 0.2f, 0.25f, 1}, {{1, 1}, {64, 64}, {8, 8}}, false);
    engine::Text* badgeText = engine::CreateText("Text", &badge->gameObject(), "", 38);
    badgeText->bold = true;
    road->Badge = engine::MakeRef(&badge->gameObject());
    road->BadgeText = engine::MakeRef(badgeText);
    for (engine::Ref<engine::GameObject>* top : {&lobby.UIPanels, &lobby.InfoPanel}) {
        if (*top) {
            (*top)->transform().SetAsLastSibling();
        }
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
    engine::CreateImage("Background", canvasRoot, engine::Color{0.1f, 0.12f, 0.22f, 1});
    DragRotation* drag = nullptr;
    UILobby* screen = BuildLobbyScreen(canvasRoot, formDisplay, drag);
    AddFormInventoryAndRoad(*screen, *gridController);
    search->SearchUI = engine::MakeRef(UIMatchSearch::Create(canvasRoot));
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
