#pragma once
// The one game instance, alive from the loading scene to the end of the run. It owns the long-lived
// services (components of its object), starts them in a fixed order, moves the player between the
// lobby and the arenas, and routes battle results, loot box rewards and store purchases.
// The static queries answer in any scene, with fixed fallbacks when there is no instance.

#include "combat/modes/ECombatMode.h"
#include "core/AManager.h"
#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/time/DateTime.h"
#include "items/Item.h"
#include "meta/FLootBox.h"
#include "meta/StorePurchases.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class IStoreService;
}

namespace Lumo {
class ACloudService;
class ATaskMaster;
class Audio;
class Locale;
class LootBoxController;
} // namespace Lumo

namespace EVO {
struct FEvoForm;
}

namespace Orb {

class AdsManager;
class Analytics;
class CombatSettingsSO;
class OrbNotifications;
class OrbUtils;
class User;

class OrbGameInstance : public Lumo::AManager<OrbGameInstance> {
public:
    static constexpr const char* ModeChosenKey = Lumo::SavedKeys::ModeChosen;
    static constexpr const char* VibrOnOffKey = Lumo::SavedKeys::Vibration;
    // The store offer that grants the ads-free status.
    static constexpr const char* AdsFreeOfferId = "AdsFree";

    engine::Event<const CombatResult&> EventOnCombatResult;
    engine::Event<const Lumo::FLootBox&, int, const std::vector<Lumo::Item>&> EventOnLootBoxOpen;
    // Every result of the platform store: success and the offer's identity.
    engine::Event<bool, const std::string&> OnPurchaseResultEvent;

    engine::Ref<Lumo::Locale> Locale;
    engine::Ref<Orb::OrbNotifications> GameNotificationsManager;
    engine::Ref<Lumo::Audio> AudioManager;
    engine::Ref<Orb::Analytics> Analytics;
    engine::Ref<Orb::AdsManager> Ads;
    engine::Ref<Orb::OrbUtils> OrbUtils;
    engine::Ref<Lumo::ACloudService> CService;
    engine::Ref<Lumo::LootBoxController> LBController;
    engine::Ref<Orb::User> Usr;
    engine::Ref<Lumo::ATaskMaster> TMaster;

    // The reward list of the last finished battle.
    std::vector<Lumo::Item> LastReward;
    ECombatMode SelectedMode = ECombatMode::QUICK_MATCH;

    ECombatMode CMode() const { return SelectedMode; }
    void SetCMode(ECombatMode Mode) { SelectedMode = Mode; }

    void StartUp() override;
    void LoadCombat();
    void LoadLobby();
    // Battles asked for that had no arena scene to load (each one logged and sent back to the lobby).
    int CombatLoadFailures() const { return combatLoadFailures_; }
    // Whether the start-up sequence has run (once per instance).
    bool IsStartedUp() const { return bStartedUp; }

    static ECombatMode GetSelectedGameMode();
    // UTC now for the game's timers (the loot box controller's rule: never backwards, never frozen);
    // the device clock when there is no controller.
    static engine::DateTime TimersNow();
    static ECombatMode GetCurrentSelectedMode() { return GetSelectedGameMode(); }
    static ECombatSubMode GetCombatSubMode();
    // Null when the registry has no settings for the mode.
    static std::shared_ptr<CombatSettingsSO> GetCurrentCombatSettings();
    // The live user; nullptr without an instance or before start-up made one.
    static User* GetUser();
    static std::string GetUserName();
    static EVO::FEvoForm GetCurrentEvoForm();
    static float GetStat(const std::string& Key);
    static void UpdateStats(const std::string& Key, int Delta, bool bSet);
    static bool HasAdsfree();
    // Whether the user's inventory holds the "AdsFree" item.
    static bool OwnsAdsFreeItem();
    static void Save();
    static void OnCombatEndResult(const CombatResult& Result);

    // Whether a store offer grants the ads-free status.
    static bool IsAdsFreeOffer(const std::string& OfferId);

protected:
    bool DontDOnLoad() const override { return true; }
    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    int combatLoadFailures_ = 0;
    void OnCloudSaveLoaded(bool bResult);
    void OnLoadingComplete();
    void OnLootBoxOpenReward(const Lumo::FLootBox& Box, int Amount, const std::vector<Lumo::Item>& Reward);
    void OnLocaleInitDone(bool bLoaded);
    void ConnectStore();
    // Fills the service references that were not set from the components on this object.
    void FindServices();
    // Answers what the profile and the inventory ask of the game (items/ProfileHooks.h).
    void InstallProfileHooks();

    bool bStartedUp = false;
    engine::Connection cloudLoaded_;
    engine::Connection loadingComplete_;
    engine::Connection lootBoxOpen_;
    engine::Connection localeInit_;
    engine::Connection storeResult_;
    std::shared_ptr<engine::IStoreService> store_;
    StorePurchases purchases_;

public:
    // The grants of store transactions (tests watch its journal).
    StorePurchases& Purchases() { return purchases_; }
};

} // namespace Orb
