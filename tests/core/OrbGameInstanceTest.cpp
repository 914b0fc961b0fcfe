// The game instance: its start-up sequence, the static queries with and without an instance, the
// ads-free rules, and the routing of purchases, loot box rewards and battle results.

#include "core/game/OrbGameInstance.h"

#include "core/Configs.h"
#include "core/VibroController.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/ItemTypes.h"
#include "items/User.h"
#include "meta/ATaskMaster.h"
#include "meta/EvoFormsSO.h"
#include "meta/FEvoForm.h"
#include "meta/LootBoxController.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/Locale.h"
#include "services/OrbNotifications.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orb {
namespace {

using test::FakeStore;
using test::WorldFixture;

// The ads-free item uses this one string both as its type and as its UID, so lookups pass it
// twice.
const std::string kAdsFree(Lumo::ItemType::AdsFree);

class OrbGameInstanceTest : public WorldFixture {
protected:
    // Optional pieces of the scene. Both are present by default, so StartInstance({}) gives the
    // complete set and a test switches off just what it wants to do without.
    struct Parts {
        bool user = true;
        bool registry = true;
    };

    // A scene holding an instance with its services (and a registry), after its start-up.
    OrbGameInstance* StartInstance(Parts parts) {
        // The registry is created first and the instance is added last, so its sibling services
        // are already on the object when it arrives. The parts are captured by value because the
        // registered builder is kept by the scene system.
        eng().scenes().Register("InstanceScene", [parts](engine::Engine&) {
            if (parts.registry) {
                engine::GameObject::Create("Configs")->AddComponent<Configs>();
            }
            engine::GameObject* go = engine::GameObject::Create("OrbGameInstance");
            go->AddComponent<Lumo::Locale>();
            go->AddComponent<OrbNotifications>();
            go->AddComponent<Orb::Analytics>();
            go->AddComponent<AdsManager>();
            go->AddComponent<Lumo::LootBoxController>();
            go->AddComponent<Lumo::ATaskMaster>();
            if (parts.user) {
                go->AddComponent<User>();
            }
            go->AddComponent<OrbGameInstance>();
        });
        eng().scenes().LoadScene("InstanceScene");
        world().Step();
        // The step before this loads the scene and creates the instance; StartUp is then called by
        // hand, so a test can look at the state directly after it, before another frame has run.
        OrbGameInstance::I()->StartUp();
        return OrbGameInstance::I();
    }

    // An item missing from the inventory counts as 0. The instance must have a user, as its
    // inventory is read without a check.
    static int AdsFreeAmount() {
        const Lumo::Item* item = OrbGameInstance::I()->Usr->Inv->GetUserItem(kAdsFree, kAdsFree);
        return item ? item->Amount : 0;
    }
};

TEST_F(OrbGameInstanceTest, StaticQueriesFallBackWithoutAnInstance) {
    // Every answer is turned into text so that modes, numbers, flags and names fit one table. The
    // queries are stored as functions and run in the loop, where a failure can be reported under
    // its name.
    struct Case {
        const char* name;
        std::function<std::string()> actual;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"GetSelectedGameMode",
         [] { return std::to_string(static_cast<int>(OrbGameInstance::GetSelectedGameMode())); }, "0"},
        {"GetCurrentSelectedMode",
         [] { return std::to_string(static_cast<int>(OrbGameInstance::GetCurrentSelectedMode())); }, "0"},
        {"GetCombatSubMode",
         [] { return std::to_string(static_cast<int>(OrbGameInstance::GetCombatSubMode())); }, "0"},
        {"GetUserName", [] { return OrbGameInstance::GetUserName(); }, "YOU"},
        {"GetStat", [] { return std::to_string(OrbGameInstance::GetStat(StatUID::TotalBattles)); },
         std::to_string(0.f)},
        {"HasAdsfree", [] { return std::string(OrbGameInstance::HasAdsfree() ? "true" : "false"); }, "false"},
        {"GetCurrentCombatSettings without registry",
         [] { return std::string(OrbGameInstance::GetCurrentCombatSettings() ? "set" : "none"); }, "none"},
        {"GetCurrentEvoForm without registry", [] { return OrbGameInstance::GetCurrentEvoForm().UID(); }, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual(), c.expected) << c.name;
    }
    // Commands without an instance do nothing, and nothing creates one.
    OrbGameInstance::UpdateStats(StatUID::TotalBattles, 3, false);
    OrbGameInstance::Save();
    // The result is delivered with no listener and no instance, and must neither crash nor bring
    // an instance into being.
    OrbGameInstance::OnCombatEndResult(CombatResult{});
    EXPECT_FALSE(OrbGameInstance::Exist());
}

TEST_F(OrbGameInstanceTest, WithARegistryButNoInstanceQuickMatchAndABaseFormAnswer) {
    engine::GameObject::Create("Configs")->AddComponent<Configs>();
    EXPECT_EQ(OrbGameInstance::GetCurrentCombatSettings(),
              Configs::COMBAT_SETTINGS(ECombatMode::QUICK_MATCH));
    // Needed beside the equality above, which would also pass if both sides were null.
    EXPECT_NE(OrbGameInstance::GetCurrentCombatSettings(), nullptr);
    const EVO::FEvoForm form = OrbGameInstance::GetCurrentEvoForm();
    EXPECT_FALSE(form.UID().empty());
    EXPECT_EQ(form.Lvl, 0);
    EXPECT_FALSE(OrbGameInstance::Exist());
}

TEST_F(OrbGameInstanceTest, StartUpReadsTheDeviceSettingsAndSaves) {
    eng().prefs().SetInt("VibrOnOff", 1);
    eng().prefs().SetInt("ModeChosen", 2);
    // The vibration switch is static and may carry a value from elsewhere. Turning it off first
    // means that the enabled state checked below can only come from the stored setting.
    Lumo::VibroController::SetEnabled(false);
    OrbGameInstance* instance = StartInstance({});

    EXPECT_TRUE(instance->IsStartedUp());
    EXPECT_EQ(instance->CMode(), ECombatMode::BOSS_DUEL);
    EXPECT_EQ(OrbGameInstance::GetSelectedGameMode(), ECombatMode::BOSS_DUEL);
    EXPECT_TRUE(Lumo::VibroController::IsEnabled());
    EXPECT_TRUE(instance->Usr->HasBegunPlay());
    EXPECT_TRUE(instance->Analytics->bInitialized);
    // The ads service must share the analytics component of the instance, not hold another one.
    EXPECT_EQ(instance->Ads->Analytics.Get(), instance->Analytics.Get());
    // Notifications wait for localization, ready once its table has loaded on a later frame.
    EXPECT_FALSE(instance->GameNotificationsManager->Initialized);
    world().Step();
    EXPECT_TRUE(instance->GameNotificationsManager->Initialized);
    EXPECT_EQ(Lumo::Locale::GetText("SID_PLAY"), "PLAY");
    EXPECT_TRUE(instance->TMaster->HasFactory());
    EXPECT_TRUE(eng().prefs().HasKey("UserData_cr"));
}

TEST_F(OrbGameInstanceTest, AModeOutsideTheEnumerationFallsBackToQuickMatch) {
    eng().prefs().SetInt("ModeChosen", 9);
    // The capture has to be open before the instance starts, because the warning is logged while
    // the stored mode is read.
    engine::LogCapture log;
    OrbGameInstance* instance = StartInstance({});
    EXPECT_EQ(instance->CMode(), ECombatMode::QUICK_MATCH);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown game mode"));
    EXPECT_EQ(eng().prefs().GetInt("ModeChosen"), 9); // the player's value is left for the mode panel
}

TEST_F(OrbGameInstanceTest, QueriesReadTheUser) {
    OrbGameInstance* instance = StartInstance({});
    EXPECT_EQ(OrbGameInstance::GetUserName(), instance->Usr->Data.Name);
    // With false the value is added, with true it replaces the old one: 3 and then 2 give 5, and
    // the last call sets 1.
    OrbGameInstance::UpdateStats(StatUID::TotalBattles, 3, false);
    OrbGameInstance::UpdateStats(StatUID::TotalBattles, 2, false);
    EXPECT_EQ(OrbGameInstance::GetStat(StatUID::TotalBattles), 5.f);
    OrbGameInstance::UpdateStats(StatUID::TotalBattles, 1, true);
    EXPECT_EQ(OrbGameInstance::GetStat(StatUID::TotalBattles), 1.f);
    EXPECT_EQ(OrbGameInstance::GetCurrentEvoForm().UID(), instance->Usr->GetCurrentActiveUnit());
}

TEST_F(OrbGameInstanceTest, HasAdsfreeByItemOrNewPlayerGrace) {
    const int threshold = Configs::GetRateUsCanBeShownBattles();
    // A threshold of 0 would leave no grace period, and the first two rows would then contradict
    // the rule under test.
    ASSERT_GT(threshold, 0);
    struct Case {
        int battles;
        bool item;
        bool expected;
    };
    const std::vector<Case> cases = {
        {0, false, true}, // a fresh player sees no interstitials
        {threshold - 1, false, true},
        {threshold, false, false}, // the grace ends at the threshold
        {threshold + 10, true, true},
    };
    OrbGameInstance* instance = StartInstance({});
    // The rows share one instance, so their order matters. Battles are overwritten for each row,
    // but an item once added stays in the inventory; the row that needs it therefore comes last.
    for (const Case& c : cases) {
        instance->Usr->UpdateStat(StatUID::TotalBattles, static_cast<float>(c.battles), true);
        if (c.item && AdsFreeAmount() == 0) {
            instance->Usr->Inv->Add(Lumo::Item(kAdsFree, kAdsFree, 1), true);
        }
        EXPECT_EQ(OrbGameInstance::HasAdsfree(), c.expected) << c.battles << " battles, item " << c.item;
    }
}

// The grace of a new player depends on a battle count, which needs a user. Without one the answer
// is false, although a fresh player would get true.
TEST_F(OrbGameInstanceTest, HasAdsfreeIsFalseWithoutAUser) {
    Parts parts;
    parts.user = false;
    StartInstance(parts);
    EXPECT_FALSE(OrbGameInstance::HasAdsfree());
}

TEST_F(OrbGameInstanceTest, AdsFreePurchaseGrantsOneItemAndEveryResultIsRelayed) {
    auto store = FakeStore::Install();
    OrbGameInstance* instance = StartInstance({});
    std::vector<std::pair<bool, std::string>> relayed;
    engine::Connection c = instance->OnPurchaseResultEvent.Add(
        [&](bool ok, const std::string& offer) { relayed.emplace_back(ok, offer); });

    struct Case {
        bool success;
        std::string offer;
        int adsFreeAfter;
    };
    // The rows build on each other: the item granted by the third is still owned in the fourth,
    // where the same offer succeeds again and the amount stays at 1.
    const std::vector<Case> cases = {
        {false, OrbGameInstance::AdsFreeOfferId, 0}, // a failed purchase grants nothing
        {true, "some_other_offer", 0},
        {true, OrbGameInstance::AdsFreeOfferId, 1},
        {true, OrbGameInstance::AdsFreeOfferId, 1}, // owned already: no second item
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The result is handed over directly, without a purchase being requested first, so the
        // handler must judge by the flag and the offer id alone.
        store->Deliver(cases[i].success, cases[i].offer);
        EXPECT_EQ(AdsFreeAmount(), cases[i].adsFreeAfter) << "case " << i;
        // Stops the test before relayed[i] could read past the end, and shows that one result is
        // relayed exactly once, whether it failed, was unknown or was owned already.
        ASSERT_EQ(relayed.size(), i + 1);
        EXPECT_EQ(relayed[i], std::make_pair(cases[i].success, cases[i].offer));
    }
}

TEST_F(OrbGameInstanceTest, SceneChangesSwitchTheLootBoxTick) {
    OrbGameInstance* instance = StartInstance({});
    instance->LoadLobby();
    EXPECT_TRUE(instance->LBController->IsTicking());
    // No step has been taken, so the change of scene is still pending while the tick has already
    // been switched.
    EXPECT_EQ(eng().scenes().PendingScene(), "Lobby");

    instance->LoadCombat();
    EXPECT_FALSE(instance->LBController->IsTicking());
    const auto settings = Configs::COMBAT_SETTINGS(ECombatMode::QUICK_MATCH);
    ASSERT_NE(settings, nullptr);
    const auto& names = settings->SceneNames;
    // The battle's scene can be any of those listed in the mode's settings, so the test asks for
    // membership rather than a fixed name.
    EXPECT_NE(std::find(names.begin(), names.end(), eng().scenes().PendingScene()), names.end());
}

TEST_F(OrbGameInstanceTest, LootBoxRewardGoesToTheInventoryAndIsRaised) {
    OrbGameInstance* instance = StartInstance({});
    // A new user may or may not own this resource; a missing item counts as 0, and the final check
    // is for an increase of 5 over whatever was there.
    const Lumo::Item* soft = instance->Usr->Inv->GetUserItem("Resource", "SOFT");
    const int before = soft ? soft->Amount : 0;
    int raised = 0;
    engine::Connection c = instance->EventOnLootBoxOpen.Add(
        [&](const Lumo::FLootBox& box, int amount, const std::vector<Lumo::Item>& reward) {
            ++raised;
            EXPECT_EQ(box.UID, "CommonBox");
            EXPECT_EQ(amount, 2);
            EXPECT_EQ(reward.size(), 1u);
        });
    Lumo::FLootBox box;
    box.UID = "CommonBox";
    // Stands in for the controller opening two boxes. The amount counts boxes and the reward list
    // has its own length, here 2 against 1. Both the listener and the inventory must have been
    // served by the time Invoke returns.
    instance->LBController->EventOnLootBoxOpenReward.Invoke(box, 2, {Lumo::Item("Resource", "SOFT", 5)});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(instance->Usr->Inv->GetUserItem("Resource", "SOFT")->Amount, before + 5);
}

TEST_F(OrbGameInstanceTest, CombatResultIsRaised) {
    OrbGameInstance* instance = StartInstance({});
    std::vector<CombatResult::EResult> seen;
    engine::Connection c =
        instance->EventOnCombatResult.Add([&](const CombatResult& r) { seen.push_back(r.Result); });
    CombatResult result;
    result.Result = CombatResult::EResult::WIN;
    // The static call has to reach the event on the live instance. Comparing the whole list also
    // catches a result that is raised twice.
    OrbGameInstance::OnCombatEndResult(result);
    EXPECT_EQ(seen, std::vector<CombatResult::EResult>{CombatResult::EResult::WIN});
}

} // namespace
} // namespace Orb
