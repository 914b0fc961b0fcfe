#pragma once
// The registry of configuration assets: one reference to each, resolved by name from
// content/configs/Configs.json, and static questions with a fixed answer when no registry exists, so
// any scene can ask without checking. A registry whose asset failed to load (missing or malformed
// file) answers that asset's questions with the same fallback as a missing registry.
//
// The registry dies with its scene. Scenes that need one start `Configs::Load()` from a component
// (co_await Configs::Load()); it instantiates the template "Assets/Orb/Configs/Configs.prefab", which
// RegisterConfigTemplates registers with the asset loader — GameBoot's RegisterGame calls it.
// Returned pointers point into shared, cached assets: use them within the frame, do not keep them.

#include "combat/actors/FEffect.h"
#include "combat/actors/FGun.h"
#include "combat/actors/FSkill.h"
#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/ECombatMode.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/AManager.h"
#include "core/CombatSettingsSO.h"
#include "core/JsonRecord.h"
#include "core/LevelUpConfigSO.h"
#include "core/ShopSettingsSO.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "items/Item.h"
#include "meta/EvoFormUpgradeConfigSO.h"
#include "meta/EvoFormsSO.h"
#include "meta/FLootBox.h"
#include "meta/GachaConfigSO.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/SalesSO.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {
class AssetLoader;
}

namespace Orb {

// The registry's configuration assets, each read from the file Configs.json names for it; nullptr
// when unset or unreadable. The one list of them: the registry, the content check and the file's
// record (FConfigsData, whose asset-name fields must match, in order) all come from it.
struct ConfigAssetRefs {
    std::shared_ptr<LeaguesConfigSO> Leagues;
    std::shared_ptr<LevelUpConfigSO> LvlUpConfig;
    std::shared_ptr<GachaConfigSO> DailyDeals;
    std::shared_ptr<SalesSO> AllSales;
    std::shared_ptr<GunsSO> AllGuns;
    std::shared_ptr<ProjectilesSO> AllProjectiles;
    std::shared_ptr<EffectsConfigSO> AllEffects;
    std::shared_ptr<AllSkillsSO> AllSkills;
    std::shared_ptr<QuickMatchConfigSO> QMConfig;
    std::shared_ptr<ArcadeConfigSO> Arcade;
    std::shared_ptr<BossDuelConfigSO> BossDuel;
    std::shared_ptr<LootBoxConfigSO> LootBoxes;
    std::shared_ptr<ShopSettingsSO> ShopSettings;
    std::shared_ptr<EVO::EvoFormsSO> EvolutionConfig;
    std::shared_ptr<EVO::EvoFormUpgradeConfigSO> EvoUpgradeConfig;
};

// Field name and member of each asset, in declared order.
constexpr auto ConfigAssetList() {
    using R = ConfigAssetRefs;
    return std::make_tuple(std::pair{"Leagues", &R::Leagues}, std::pair{"LvlUpConfig", &R::LvlUpConfig},
                           std::pair{"DailyDeals", &R::DailyDeals}, std::pair{"AllSales", &R::AllSales},
                           std::pair{"AllGuns", &R::AllGuns}, std::pair{"AllProjectiles", &R::AllProjectiles},
                           std::pair{"AllEffects", &R::AllEffects}, std::pair{"AllSkills", &R::AllSkills},
                           std::pair{"QMConfig", &R::QMConfig}, std::pair{"Arcade", &R::Arcade},
                           std::pair{"BossDuel", &R::BossDuel}, std::pair{"LootBoxes", &R::LootBoxes},
                           std::pair{"ShopSettings", &R::ShopSettings},
                           std::pair{"EvolutionConfig", &R::EvolutionConfig},
                           std::pair{"EvoUpgradeConfig", &R::EvoUpgradeConfig});
}

// configs/Configs.json: asset names (file stems under configs/; empty = not set) and plain values.
struct FConfigsData {
    std::vector<Lumo::Item> InitialInventory;
    std::string Leagues;
    std::string LvlUpConfig;
    std::string DailyDeals;
    std::string AllSales;
    std::string AllGuns;
    std::string AllProjectiles;
    std::string AllEffects;
    std::string AllSkills;
    std::string QMConfig;
    std::string Arcade;
    std::string BossDuel;
    int MaxUpgradeForADSoft = 1500;
    std::string LootBoxes;
    std::string ShopSettings;
    int RateUsCanBeShownBattles = 4;
    // "#RRGGBB" or "#RRGGBBAA" in the file, indexed by rarity.
    std::vector<engine::Color> RarityColors;
    std::vector<engine::Color> RarityTextColors;
    // Indexed by ECombatMode.
    std::vector<int> GameModesBattlesReq;
    std::string EvolutionConfig;
    std::string EvoUpgradeConfig;

    // The asset name the file gives the registry field Field; empty when unset or unknown.
    std::string AssetName(std::string_view Field) const;
};

constexpr auto JsonFieldsOf(const FConfigsData*) {
    using namespace Lumo::JsonFields;
    using D = FConfigsData;
    return Record(
        "Configs", Field<List>("InitialInventory", &D::InitialInventory), Field("Leagues", &D::Leagues),
        Field("LvlUpConfig", &D::LvlUpConfig), Field("DailyDeals", &D::DailyDeals),
        Field("AllSales", &D::AllSales), Field("AllGuns", &D::AllGuns),
        Field("AllProjectiles", &D::AllProjectiles), Field("AllEffects", &D::AllEffects),
        Field("AllSkills", &D::AllSkills), Field("QMConfig", &D::QMConfig), Field("Arcade", &D::Arcade),
        Field("BossDuel", &D::BossDuel), Field("MaxUpgradeForADSoft", &D::MaxUpgradeForADSoft).Min(0),
        Field("LootBoxes", &D::LootBoxes), Field("ShopSettings", &D::ShopSettings),
        Field("RateUsCanBeShownBattles", &D::RateUsCanBeShownBattles).Min(0),
        Field<ConfigJson::Colors>("RarityColors", &D::RarityColors),
        Field<ConfigJson::Colors>("RarityTextColors", &D::RarityTextColors),
        Field<List>("GameModesBattlesReq", &D::GameModesBattlesReq),
        Field("EvolutionConfig", &D::EvolutionConfig), Field("EvoUpgradeConfig", &D::EvoUpgradeConfig));
}

class Configs : public Lumo::AManager<Configs>, public ConfigAssetRefs {
public:
    static constexpr const char* TemplateAddress = "Assets/Orb/Configs/Configs.prefab";
    static constexpr const char* DataAssetName = "Configs";

    std::vector<Lumo::Item> InitialInventory;
    int MaxUpgradeForADSoft = 1500;
    int RateUsCanBeShownBattles = 4;
    std::vector<engine::Color> RarityColors;
    std::vector<engine::Color> RarityTextColors;
    std::vector<int> GameModesBattlesReq;

    // Sets every field from the file's record, resolving asset names through ConfigAssets.
    void Apply(const FConfigsData& Data);

    // Creates the registry from its template; logs "Config object is already exist!" when one exists
    // and "Unable to load Confgis!" when the template cannot be loaded.
    static engine::Routine Load();

    // QUICK_MATCH: the quick match's pick; ARCADE: the current stage's; BOSS_DUEL: the duel's; else none.
    // An override set for the mode (the balance lab's --settings) answers instead.
    static std::shared_ptr<CombatSettingsSO> COMBAT_SETTINGS(ECombatMode Mode);
    // Every battle of the mode in this engine uses Settings until cleared (nullptr); tools only.
    static void OverrideCombatSettings(ECombatMode Mode, std::shared_ptr<CombatSettingsSO> Settings);
    static std::shared_ptr<ArcadeConfigSO> GetArcadeConfig();
    // The stage the user's arcade progress points at (the campaign's start without a user); nullptr
    // without an arcade config or when the progress points past its stages.
    static const ArcadeCombat* GetCurrentArcadeCombat();
    static std::shared_ptr<QuickMatchConfigSO> GetQuickMatchConfig();
    static std::shared_ptr<BossDuelConfigSO> GetBossDuelConfig();
    static std::shared_ptr<LeaguesConfigSO> LeaguesConfig();
    static std::shared_ptr<EVO::EvoFormsSO> GetEvolutionConfig();
    static std::shared_ptr<EVO::EvoFormUpgradeConfigSO> GetEvoUpgradeConfig();
    static std::shared_ptr<LootBoxConfigSO> GetLootBoxConfig();
    static std::shared_ptr<LevelUpConfigSO> GetLevelUpConfig();
    // Lists: empty when there is none.
    static std::vector<Lumo::Item> NewInventoryContent();
    static std::vector<ShopItemData> GetShopData();
    static std::shared_ptr<GachaConfigSO> GetDailyDealData();
    static std::vector<Lumo::FSaleData> GetSales();

    static int GetMaxUpgradeForADSoft();     // 1500
    static int GetRateUsCanBeShownBattles(); // 4

    // The configured box; nullptr when unknown.
    static const Lumo::FLootBox* GetBox(const std::string& UID);
    // A copy of the box in READY_TO_OPEN; none when unknown.
    static std::optional<Lumo::FLootBox> GetBoxToOpen(const std::string& BoxUID);

    // The skills config's random level-up offer; empty without one.
    static std::vector<FSkill> GetSkillsForSelection(int Amount, int Level,
                                                     const std::map<std::string, int>& OwnedSkills,
                                                     const std::vector<std::string>& Except,
                                                     int OwnedActiveSkillsAmount);
    // B -> BColors, C -> CColors, D -> DColors, others -> AColors; empty without a skills config.
    static std::vector<engine::Color> GetSkillsColorsByType(FSkill::EType Type);
    static const FSkill* GetSkill(const std::string& UID);
    static const FProjectile* GetProjectile(const std::string& UID);
    static const FEffect* GetEffect(const std::string& UID);
    // The gun; FGun::NoWeapon() without a registry or guns config; none for an unknown UID.
    static std::optional<FGun> GetGunData(const std::string& UID);

    // The first shop item with this SKU; nullptr for an empty SKU or no match.
    static const ShopItemData* GetShopItemDataBySKU(const std::string& SKU);
    static float GetSecInGemCoeff(); // 1

    // The colour at Idx, transparent black outside the list; opaque white without a registry.
    static engine::Color GetColorByRarity(int Idx);
    static engine::Color GetTextColorByRarity(int Idx);

    // Total battles that unlock a mode; 0 outside the list or without a registry.
    static int GetGameModeBattlesReq(int Mode);
    static int GetBossFightBattlesReq();

    static const Lumo::FSaleData* GetSaleData(const std::string& UID);
    static int GetSimultaneousSales();   // 1
    static int GetSalesPopupsCooldown(); // 360
    static int GetSalesBattlesReq();     // 3

    // bApply true with the scale at CurrentLevel and the level-up skills; false, 1 and none without.
    static bool GetLevelUpConfigData(int CurrentLevel, bool& bApply, float& NewScale,
                                     std::vector<std::string>& LevelUpSkills);
    static float GetCamFOVMFDependsOnPlayerPawnScale(float PawnScale); // 1

protected:
    // Reads configs/Configs.json; a missing or malformed file leaves every asset unset.
    void Init() override;
};

// Registers the registry's template under Configs::TemplateAddress.
void RegisterConfigTemplates(engine::AssetLoader& Loader);

} // namespace Orb
