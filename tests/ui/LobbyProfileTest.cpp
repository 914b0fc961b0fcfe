// The lobby shows the player's real data, and the per-user records survive a restart.

#include "core/Persistence.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"
#include "ui/UILobbyRess.h"
#include "ui/UIUnitInfo.h"
#include "ui/UIUserPanel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace Orb {
namespace {

// Checks the lobby's labels against the player's data, and the stored records behind them across
// restarts. Each test starts from a game that has reached the lobby. The labels are read through
// the lobby, while the records are read either decoded through the persistence layer or as raw
// strings from the engine's preferences. Those preferences carry state over a restart, so the
// tests compare, damage and restore records there.
class LobbyProfileTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    // Returns the string exactly as stored, still encoded, so comparisons cover the whole record
    // and not just its decoded fields.
    static std::string Stored(engine::Engine& e, const char* key) { return e.prefs().GetString(key); }
    static std::string Name() { return Lobby().UIUserPanel->NameField->text; }
    // Coins and gems as the resource bar shows them.
    static std::string Resources() {
        return Lobby().LobbyRess->SoftAmountLabel->text + " " + Lobby().LobbyRess->HardAmountLabel->text;
    }
};

TEST_F(LobbyProfileTest, AFreshPlayerSeesTheInitialInventoryAndTheDefaultForm) {
    EXPECT_EQ(Name(), "Player");
    EXPECT_EQ(Resources(), "250 10");
    // Only the prefix is checked: the rating must start at 0, whatever the target after the slash.
    EXPECT_EQ(Lobby().UIUserPanel->RatingLabel->text.rfind("0/", 0), 0u)
        << Lobby().UIUserPanel->RatingLabel->text;
    EXPECT_EQ(Lobby().UnitInfo->FormName->text, "WOLF I  LEVEL 1");
    EXPECT_EQ(Lobby().UnitInfo->HealthLabel->text, "100");

    // An instant grant shows at once; one that is not waits for its flight, or shows a little later.
    OrbGameInstance::I()->Usr->Inv->Add(Lumo::Item("Resource", "SOFT", 50, 0), true);
    EXPECT_EQ(Resources(), "300 10");
    OrbGameInstance::I()->Usr->Inv->Add(Lumo::Item("Resource", "HARD", 5, 0), false);
    EXPECT_EQ(Resources(), "300 10");
    // The extra 0.2 seconds carries the clock past the delay, so the check does not sit right on
    // its edge.
    world().StepSeconds(UILobbyRess::UnflownGainSeconds + 0.2f);
    EXPECT_EQ(Resources(), "300 15");
}

TEST_F(LobbyProfileTest, RecordsUseTheDeclaredNamesAndReloadUnchanged) {
    // The ordered JSON type keeps keys in stored order, where the default one would sort them. The
    // vector comparisons below therefore check the order of the names as well as their spelling.
    auto user = Lumo::Persistence::GetEncrypted("UserData", nlohmann::ordered_json{});
    std::vector<std::string> userKeys;
    for (auto& [k, v] : user.items()) {
        userKeys.push_back(k);
    }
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
        // Checked first, since a record missing both before and after the restart could otherwise
        // compare as equal.
        ASSERT_TRUE(eng().prefs().HasKey(k)) << k;
        before.push_back(Stored(eng(), k));
    }
    world().Restart();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    for (size_t i = 0; i < std::size(keys); ++i) {
        // Raw strings match only if the restart left the record alone or wrote back identical
        // text, so any change to the saved format or values shows up here.
        EXPECT_EQ(Stored(eng(), keys[i]), before[i]) << keys[i];
    }
    EXPECT_EQ(Resources(), "250 10");
}

TEST_F(LobbyProfileTest, DamagedRecordsFallBackToDefaultsAndTheGameStillStarts) {
    struct Case {
        const char* name;
        const char* key;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        // Each gets the good record and returns what to store in its place.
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
    // Leaves 150 of the initial 250 SOFT, so a bar reading "250 10" later can only mean that the
    // defaults were used.
    ASSERT_TRUE(OrbGameInstance::I()->Usr->Inv->PayItem(Lumo::Item("Resource", "SOFT", 100, 0), remained));
    // Saved before the loop, so the good copy taken in each case already holds the new name and
    // the reduced coins.
    OrbGameInstance::Save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = Stored(eng(), c.key);
        eng().prefs().SetString(c.key, c.damage(good));
        world().Restart(false);
        // Set up before the start, because the error is expected while the game loads the damaged
        // record.
        engine::LogCapture log;
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, std::string("Could not read saved record \"") + c.key));
        // Wrapped in a string to compare the characters; two char pointers would compare by
        // address.
        if (std::string(c.key) == "UserData_cr") {
            EXPECT_EQ(Name(), "Player");
        } else {
            EXPECT_EQ(Resources(), "250 10");
        }
        // Back to a known good state for the next case.
        eng().prefs().SetString(c.key, good);
        world().Restart(false);
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
        // After a profile case this proves the restored record loads again; after the inventory
        // case it shows that the damage there did not cost the player the profile.
        EXPECT_EQ(Name(), "Rover7");
    }
}

} // namespace
} // namespace Orb
