// The loading scene: the game instance with its services, a registry of its own (the user's start-up
// reads the initial inventory and the leagues), and the loading screen.

#include "core/Configs.h"
#include "core/OrbUtils.h"
#include "core/SceneSettings.h"
#include "core/game/GameScenes.h"
#include "core/game/LoadingGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "items/User.h"
#include "meta/EvoTaskMaster.h"
#include "meta/LootBoxController.h"
#include "services/ACloudService.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsSdkComp.h"
#include "services/AttributionSdkComp.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/OrbNotifications.h"
#include "services/SceneAudio.h"
#include "ui/LoadingScreen.h"
#include "ui/TermsPanel.h"
#include "ui/UILoaderBetween.h"

namespace Orb {

namespace {

// Puts the services and the game instance on one object, then hands the instance a reference to
// each service it works with. The two SDK components and the audio sources are not handed over;
// the sources are reached through the audio manager.
void BuildGameInstance() {
    engine::GameObject* go = engine::GameObject::Create("OrbGameInstance");
    auto* locale = go->AddComponent<Lumo::Locale>();
    auto* notifications = go->AddComponent<OrbNotifications>();
    auto* audio = go->AddComponent<Lumo::Audio>();
    auto* sfx = go->AddComponent<engine::AudioSource>();
    auto* music = go->AddComponent<engine::AudioSource>();
    // The two sources differ only in this group; the effects source keeps its default one.
    music->group = engine::AudioGroup::Music;
    audio->SFXSource = engine::MakeRef(sfx);
    audio->MusicSource = engine::MakeRef(music);
    go->AddComponent<Orb::AnalyticsSdkComp>();
    go->AddComponent<Orb::AttributionSdkComp>();
    auto* analytics = go->AddComponent<Orb::Analytics>();
    auto* ads = go->AddComponent<AdsManager>();
    auto* utils = go->AddComponent<Orb::OrbUtils>();
    auto* cloud = go->AddComponent<Lumo::ACloudService>();
    auto* boxes = go->AddComponent<Lumo::LootBoxController>();
    auto* user = go->AddComponent<User>();
    auto* tasks = go->AddComponent<EVO::EvoTaskMaster>();
    // Added after the components it refers to, so they all exist by now. Its references are filled
    // only below, so code that runs while it is being added cannot rely on them.
    auto* instance = go->AddComponent<OrbGameInstance>();
    instance->Locale = engine::MakeRef(locale);
    instance->GameNotificationsManager = engine::MakeRef(notifications);
    instance->AudioManager = engine::MakeRef(audio);
    instance->Analytics = engine::MakeRef(analytics);
    instance->Ads = engine::MakeRef(ads);
    instance->OrbUtils = engine::MakeRef(utils);
    instance->CService = engine::MakeRef(cloud);
    instance->LBController = engine::MakeRef(boxes);
    instance->Usr = engine::MakeRef(user);
    instance->TMaster = engine::MakeRef(tasks);
}

} // namespace

// Builds the scene from the data side to the screen: settings, configs, game instance, then the
// canvas and the mode that drives it. A new widget that the mode needs must be created before the
// mode's references are set.
void BuildLoadingScene(engine::Engine& engine) {
    const FLoadingSceneSettings settings =
        ReadSceneRecord<FLoadingSceneSettings>(engine.contentDir(), LoadingSceneName);

    // The registry exists before the game instance, so services being added can already find it.
    engine::GameObject::Create("Configs")->AddComponent<Configs>();
    BuildGameInstance();

    engine::Canvas* canvas = engine::CreateCanvas("MainCanvas");
    engine::GameObject* root = &canvas->gameObject();
    const LoadingScreen screen = LoadingScreen::Build(root);

    TermsPanel* terms = TermsPanel::Create(root);
    // Created after the terms panel under the same root, so it lies above that panel when shown.
    // It starts hidden, unlike the lobby's cover, because here it is needed only on the way out.
    Lumo::UILoaderBetween* cover = Lumo::UILoaderBetween::Create(root, false);

    auto* loading = engine::GameObject::Create("LoadingGameMode")->AddComponent<LoadingGameMode>();
    loading->LoadingSlider = engine::MakeRef(screen.Bar);
    loading->LoadingSliderText = engine::MakeRef(screen.Label);
    loading->TermsPanel = engine::MakeRef(terms);
    loading->Loader = engine::MakeRef(cover);
    // The scene record replaces the defaults in the class. With bWait off, the loading routine
    // skips its pauses and the target goes straight to 1, while the bar still eases.
    loading->bWait = settings.bWait;
    loading->WaitTime = settings.WaitTime;
    // After the loading mode, so the sound player is started before the scene hands it its sounds.
    Lumo::SceneAudio::AddToScene(LoadingSceneName);
}

} // namespace Orb
