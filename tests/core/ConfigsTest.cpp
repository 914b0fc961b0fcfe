/*
 * Tests the Configs registry, a component that reads configs/Configs.json and the assets it names
 * as soon as it is added to a game object, and then answers through static calls. The cases follow
 * the states callers can meet: no registry, a filled one, a malformed file, and missing assets.
 * Others create it through the Load routine, which needs an asset loader with the registered
 * template and a few engine frames. The final tests check the real content and that the list of
 * assets agrees with the record read from the file.
 */
#include "core/Configs.h"

#include "ConfigTestDir.h"
#include "core/ConfigAssets.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::LogLevel;
using Orb::Configs;

// StartRoutine is called on a component, so the Load tests need one that does nothing itself.
struct Host : engine::Component {};

class ConfigsTest : public testing::Test {
protected:
    // The registry is reached statically and would otherwise outlive the test. This body runs
    // before the members are destroyed, so the engine still exists when the registry goes.
    ~ConfigsTest() override { Configs::Destroy(true); }

    // Adding the component loads the configs at once, so a test must write its files before
    // calling this.
    Configs* MakeRegistry() { return engine::GameObject::Create("Configs")->AddComponent<Configs>(); }

    OrbTest::ConfigTestDir Dir;
    engine::Engine Eng{OrbTest::EngineConfigFor(Dir.path())};
};

// Without a registry the static calls still answer: lookups give null or nothing, lists are empty,
// and numbers come from built-in defaults such as 1500 or a neutral 1.
TEST_F(ConfigsTest, FallbacksWithoutRegistry) {
    ASSERT_FALSE(Configs::Exist());
    EXPECT_EQ(Configs::COMBAT_SETTINGS(Orb::ECombatMode::QUICK_MATCH), nullptr);
    EXPECT_EQ(Configs::GetArcadeConfig(), nullptr);
    EXPECT_EQ(Configs::LeaguesConfig(), nullptr);
    EXPECT_TRUE(Configs::NewInventoryContent().empty());
    EXPECT_TRUE(Configs::GetShopData().empty());
    EXPECT_EQ(Configs::GetDailyDealData(), nullptr);
    EXPECT_TRUE(Configs::GetSales().empty());
    EXPECT_EQ(Configs::GetMaxUpgradeForADSoft(), 1500);
    EXPECT_EQ(Configs::GetRateUsCanBeShownBattles(), 4);
    EXPECT_EQ(Configs::GetBox("CommonBox"), nullptr);
    EXPECT_FALSE(Configs::GetBoxToOpen("CommonBox").has_value());
    EXPECT_TRUE(Configs::GetSkillsForSelection(3, 1, {}, {}, 0).empty());
    EXPECT_TRUE(Configs::GetSkillsColorsByType(Orb::FSkill::EType::B).empty());
    EXPECT_EQ(Configs::GetSkill("HEAL"), nullptr);
    EXPECT_EQ(Configs::GetProjectile("BULLET"), nullptr);
    EXPECT_EQ(Configs::GetEffect("SLOW"), nullptr);
    EXPECT_EQ(Configs::GetShopItemDataBySKU("sku"), nullptr);
    EXPECT_EQ(Configs::GetSecInGemCoeff(), 1.f);
    EXPECT_EQ(Configs::GetColorByRarity(2), Color::White());
    EXPECT_EQ(Configs::GetTextColorByRarity(-1), Color::White());
    EXPECT_EQ(Configs::GetGameModeBattlesReq(1), 0);
    EXPECT_EQ(Configs::GetBossFightBattlesReq(), 0);
    EXPECT_EQ(Configs::GetSaleData("S"), nullptr);
    EXPECT_EQ(Configs::GetSimultaneousSales(), 1);
    EXPECT_EQ(Configs::GetSalesPopupsCooldown(), 360);
    EXPECT_EQ(Configs::GetSalesBattlesReq(), 3);
    EXPECT_EQ(Configs::GetCamFOVMFDependsOnPlayerPawnScale(1.7f), 1.f);

    // The outputs start with wrong values on purpose: a false return must still overwrite all
    // three, or callers would carry on with stale skills.
    bool bApply = true;
    float Scale = 0;
    std::vector<std::string> Skills{"stale"};
    EXPECT_FALSE(Configs::GetLevelUpConfigData(5, bApply, Scale, Skills));
    EXPECT_FALSE(bApply);
    EXPECT_EQ(Scale, 1.f);
    EXPECT_TRUE(Skills.empty());

    // Combat code always gets a gun.
    const auto Gun = Configs::GetGunData("MELEE_GUN");
    ASSERT_TRUE(Gun.has_value());
    // MELEE_GUN was asked for, but with no gun list the answer is a placeholder with its own ID,
    // so callers cannot assume that the ID matches the request.
    EXPECT_EQ(Gun->ID, "NONE");
    EXPECT_EQ(Gun->FireCooldown, 5.f);
    ASSERT_EQ(Gun->Shots.size(), 1u);
    EXPECT_EQ(Gun->Shots[0].BulletUID, "NoWeapon");
}

TEST_F(ConfigsTest, RegistryReadsItsFileAndAnswers) {
    Dir.Write("Configs", R"({
        "InitialInventory": [{"Type": "Resource", "UID": "SOFT", "Amount": 250}, null],
        "LvlUpConfig": "LevelUpConfig", "ShopSettings": "Shop",
        "MaxUpgradeForADSoft": 900, "RateUsCanBeShownBattles": 2,
        "RarityColors": ["#FF0000", "#00FF0080"], "RarityTextColors": ["#FFFFFF"],
        "GameModesBattlesReq": [0, 3, 5]
    })");
    // Each curve's tangents equal the slope between its two keys, which makes it a straight line
    // with easy values. The level curve climbs from 1 to 2 over levels 1 to 3, a slope of 0.5, so
    // level 2 gives 1.5. The camera curve has slope 0.35, so a scale of 1.5 gives 1 + 0.5 * 0.35 =
    // 1.175.
    Dir.Write("LevelUpConfig", R"({
        "LevelScaleCurve": {"Keys": [{"Time": 1, "Value": 1, "OutTangent": 0.5}, {"Time": 3, "Value": 2, "InTangent": 0.5}]},
        "CameraFOVMFLevelScaleCurve": {"Keys": [{"Time": 1, "Value": 1, "OutTangent": 0.35},
                                               {"Time": 2, "Value": 1.35, "InTangent": 0.35}]},
        "LvlUpSkills": ["HEAL"]})");
    Dir.Write("Shop", R"({"ShopItems": [{"UID": "GEMS", "SKU": "gems_s",
        "ItemWithPrice": {"Data": {"Type": "Resource", "UID": "HARD", "Amount": 80}}}], "SecondsInGem": 30})");
    MakeRegistry();
    ASSERT_TRUE(Configs::Exist());

    // The null entry in InitialInventory is skipped.
    EXPECT_EQ(Configs::NewInventoryContent(), std::vector<Lumo::Item>{Lumo::Item("Resource", "SOFT", 250)});
    EXPECT_EQ(Configs::GetMaxUpgradeForADSoft(), 900);
    EXPECT_EQ(Configs::GetRateUsCanBeShownBattles(), 2);

    struct ColorCase {
        int Idx;
        Color Expected;
    };
    // Six digits mean full alpha; the last pair of #00FF0080 is alpha, 0x80 = 128 of 255. An index
    // outside the list gives Clear, unlike the White returned when there is no registry.
    for (const ColorCase C : {ColorCase{0, Color{1, 0, 0, 1}}, ColorCase{1, Color{0, 1, 0, 128 / 255.f}},
                              ColorCase{2, Color::Clear()}, ColorCase{-1, Color::Clear()}}) {
        const Color Got = Configs::GetColorByRarity(C.Idx);
        EXPECT_NEAR(Got.g, C.Expected.g, 1e-6f) << C.Idx;
        EXPECT_NEAR(Got.a, C.Expected.a, 1e-6f) << C.Idx;
        EXPECT_EQ(Got.r, C.Expected.r) << C.Idx;
    }
    EXPECT_EQ(Configs::GetTextColorByRarity(0), Color::White());
    EXPECT_EQ(Configs::GetTextColorByRarity(1), Color::Clear());

    // Modes index straight into GameModesBattlesReq; an index outside it, on either side, means no
    // battles are required.
    for (const auto& [Mode, Expected] : {std::pair{0, 0}, {1, 3}, {2, 5}, {3, 0}, {-1, 0}}) {
        EXPECT_EQ(Configs::GetGameModeBattlesReq(Mode), Expected) << Mode;
    }
    // The boss requirement comes from the same list: 5 is its entry at index 2.
    EXPECT_EQ(Configs::GetBossFightBattlesReq(), 5);

    bool bApply = false;
    float Scale = 0;
    std::vector<std::string> Skills;
    EXPECT_TRUE(Configs::GetLevelUpConfigData(2, bApply, Scale, Skills));
    EXPECT_TRUE(bApply);
    EXPECT_NEAR(Scale, 1.5f, 1e-5f);
    EXPECT_EQ(Skills, std::vector<std::string>{"HEAL"});
    EXPECT_NEAR(Configs::GetCamFOVMFDependsOnPlayerPawnScale(1.5f), 1.175f, 1e-5f);
    // A scale of 9 lies past the last key, so the curve holds its end value.
    EXPECT_NEAR(Configs::GetCamFOVMFDependsOnPlayerPawnScale(9.f), 1.35f, 1e-5f);

    EXPECT_EQ(Configs::GetSecInGemCoeff(), 30.f);
    ASSERT_NE(Configs::GetShopItemDataBySKU("gems_s"), nullptr);
    EXPECT_EQ(Configs::GetShopItemDataBySKU("gems_s")->UID, "GEMS");
    EXPECT_EQ(Configs::GetShopItemDataBySKU(""), nullptr);
    EXPECT_EQ(Configs::GetShopItemDataBySKU("other"), nullptr);

    // Unset assets answer like a missing registry.
    EXPECT_EQ(Configs::GetGunData("ANY")->ID, "NONE");
    EXPECT_EQ(Configs::GetSkill("HEAL"), nullptr);
}

// One bad colour discards the whole file, including the valid #FF0000 before it. The registry
// still exists with default values, so index 0 falls outside an empty list and gives Clear, while
// the upgrade limit is back at 1500.
TEST_F(ConfigsTest, MalformedFileLogsAndFallsBack) {
    Dir.Write("Configs", R"({"RarityColors": ["#FF0000", "red"]})");
    engine::LogCapture Log;
    MakeRegistry();
    ASSERT_TRUE(Configs::Exist());
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "configs/Configs.json"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "'red' is not a #RRGGBB colour"));
    EXPECT_EQ(Configs::GetColorByRarity(0), Color::Clear());
    EXPECT_EQ(Configs::GetMaxUpgradeForADSoft(), 1500);
    EXPECT_TRUE(Configs::NewInventoryContent().empty());
}

// The registry survives assets that cannot be loaded: each is logged, and the calls that depend on
// them give the same neutral 1 as with no registry.
TEST_F(ConfigsTest, MissingAssetIsLoggedAndFallsBack) {
    Dir.Write("Configs", R"({"LvlUpConfig": "NoSuchFile", "ShopSettings": "../Escape"})");
    engine::LogCapture Log;
    MakeRegistry();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "configs/NoSuchFile.json: file not found"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "not a valid asset name"));
    EXPECT_EQ(Configs::GetCamFOVMFDependsOnPlayerPawnScale(2.f), 1.f);
    EXPECT_EQ(Configs::GetSecInGemCoeff(), 1.f);
}

TEST_F(ConfigsTest, LoadInstantiatesTheTemplateOnce) {
    Dir.Write("Configs", R"({"RateUsCanBeShownBattles": 7})");
    auto& Loader = Eng.AddSystem<engine::AssetLoader>();
    Orb::RegisterConfigTemplates(Loader);
    Host* H = engine::GameObject::Create("Host")->AddComponent<Host>();

    // Capturing starts before the first Load, so the final count of one error also shows that the
    // first Load logged none.
    engine::LogCapture Log;
    H->StartRoutine(Configs::Load());
    // Starting the routine is not enough: the registry appears after the engine has run some
    // frames, so callers must wait before using it.
    EXPECT_FALSE(Configs::Exist());
    Eng.Run(3);
    ASSERT_TRUE(Configs::Exist());
    EXPECT_EQ(Configs::GetRateUsCanBeShownBattles(), 7);
    // The template is needed just to make the instance; Load must give its reference back, or the
    // count would stay above zero.
    EXPECT_EQ(Loader.RefCount(Configs::TemplateAddress), 0);

    // A second Load with a registry in place reports an error and stops there.
    H->StartRoutine(Configs::Load());
    Eng.Run(2);
    EXPECT_EQ(Log.Count(LogLevel::Error, "Config object is already exist!"), 1u);
    EXPECT_EQ(Log.CountAt(LogLevel::Error), 1u);
}

// The loader exists but no template was registered, so the routine must end with an error and no
// registry instead of failing the frame.
TEST_F(ConfigsTest, LoadWithoutTemplateLogs) {
    Eng.AddSystem<engine::AssetLoader>();
    Host* H = engine::GameObject::Create("Host")->AddComponent<Host>();
    engine::LogCapture Log;
    H->StartRoutine(Configs::Load());
    Eng.Run(3);
    EXPECT_FALSE(Configs::Exist());
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to load Confgis!"));
}

} // namespace

namespace {

TEST(ConfigsShippedTest, EveryModeHasSettingsAndEveryAssetIsSet) {
    // There is no ConfigTestDir here to clear the cache, so the test does it at both ends;
    // otherwise assets cached by another test could answer.
    Orb::ConfigAssets::Reset();
    engine::Engine Eng(OrbTest::EngineConfigFor({}));
    engine::LogCapture Log;
    Configs* R = engine::GameObject::Create("Configs")->AddComponent<Configs>();
    // A named file that is missing or malformed logs an error while the registry loads, so zero
    // errors covers the content as a whole.
    EXPECT_EQ(Log.CountAt(LogLevel::Error), 0u);
    EXPECT_TRUE(R->Leagues && R->LvlUpConfig && R->DailyDeals && R->AllSales && R->AllGuns &&
                R->AllProjectiles && R->AllEffects && R->AllSkills && R->QMConfig && R->Arcade &&
                R->BossDuel && R->LootBoxes && R->ShopSettings && R->EvolutionConfig && R->EvoUpgradeConfig);

    const auto Quick = Configs::COMBAT_SETTINGS(Orb::ECombatMode::QUICK_MATCH);
    ASSERT_NE(Quick, nullptr);
    // COMBAT_SETTINGS returns the common base, so the cast checks that the mode got its own kind
    // of settings.
    EXPECT_NE(dynamic_cast<Orb::QuickMatchCombatSettingsSO*>(Quick.get()), nullptr);
    const auto Arcade = Configs::COMBAT_SETTINGS(Orb::ECombatMode::ARCADE);
    ASSERT_NE(Arcade, nullptr);
    EXPECT_EQ(Arcade, R->Arcade->GetCurrentCombat(0, 0, 0)->CombatSettingsSO.Asset);
    EXPECT_EQ(Configs::COMBAT_SETTINGS(Orb::ECombatMode::BOSS_DUEL), R->BossDuel->CombatSettings.Asset);
    // This mode has no settings even with a full registry, so callers have to handle null.
    EXPECT_EQ(Configs::COMBAT_SETTINGS(Orb::ECombatMode::TBA), nullptr);
    EXPECT_FALSE(Quick->GetSceneName().empty());

    // A fresh player's inventory.
    const auto Inventory = Configs::NewInventoryContent();
    EXPECT_NE(std::find(Inventory.begin(), Inventory.end(), Lumo::Item("EvoForm", "WOLF_1", 0, 1)),
              Inventory.end());
    EXPECT_EQ(Configs::GetGunData("MELEE_GUN")->ID, "MELEE_GUN");
    // Once a gun list is loaded, an unknown ID gives nothing; the placeholder gun is for when
    // there is no list at all.
    EXPECT_FALSE(Configs::GetGunData("NO_SUCH_GUN").has_value());
    ASSERT_TRUE(Configs::GetBoxToOpen("CommonBox").has_value());
    EXPECT_EQ(Configs::GetBoxToOpen("CommonBox")->State, Lumo::FLootBox::EState::READY_TO_OPEN);

    bool bApply = false;
    float Scale1 = 0, Scale15 = 0;
    std::vector<std::string> Skills;
    // The scale returned for a level, not the level itself, is what the camera curve takes: level
    // 15 gives scale 2, which gives 1.35.
    Configs::GetLevelUpConfigData(1, bApply, Scale1, Skills);
    Configs::GetLevelUpConfigData(15, bApply, Scale15, Skills);
    EXPECT_NEAR(Scale1, 1.f, 1e-5f);
    EXPECT_NEAR(Scale15, 2.f, 1e-5f);
    EXPECT_NEAR(Configs::GetCamFOVMFDependsOnPlayerPawnScale(Scale15), 1.35f, 1e-5f);
    // There is no fixture to clean up, so the registry is destroyed here while Eng is still alive.
    Configs::Destroy(true);
    Orb::ConfigAssets::Reset();
}

} // namespace

namespace {

// The registry's asset list and the file's record name the same assets, in the same order: a field
// added to one and not the other would be an asset that is never loaded or never checked.
TEST(ConfigAssetListTest, EveryAssetIsAFieldOfConfigsJsonInOrder) {
    const std::vector<std::string_view> FileFields = Lumo::JsonFields::FieldNames<Orb::FConfigsData>();
    std::vector<std::string_view> Assets;
    // ConfigAssetList is a tuple of pairs; the fold expression visits them from left to right, so
    // Assets keeps the order of the list.
    std::apply([&](const auto&... A) { (Assets.push_back(A.first), ...); }, Orb::ConfigAssetList());
    // Adding an asset means raising this count, and also extending the fifteen pointer checks in
    // the shipped-content test.
    ASSERT_EQ(Assets.size(), 15u);
    // Pos carries over between searches, which is what enforces the order: fields that are not
    // assets may lie in between, but a name placed before the previous match is not found. After a
    // miss Pos stays at the end and the names that follow fail too, so the first message is the
    // one to read.
    auto Pos = FileFields.begin();
    for (const std::string_view Name : Assets) {
        Pos = std::find(Pos, FileFields.end(), Name);
        EXPECT_NE(Pos, FileFields.end()) << Name << " is not a field of Configs.json, or out of order";
    }
    Orb::FConfigsData D;
    D.AllGuns = "Guns2";
    EXPECT_EQ(D.AssetName("AllGuns"), "Guns2");
    // This is a real field of the record but not an asset, so it has no asset name to return.
    EXPECT_EQ(D.AssetName("MaxUpgradeForADSoft"), "");
}

} // namespace
