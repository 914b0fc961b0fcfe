// The lobby shows the player's real data, and the per-user records survive a restart.

#include "core/LobbyGameMode.h"
#include "core/OrbGameInstance.h"
#include "core/Persistence.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace Orb {
namespace {

// Takes a started game to its lobby before each test and compares the labels there, and the raw
// strings in the preferences, with what the player's data should give. The tests change data
// through the player's instance, and two of them restart the world, walk back to the lobby and
// read the same records again. Restarts replace the running game, so the lobby and the instance
// are looked up anew at each use instead of being held in variables.
class LobbyProfileTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static std::string Stored(engine::Engine& e, const char* key) { return e.prefs().GetString(key); }
};

TEST_F(LobbyProfileTest, AFreshPlayerSeesTheInitialInventoryAndTheDefaultForm) {
    EXPECT_EQ(Lobby().ProfileText->text, "Player");
    EXPECT_EQ(Lobby().ResourcesText->text, "COINS 250   GEMS 10   RATING 0");
    // rfind with position 0 can match only at the start, so this is a prefix check; the HP figure
    // after it is left open.
    EXPECT_EQ(Lobby().FormText->text.rfind("WOLF I  LEVEL 1\nHP ", 0), 0u) << Lobby().FormText->text;

    // A grant shows at once in the labels.
    OrbGameInstance::I()->Usr->Inv->Add(Lumo::Item("Resource", "SOFT", 50, 0), true);
    // 250 at the start plus 50 granted gives 300, read with no step of the world between the grant
    // and the check.
    EXPECT_EQ(Lobby().ResourcesText->text, "COINS 300   GEMS 10   RATING 0");
}

TEST_F(LobbyProfileTest, RecordsUseTheDeclaredNamesAndReloadUnchanged) {
    auto user = Lumo::Persistence::GetEncrypted("UserData", nlohmann::ordered_json{});
    std::vector<std::string> userKeys;
    for (auto& [k, v] : user.items()) {
        userKeys.push_back(k);
    }
    // ordered_json keeps keys in the order they were written, so this checks order as well as
    // names. Plain json would sort them and put CurrentActiveEvoBranch first.
    EXPECT_EQ(userKeys, (std::vector<std::string>{"Name", "StatsData", "CurrentActiveEvoBranch"}));
    auto inventory = Lumo::Persistence::GetEncrypted("Inventory", nlohmann::ordered_json{});
    const auto& soft = inventory.at("Data").at("Resource").at("SOFT");
    std::vector<std::string> itemKeys;
    for (auto& [k, v] : soft.items()) {
        itemKeys.push_back(k);
    }
    EXPECT_EQ(itemKeys, (std::vector<std::string>{"Type", "UID", "Amount", "MaxAmount"}));
    EXPECT_EQ(soft.at("Amount"), 250);

    const char* keys[] = {"UserData_cr", "Inventory_cr", "League_1_Progress_cr", "League_1_Level_cr",
                          "League_1_RwdIndex_cr"};
    std::vector<std::string> before;
    for (const char* k : keys) {
        // Without this check, a record that was missing both before and after the restart could
        // pass as unchanged.
        ASSERT_TRUE(eng().prefs().HasKey(k)) << k;
        before.push_back(Stored(eng(), k));
    }
    world().Restart();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(Stored(eng(), keys[i]), before[i]) << keys[i];
    }
    EXPECT_EQ(Lobby().ResourcesText->text, "COINS 250   GEMS 10   RATING 0");
}

TEST_F(LobbyProfileTest, DamagedRecordsFallBackToDefaultsAndTheGameStillStarts) {
    struct Case {
        const char* name;
        const char* key;
        // Gets the good stored string and returns the broken one. The lambdas capture nothing, so
        // a plain function pointer can hold them.
        std::string (*damage)(const std::string& stored);
    };
    const Case cases[] = {
        {"tampered profile", "UserData_cr", [](const std::string&) { return std::string("bm90IGpzb24="); }},
        {"truncated profile", "UserData_cr", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"tampered inventory", "Inventory_cr",
         [](const std::string&) { return std::string("%%%not base64"); }},
    };
    // Rename the player and spend, so a fallback to defaults is visible.
    ASSERT_TRUE(OrbGameInstance::I()->Usr->TrySetName("Rover7"));
    Lumo::Item remained;
    // 250 less 100 leaves 150, so a label reading 250 later can only come from the defaults.
    ASSERT_TRUE(OrbGameInstance::I()->Usr->Inv->PayItem(Lumo::Item("Resource", "SOFT", 100, 0), remained));
    // Must come before the loop, which takes its good copies from the stored records.
    OrbGameInstance::Save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = Stored(eng(), c.key);
        eng().prefs().SetString(c.key, c.damage(good));
        // The damaged string must still be stored when StartGame reads it, so nothing may save the
        // player between these steps.
        world().Restart(false);
        // Made before StartGame, so it is listening when the records are read, and new for each
        // case, so an earlier error cannot satisfy the check.
        engine::LogCapture log;
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, std::string("Could not read saved record \"") + c.key));
        if (std::string(c.key) == "UserData_cr") {
            EXPECT_EQ(Lobby().ProfileText->text, "Player");
        } else {
            EXPECT_EQ(Lobby().ResourcesText->text, "COINS 250   GEMS 10   RATING 0");
        }
        // Back to a known good state for the next case.
        eng().prefs().SetString(c.key, good);
        world().Restart(false);
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        // Checked after the inventory case too. The next case copies its good string from the
        // store, so a failed restore must stop being hidden here.
        EXPECT_EQ(Lobby().ProfileText->text, "Rover7");
    }
}

} // namespace
} // namespace Orb
