/*
 * Fills a scene's registry from the record in Configs.json and answers static questions about it.
 * Load waits for the template and instantiates it, which creates the Configs component; Init then
 * reads the record and Apply turns its asset names into shared pointers through the ConfigAssets
 * cache. The accessors fetch the live registry at the time of the call and return a fixed fallback
 * when it, or the asset they need, is absent. Combat settings overrides are the one piece of state
 * kept outside the registry, so they outlast a scene change.
 */
#include "core/Configs.h"

#include "combat/modes/ArcadeProgress.h"
#include "core/ConfigAssets.h"
#include "core/ConfigJson.h"
#include "core/ExtensionMethods.h"
#include "core/JsonFields.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "items/User.h"

namespace Orb {

namespace {

// The live registry, or nullptr.
Configs* Registry() {
    return Configs::Exist() ? Configs::I() : nullptr;
}

// The user's place in the arcade; the start of the campaign without a game instance or user.
ArcadeProgress CurrentArcadeProgress() {
    // Both the user and the progress record may be absent. The record is returned by value, so a
    // caller's copy does not follow later progress.
    if (const User* U = OrbGameInstance::GetUser(); U && U->ArcadeProgressData) {
        return *U->ArcadeProgressData;
    }
    return ArcadeProgress{};
}

} // namespace

// --- Configs.json ---------------------------------------------------------------------------------

std::string FConfigsData::AssetName(std::string_view Field) const {
    // Walks the compile-time field list of the record and copies out the string whose JSON name
    // equals Field. With "Arcade": "MainArcade" in the file, AssetName("Arcade") gives
    // "MainArcade", while AssetName("MaxUpgradeForADSoft") gives an empty text because that field
    // is an int.
    std::string Name;
    constexpr auto Decl = Lumo::JsonFields::FieldsOf<FConfigsData>();
    std::apply(
        [&](const auto&... F) {
            auto Match = [&](const auto& One) {
                // The test must be made at compile time: the assignment below would not compile
                // for the list fields. The reference is stripped first because One is a reference,
                // and a reference type has no nested ValueType.
                if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(One)>::ValueType,
                                             std::string>) {
                    if (Field == One.Name) {
                        Name = this->*One.Member;
                    }
                }
            };
            (Match(F), ...);
        },
        Decl.Fields);
    return Name;
}

// --- The registry ---------------------------------------------------------------------------------

void Configs::Init() {
    const auto Data = ConfigAssets::Get<FConfigsData>(DataAssetName);
    // A failed read falls back to a default record: its empty names set every asset to nullptr,
    // and its numbers are 1500 and 4.
    Apply(Data ? *Data : FConfigsData{});
}

void Configs::Apply(const FConfigsData& D) {
    InitialInventory = D.InitialInventory;
    std::apply(
        [&](const auto&... Asset) {
            // Runs once per entry of ConfigAssetList, each with its own asset type. The entry's
            // text is looked up in the record, so a name spelt differently there silently resolves
            // to an unset asset.
            auto Resolve = [&](const auto& One) {
                using Ptr = std::remove_cvref_t<decltype(this->*One.second)>;
                const std::string Name = D.AssetName(One.first);
                // An empty name must not reach Get, which would refuse it as invalid and log an
                // error for a field that is merely unset. Assigning nullptr also clears an asset
                // left by an earlier Apply.
                this->*One.second =
                    Name.empty() ? nullptr : ConfigAssets::Get<typename Ptr::element_type>(Name);
            };
            (Resolve(Asset), ...);
        },
        ConfigAssetList());
    MaxUpgradeForADSoft = D.MaxUpgradeForADSoft;
    RateUsCanBeShownBattles = D.RateUsCanBeShownBattles;
    RarityColors = D.RarityColors;
    RarityTextColors = D.RarityTextColors;
    GameModesBattlesReq = D.GameModesBattlesReq;
}

engine::Routine Configs::Load() {
    if (Exist()) {
        engine::Log::Error("Config object is already exist!", I()->gameObject().Name());
        co_return;
    }
    engine::AssetLoader* Loader = engine::Engine::Current().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        engine::Log::Error("Unable to load Confgis!");
        co_return;
    }
    auto Handle = Loader->LoadAsync<engine::ObjectTemplate>(TemplateAddress);
    // Yields once per frame until the load ends, so the engine keeps running and other code may
    // change the scene meanwhile.
    while (!Handle.IsDone()) {
        co_await engine::NextFrame();
    }
    engine::Engine& Eng = engine::Engine::Current();
    // Success alone is not enough, since the result is dereferenced below; a null result is logged
    // as a failure too.
    if (Handle.Succeeded() && Handle.Result()) {
        // Another registry may have appeared while loading (a scene's own); a second would only
        // destroy itself.
        if (!Exist()) {
            Handle.Result()->Instantiate(Eng);
        }
    } else {
        engine::Log::Error("Unable to load Confgis!");
    }
    // The loader is looked up again because frames may have passed since the first lookup. The
    // handle is released after success and failure alike.
    if (engine::AssetLoader* Now = Eng.GetSystem<engine::AssetLoader>()) {
        Now->Release(Handle);
    }
}

void RegisterConfigTemplates(engine::AssetLoader& Loader) {
    // Load requests this same address, so registration has to come before it. The template is
    // built in code: one object under the given parent, carrying a Configs component.
    Loader.RegisterTemplate(Configs::TemplateAddress, [](engine::Engine&, engine::GameObject* Parent) {
        engine::GameObject* Go = engine::GameObject::Create("Configs", Parent);
        Go->AddComponent<Configs>();
        return Go;
    });
}

// --- Accessors ------------------------------------------------------------------------------------

namespace {
// Kept by the engine, not the registry: the registry dies with every scene.
struct CombatSettingsOverrides {
    // Holds no null settings: clearing a mode erases its entry. COMBAT_SETTINGS relies on this, as
    // it returns a found entry without testing it.
    std::map<ECombatMode, std::shared_ptr<CombatSettingsSO>> ByMode;
};
} // namespace

void Configs::OverrideCombatSettings(ECombatMode Mode, std::shared_ptr<CombatSettingsSO> Settings) {
    auto& Overrides = engine::PerEngine<CombatSettingsOverrides>().ByMode;
    if (Settings) {
        Overrides[Mode] = std::move(Settings);
    } else {
        Overrides.erase(Mode);
    }
}

// Overrides are consulted before the registry, so an overridden mode gets its settings even in a
// scene without one.
std::shared_ptr<CombatSettingsSO> Configs::COMBAT_SETTINGS(ECombatMode Mode) {
    const auto& Overrides = engine::PerEngine<CombatSettingsOverrides>().ByMode;
    if (auto It = Overrides.find(Mode); It != Overrides.end()) {
        return It->second;
    }
    Configs* R = Registry();
    if (!R) {
        return nullptr;
    }
    switch (Mode) {
    case ECombatMode::QUICK_MATCH:
        if (R->QMConfig) {
            // The chosen settings live as long as the quick match config that holds them.
            if (QuickMatchCombatSettingsSO* Settings = R->QMConfig->GetSettings()) {
                // This constructor shares ownership of QMConfig while pointing at Settings, so a
                // caller holding the result keeps the whole config alive and Settings is never
                // deleted on its own.
                return std::shared_ptr<CombatSettingsSO>(R->QMConfig, Settings);
            }
        }
        return nullptr;
    case ECombatMode::ARCADE: {
        const ArcadeCombat* Combat = GetCurrentArcadeCombat();
        // Null when the progress points at no stage, and also when the stage's own settings
        // reference is empty.
        return Combat ? Combat->CombatSettingsSO.Asset : nullptr;
    }
    case ECombatMode::BOSS_DUEL:
        return R->BossDuel ? R->BossDuel->CombatSettings.Asset : nullptr;
    default:
        return nullptr;
    }
}

// Like the other accessors returning a shared pointer, this hands out a share of ownership, so the
// asset stays valid for the caller after the registry is gone.
std::shared_ptr<ArcadeConfigSO> Configs::GetArcadeConfig() {
    Configs* R = Registry();
    return R ? R->Arcade : nullptr;
}

const ArcadeCombat* Configs::GetCurrentArcadeCombat() {
    Configs* R = Registry();
    if (!R || !R->Arcade) {
        return nullptr;
    }
    const ArcadeProgress P = CurrentArcadeProgress();
    return R->Arcade->GetCurrentCombat(P.DifficultyIndex, P.ChapterIndex, P.CombatIndex);
}

std::shared_ptr<QuickMatchConfigSO> Configs::GetQuickMatchConfig() {
    Configs* R = Registry();
    return R ? R->QMConfig : nullptr;
}

std::shared_ptr<BossDuelConfigSO> Configs::GetBossDuelConfig() {
    Configs* R = Registry();
    return R ? R->BossDuel : nullptr;
}

std::shared_ptr<EVO::EvoFormsSO> Configs::GetEvolutionConfig() {
    Configs* R = Registry();
    return R ? R->EvolutionConfig : nullptr;
}

std::shared_ptr<EVO::EvoFormUpgradeConfigSO> Configs::GetEvoUpgradeConfig() {
    Configs* R = Registry();
    return R ? R->EvoUpgradeConfig : nullptr;
}

std::shared_ptr<LootBoxConfigSO> Configs::GetLootBoxConfig() {
    Configs* R = Registry();
    return R ? R->LootBoxes : nullptr;
}

std::shared_ptr<GachaConfigSO> Configs::GetDailyDealData() {
    Configs* R = Registry();
    return R ? R->DailyDeals : nullptr;
}

// Copies the whole list, unlike GetSaleData, which returns a pointer into the shared asset.
std::vector<Lumo::FSaleData> Configs::GetSales() {
    Configs* R = Registry();
    return R && R->AllSales ? R->AllSales->AllSales : std::vector<Lumo::FSaleData>{};
}

const Lumo::FLootBox* Configs::GetBox(const std::string& UID) {
    Configs* R = Registry();
    return R && R->LootBoxes ? R->LootBoxes->GetBox(UID) : nullptr;
}

std::optional<Lumo::FLootBox> Configs::GetBoxToOpen(const std::string& BoxUID) {
    Configs* R = Registry();
    return R && R->LootBoxes ? R->LootBoxes->GetBoxToOpen(BoxUID) : std::nullopt;
}

const Lumo::FSaleData* Configs::GetSaleData(const std::string& UID) {
    Configs* R = Registry();
    return R && R->AllSales ? R->AllSales->GetSaleData(UID) : nullptr;
}

int Configs::GetSimultaneousSales() {
    Configs* R = Registry();
    // The fallback stands in only for a missing sales config; a value of 0 in a loaded one is
    // returned as it is.
    return R && R->AllSales ? R->AllSales->SimultaneousSales : 1;
}

int Configs::GetSalesPopupsCooldown() {
    Configs* R = Registry();
    return R && R->AllSales ? R->AllSales->ShowCooldownMinutes : 360;
}

int Configs::GetSalesBattlesReq() {
    Configs* R = Registry();
    return R && R->AllSales ? R->AllSales->TotalBattlesAmount : 3;
}

std::shared_ptr<LeaguesConfigSO> Configs::LeaguesConfig() {
    Configs* R = Registry();
    return R ? R->Leagues : nullptr;
}

std::shared_ptr<LevelUpConfigSO> Configs::GetLevelUpConfig() {
    Configs* R = Registry();
    return R ? R->LvlUpConfig : nullptr;
}

std::vector<Lumo::Item> Configs::NewInventoryContent() {
    Configs* R = Registry();
    return R ? R->InitialInventory : std::vector<Lumo::Item>{};
}

std::vector<ShopItemData> Configs::GetShopData() {
    Configs* R = Registry();
    return R && R->ShopSettings ? R->ShopSettings->ShopItems : std::vector<ShopItemData>{};
}

int Configs::GetMaxUpgradeForADSoft() {
    Configs* R = Registry();
    // Repeats the default of FConfigsData and of the member, so a missing registry and an
    // unreadable file give the same answer; change all three together.
    return R ? R->MaxUpgradeForADSoft : 1500;
}

int Configs::GetRateUsCanBeShownBattles() {
    Configs* R = Registry();
    return R ? R->RateUsCanBeShownBattles : 4;
}

std::vector<FSkill> Configs::GetSkillsForSelection(int Amount, int Level,
                                                   const std::map<std::string, int>& OwnedSkills,
                                                   const std::vector<std::string>& Except,
                                                   int OwnedActiveSkillsAmount) {
    Configs* R = Registry();
    if (!R || !R->AllSkills) {
        return {};
    }
    return R->AllSkills->GetRandom(Amount, Level, OwnedSkills, Except, OwnedActiveSkillsAmount);
}

std::vector<engine::Color> Configs::GetSkillsColorsByType(FSkill::EType Type) {
    Configs* R = Registry();
    if (!R || !R->AllSkills) {
        return {};
    }
    return R->AllSkills->GetColors(Type);
}

const FSkill* Configs::GetSkill(const std::string& UID) {
    Configs* R = Registry();
    return R && R->AllSkills ? R->AllSkills->Get(UID) : nullptr;
}

const FProjectile* Configs::GetProjectile(const std::string& UID) {
    Configs* R = Registry();
    return R && R->AllProjectiles ? R->AllProjectiles->GetProjectile(UID) : nullptr;
}

const FEffect* Configs::GetEffect(const std::string& UID) {
    Configs* R = Registry();
    return R && R->AllEffects ? R->AllEffects->Get(UID) : nullptr;
}

// Callers must tell two failures apart: without a guns config they get a usable NoWeapon value,
// but an unknown UID in a loaded config gives an empty optional. A found gun is copied, so it may
// be kept.
std::optional<FGun> Configs::GetGunData(const std::string& UID) {
    Configs* R = Registry();
    if (!R || !R->AllGuns) {
        return FGun::NoWeapon();
    }
    const FGun* Gun = R->AllGuns->GetGun(UID);
    return Gun ? std::optional<FGun>(*Gun) : std::nullopt;
}

const ShopItemData* Configs::GetShopItemDataBySKU(const std::string& SKU) {
    Configs* R = Registry();
    // An empty SKU is refused first because it would otherwise match an item whose SKU was left
    // empty.
    if (!R || !R->ShopSettings || SKU.empty()) {
        return nullptr;
    }
    // Iterates by reference, so the returned address is that of the element in the shared list,
    // not of a loop copy.
    for (const ShopItemData& Item : R->ShopSettings->ShopItems) {
        if (Item.SKU == SKU) {
            return &Item;
        }
    }
    return nullptr;
}

float Configs::GetSecInGemCoeff() {
    Configs* R = Registry();
    return R && R->ShopSettings ? R->ShopSettings->SecondsInGem : 1.f;
}

engine::Color Configs::GetColorByRarity(int Idx) {
    Configs* R = Registry();
    // White answers only for a missing registry. One whose file failed to load exists with an
    // empty list, so each index then gives the out-of-range colour.
    return R ? Lumo::ExtensionMethods::GetSafe(R->RarityColors, Idx) : engine::Color::White();
}

engine::Color Configs::GetTextColorByRarity(int Idx) {
    Configs* R = Registry();
    return R ? Lumo::ExtensionMethods::GetSafe(R->RarityTextColors, Idx) : engine::Color::White();
}

int Configs::GetGameModeBattlesReq(int Mode) {
    Configs* R = Registry();
    // With a list of [0, 5], mode 1 needs 5 battles and mode 2, past the end, needs 0.
    return R ? Lumo::ExtensionMethods::GetSafe(R->GameModesBattlesReq, Mode) : 0;
}

int Configs::GetBossFightBattlesReq() {
    // The enum's numeric value is the list index, so reordering ECombatMode would shift what the
    // file's entries mean.
    return GetGameModeBattlesReq(static_cast<int>(ECombatMode::BOSS_DUEL));
}

bool Configs::GetLevelUpConfigData(int CurrentLevel, bool& bApply, float& NewScale,
                                   std::vector<std::string>& LevelUpSkills) {
    Configs* R = Registry();
    if (!R || !R->LvlUpConfig) {
        // All three outputs are written on this path too, so nothing from an earlier call survives
        // in the caller's variables.
        bApply = false;
        NewScale = 1;
        LevelUpSkills.clear();
        return false;
    }
    bApply = true;
    NewScale = R->LvlUpConfig->GetScale(CurrentLevel);
    // Replaces the caller's list rather than adding to it.
    LevelUpSkills = R->LvlUpConfig->LvlUpSkills;
    return true;
}

float Configs::GetCamFOVMFDependsOnPlayerPawnScale(float PawnScale) {
    Configs* R = Registry();
    return R && R->LvlUpConfig ? R->LvlUpConfig->GetCamFOVMF(PawnScale) : 1.f;
}

} // namespace Orb
