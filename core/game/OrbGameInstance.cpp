/*
 * Runs the game's long-lived services and decides which scene comes next. Init and Start collect
 * the services from the object's components; Start then chains the cloud load, the loading screen
 * and the lobby through one-shot handlers. StartUp is a separate entry that does its work once,
 * starting the services in a fixed order and wiring their events to this object. Box rewards go
 * into the inventory before listeners hear of them, and store results are passed on after the
 * grants. Static queries that need the live instance look it up when called and have a fallback
 * for when there is none.
 */
#include "core/game/OrbGameInstance.h"

#include "combat/modes/ArcadeConfigSO.h"
#include "core/Configs.h"
#include "core/OrbUtils.h"
#include "core/VibroController.h"
#include "core/game/GameScenes.h"
#include "core/game/LoadingGameMode.h"
#include "core/game/LobbyGameMode.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/ProfileHooks.h"
#include "items/User.h"
#include "meta/ATaskMaster.h"
#include "meta/EvoFormsSO.h"
#include "meta/EvoTaskFactory.h"
#include "meta/EvoTaskMaster.h"
#include "meta/FEvoForm.h"
#include "meta/LootBoxController.h"
#include "services/ACloudService.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/Audio.h"
#include "services/Locale.h"
#include "services/OrbNotifications.h"
#include "ui/AdErrorPanel.h"
#include "ui/UILobby.h"

namespace Orb {

namespace {
// A field that is already set is left alone, so FindServices can run again at later stages without
// replacing a reference.
template <class T> void FindIfUnset(engine::GameObject& owner, engine::Ref<T>& field) {
    if (!field) {
        field = engine::MakeRef(owner.GetComponentInChildren<T>(true));
    }
}

const std::string kAdsFree(Lumo::ItemType::AdsFree);
const std::string kAdsFreeUID(Lumo::ItemUID::AdsFree);
} // namespace

void OrbGameInstance::Init() {
    FindServices();
    InstallProfileHooks();
}

// The lambdas capture nothing, so they hold no pointer to this object and stay callable after it
// is gone.
void OrbGameInstance::InstallProfileHooks() {
    // Each hook asks whichever instance is alive when it is called, as the profile used to directly.
    ProfileHooks& Hooks = ProfileHooks::Of(engine());
    // Without a controller the answer is nullopt, which the caller can tell apart from whatever
    // number AddBox returns.
    Hooks.AddBox = [](const std::string& BoxUID) -> std::optional<int> {
        Lumo::LootBoxController* Boxes = Exist() ? I()->LBController.Get() : nullptr;
        return Boxes ? std::optional<int>(Boxes->AddBox(BoxUID)) : std::nullopt;
    };
    Hooks.OpenBox = [](const std::string& BoxUID, int Amount) {
        // The box is looked up before the controller, so an unknown UID yields UNKNOWN_BOX even
        // when there is no instance.
        const std::optional<Lumo::FLootBox> Box = Configs::GetBoxToOpen(BoxUID);
        if (!Box) {
            return ProfileHooks::EBoxOpen::UNKNOWN_BOX;
        }
        Lumo::LootBoxController* Boxes = Exist() ? I()->LBController.Get() : nullptr;
        if (!Boxes) {
            return ProfileHooks::EBoxOpen::NO_CONTROLLER;
        }
        Boxes->OpenBox(*Box, Amount);
        return ProfileHooks::EBoxOpen::OPENED;
    };
    Hooks.SaveGame = [] { Save(); };
    // Saves the boxes alone, while the SaveGame hook goes through the batch in Save().
    Hooks.SaveBoxes = [] {
        if (Lumo::LootBoxController* Boxes = Exist() ? I()->LBController.Get() : nullptr) {
            Boxes->Save();
        }
    };
    Hooks.SelectedMode = [] { return GetSelectedGameMode(); };
    Hooks.TimersNow = [] { return TimersNow(); };
}

void OrbGameInstance::FindServices() {
    engine::GameObject& owner = gameObject();
    FindIfUnset(owner, Locale);
    FindIfUnset(owner, GameNotificationsManager);
    FindIfUnset(owner, AudioManager);
    FindIfUnset(owner, Analytics);
    FindIfUnset(owner, Ads);
    FindIfUnset(owner, OrbUtils);
    FindIfUnset(owner, CService);
    FindIfUnset(owner, LBController);
    FindIfUnset(owner, Usr);
    FindIfUnset(owner, TMaster);
}

void OrbGameInstance::Start() {
    // Components added after this one (the scene builds the object whole) are found now.
    FindServices();
    if (!CService) {
        // Without a cloud service nothing would raise the event, so the handler is called directly
        // and the chain goes on to loading.
        OnCloudSaveLoaded(false);
        return;
    }
    // Subscribed before CloudLoad(), so that a load which reports back at once is still heard.
    cloudLoaded_ = CService->EventOnCloudSaveLoaded.Add([this](bool bResult) { OnCloudSaveLoaded(bResult); });
    CService->CloudLoad();
}

// The result is not looked at: a failed cloud load moves on to loading just like a successful one.
void OrbGameInstance::OnCloudSaveLoaded(bool /*bResult*/) {
    // Cut first, so that a later cloud load event cannot start the loading a second time.
    cloudLoaded_.Disconnect();
    // Outside the loading scene the chain ends here and no scene is changed.
    if (!LoadingGameMode::Exist()) {
        return;
    }
    LoadingGameMode* loading = LoadingGameMode::I();
    loadingComplete_ = loading->EventOnLoadingComplete.Add([this] { OnLoadingComplete(); });
    loading->Load();
}

void OrbGameInstance::OnLoadingComplete() {
    loadingComplete_.Disconnect();
    LoadLobby();
}

void OrbGameInstance::StartUp() {
    if (bStartedUp) {
        return;
    }
    // Set before the work, so a call that comes back here during start-up returns at once.
    bStartedUp = true;
    FindServices();
    if (Usr) {
        Usr->BeginPlay();
    }
    if (LBController) {
        LBController->BeginPlay();
        lootBoxOpen_ = LBController->EventOnLootBoxOpenReward.Add(
            [this](const Lumo::FLootBox& Box, int Amount, const std::vector<Lumo::Item>& Reward) {
                OnLootBoxOpenReward(Box, Amount, Reward);
            });
    }
    if (Locale) {
        // The notifications are initialised from this event, so the handler is in place before
        // Init() in case that finishes at once.
        localeInit_ = Locale->OnInitDone.Add([this](bool bLoaded) { OnLocaleInitDone(bLoaded); });
        Locale->Init();
    }
    if (AudioManager) {
        AudioManager->Init();
    }
    // The store is ready before analytics, so nothing bought at start-up is missed.
    ConnectStore();
    if (Analytics) {
        Analytics->Init();
    }
    if (Ads) {
        // The ads manager asks through its hooks; the answers live above it.
        if (!Ads->AdsFreeCheck) {
            // Fills an empty slot; a hook that is already set is kept. The same goes for the panel
            // hook below.
            Ads->AdsFreeCheck = [] { return OrbGameInstance::HasAdsfree(); };
        }
        if (!Ads->OpenErrorPanel) {
            Ads->OpenErrorPanel = [ads = Ads](std::function<void(bool)> onClose,
                                              const std::string& placement) {
                // The lambda holds its own reference to the ads manager and tests it before use.
                // The answer tells whether a panel really opened.
                return ads && AdErrorPanel::Open(*ads, std::move(onClose), placement) != nullptr;
            };
        }
        // Both hooks are in place by now, so the manager can already ask through them during
        // Init().
        Ads->Init(Analytics.Get());
    }
    if (TMaster) {
        TMaster->BeginPlay(std::make_unique<EVO::EvoTaskFactory>());
        // Another kind of task master is started but gets no event sources. The user and
        // controller pointers handed over may be null.
        if (auto* Evo = dynamic_cast<EVO::EvoTaskMaster*>(TMaster.Get())) {
            Evo->ListenTo(Usr.Get(), LBController.Get(), EventOnCombatResult, EventOnLootBoxOpen);
        }
    }
    engine::PrefsStore& prefs = engine().prefs();
    // Vibration is off unless 1 is stored; a missing key reads as 0.
    Lumo::VibroController::SetEnabled(prefs.GetInt(VibrOnOffKey, 0) == 1);
    const int mode = prefs.GetInt(ModeChosenKey, 0);
    // The number comes from storage, so both ends of the enum are tested before the cast. A value
    // outside them would otherwise reach the settings lookup as a mode that does not exist.
    if (mode < static_cast<int>(ECombatMode::QUICK_MATCH) || mode > static_cast<int>(ECombatMode::TBA)) {
        engine::Log::Warning("Unknown game mode in the save, quick match is used", std::to_string(mode));
        SelectedMode = ECombatMode::QUICK_MATCH;
    } else {
        SelectedMode = static_cast<ECombatMode>(mode);
    }
    Save();
}

void OrbGameInstance::OnLocaleInitDone(bool /*bLoaded*/) {
    localeInit_.Disconnect();
    if (GameNotificationsManager) {
        GameNotificationsManager->Init();
    }
}

// Holds a share of the store until OnDestroy. Without a store, neither the grants nor the results
// are connected.
void OrbGameInstance::ConnectStore() {
    store_ = engine::Platform::Get().store;
    if (!store_) {
        return;
    }
    // The grant first, then the screens hear of it.
    purchases_.Begin(store_);
    storeResult_ = store_->EventOnPurchaseResult.Add([this](const engine::PurchaseResult& Result) {
        // A pending purchase is not settled, so listeners are not told of it; other outcomes go
        // out with the paid flag and the product.
        if (Result.outcome != engine::PurchaseOutcome::Pending) {
            OnPurchaseResultEvent.Invoke(Result.IsPaid(), Result.productId);
        }
    });
}

// The handlers capture this object, so their connections are cut before it goes away. The
// purchases end while the store is still held, and the store is released last.
void OrbGameInstance::OnDestroy() {
    lootBoxOpen_.Disconnect();
    cloudLoaded_.Disconnect();
    storeResult_.Disconnect();
    purchases_.End();
    loadingComplete_.Disconnect();
    localeInit_.Disconnect();
    store_.reset();
}

// Loot box ticking is switched on for the lobby and off for a battle. LoadCombat's failure path
// comes through here too, which switches it on again.
void OrbGameInstance::LoadLobby() {
    if (LBController) {
        LBController->ToggleTickCoroutine(true);
    }
    engine().scenes().LoadScene(LobbySceneName);
}

void OrbGameInstance::LoadCombat() {
    if (LBController) {
        LBController->ToggleTickCoroutine(false);
    }
    std::shared_ptr<CombatSettingsSO> settings = Configs::COMBAT_SETTINGS(SelectedMode);
    // Missing settings become an empty scene name, so they end in the same failure branch as a
    // scene the engine does not have.
    const std::string scene = settings ? settings->GetSceneName() : std::string();
    if (scene.empty() || !engine().scenes().Has(scene)) {
        // Staying in a covered lobby would leave the player stuck: reload it instead.
        engine::Log::Error("Unable to find a combat scene for the selected mode", scene);
        // Lets a caller tell this reload of the lobby from the return after a battle; the
        // autopilot ends its run on it.
        ++combatLoadFailures_;
        LoadLobby();
        return;
    }
    engine().scenes().LoadScene(scene);
}

// The order matters: the inventory holds the reward before the lobby shows it and before listeners
// react. Outside the lobby the middle step is skipped.
void OrbGameInstance::OnLootBoxOpenReward(const Lumo::FLootBox& Box, int Amount,
                                          const std::vector<Lumo::Item>& Reward) {
    if (Usr && Usr->Inv) {
        Usr->Inv->Add(Reward, false);
    }
    if (LobbyGameMode::Exist() && LobbyGameMode::I()->UILobby) {
        LobbyGameMode::I()->UILobby->ShowOpenedBoxReward(Box, Reward);
    }
    EventOnLootBoxOpen.Invoke(Box, Amount, Reward);
}

// An offer counts by its fixed identity or, failing that, by the type of the shop item sold under
// that SKU. An offer the shop does not know is not ads-free.
bool OrbGameInstance::IsAdsFreeOffer(const std::string& OfferId) {
    if (OfferId == AdsFreeOfferId) {
        return true;
    }
    const ShopItemData* shopItem = Configs::GetShopItemDataBySKU(OfferId);
    return shopItem && shopItem->ItemWithPrice.Data.Type == kAdsFree;
}

// A controller that exists but is not initialised yet is passed over too, and the device clock
// answers.
engine::DateTime OrbGameInstance::TimersNow() {
    if (Exist() && I()->LBController && I()->LBController->IsInitialized()) {
        return I()->LBController->Now();
    }
    return engine::Engine::Current().clock().UtcNow();
}

ECombatMode OrbGameInstance::GetSelectedGameMode() {
    return Exist() ? I()->SelectedMode : ECombatMode::QUICK_MATCH;
}

ECombatSubMode OrbGameInstance::GetCombatSubMode() {
    if (GetSelectedGameMode() != ECombatMode::ARCADE) {
        return ECombatSubMode::NONE;
    }
    const ArcadeCombat* combat = Configs::GetCurrentArcadeCombat();
    return combat ? combat->SubMode : ECombatSubMode::NONE;
}

std::shared_ptr<CombatSettingsSO> OrbGameInstance::GetCurrentCombatSettings() {
    // The arcade's settings are those of its current stage, which the registry already answers.
    return Configs::COMBAT_SETTINGS(GetSelectedGameMode());
}

User* OrbGameInstance::GetUser() {
    return Exist() ? I()->Usr.Get() : nullptr;
}

// The fallback stands for a missing user; a user with an empty name yields the empty name.
std::string OrbGameInstance::GetUserName() {
    if (const User* user = GetUser()) {
        return user->Data.Name;
    }
    return "YOU";
}

// Tries the form of the user's active unit, then a random one from branch 0, then an empty form.
// Through the random fallback two calls may give different forms, so a caller that needs a stable
// answer has to keep the result.
EVO::FEvoForm OrbGameInstance::GetCurrentEvoForm() {
    std::shared_ptr<EVO::EvoFormsSO> evolution = Configs::GetEvolutionConfig();
    if (!evolution) {
        return {};
    }
    if (const User* user = GetUser()) {
        if (const EVO::FEvoForm* form = evolution->Get(user->GetCurrentActiveUnit())) {
            return *form;
        }
    }
    if (const EVO::FEvoForm* form = evolution->GetRandomFromBranch(0)) {
        return *form;
    }
    return {};
}

float OrbGameInstance::GetStat(const std::string& Key) {
    const User* user = GetUser();
    return user ? user->GetStat(Key) : 0;
}

// Without a user the change is dropped silently.
void OrbGameInstance::UpdateStats(const std::string& Key, int Delta, bool bSet) {
    if (User* user = GetUser()) {
        user->UpdateStat(Key, static_cast<float>(Delta), bSet);
    }
}

bool OrbGameInstance::OwnsAdsFreeItem() {
    const User* user = GetUser();
    return user && user->Inv && user->Inv->HasItem(kAdsFreeUID, 1, kAdsFree);
}

// The item answers first, then the battle count, whose bound is exclusive: with a limit of 5, a
// player with 0 to 4 battles gets true and one with 5 gets false.
bool OrbGameInstance::HasAdsfree() {
    const User* user = GetUser();
    if (!user) {
        return false;
    }
    if (OwnsAdsFreeItem()) {
        return true;
    }
    // New players see no interstitials during their first battles.
    return user->GetStat(StatUID::TotalBattles) < static_cast<float>(Configs::GetRateUsCanBeShownBattles());
}

void OrbGameInstance::Save() {
    if (!Exist()) {
        return;
    }
    OrbGameInstance* self = I();
    // The user, the inventory, the boxes and the tasks are one save.
    engine::PrefsStore::Batch batch(self->engine().prefs());
    // The batch lives until the function returns, so both saves below fall inside it.
    if (self->Usr) {
        self->Usr->Save();
    }
    if (self->TMaster) {
        self->TMaster->Save();
    }
}

void OrbGameInstance::OnCombatEndResult(const CombatResult& Result) {
    if (Exist()) {
        I()->EventOnCombatResult.Invoke(Result);
    }
}

} // namespace Orb
