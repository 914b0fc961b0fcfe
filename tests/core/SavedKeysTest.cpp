// The table of saved keys names everything the game keeps: no two entries claim the same key, and
// every key a real run leaves in the store (a battle played, settings changed, a record kept aside)
// is in it.

#include "core/SavedKeys.h"

#include "core/Persistence.h"
#include "core/tools/Autopilot.h"
#include "services/Audio.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Orb {
namespace {

TEST(SavedKeysTest, EveryKeyIsListedOnceAndNamesOnlyItself) {
    std::set<std::string> keys;
    for (const Lumo::FSavedKey& entry : Lumo::AllSavedKeys()) {
        EXPECT_TRUE(keys.insert(std::string(entry.Key)).second) << entry.Key << " is listed twice";
        EXPECT_FALSE(entry.Content.empty()) << entry.Key;
        EXPECT_FALSE(entry.Owner.empty()) << entry.Key;
        if (entry.Match == Lumo::EKeyMatch::Exact) {
            // An exact key is found as itself, not by a prefix or suffix entry listed before it.
            const std::string stored =
                std::string(entry.Key) + (entry.Form == Lumo::ESavedForm::Record ? "_cr" : "");
            EXPECT_EQ(Lumo::FindSavedKey(stored), &entry) << stored;
        }
    }
}

TEST(SavedKeysTest, StoredFormsOfAKeyNameTheirEntry) {
    const struct {
        const char* stored;
        const char* key; // null: no entry
    } cases[] = {
        {"Inventory_cr", "Inventory"},
        {"Inventory", "Inventory"}, // an older save's bare key
        {"Inventory_cr.unreadable.2", "Inventory"},
        {"League_1_RwdIndex_cr", "_RwdIndex"},
        {"Mode_1", "Mode_"},
        {"Mode_", nullptr},
        {"TermsAccepted_cr", nullptr}, // a plain value is never scrambled
        {"SomethingElse", nullptr},
    };
    for (const auto& c : cases) {
        const Lumo::FSavedKey* entry = Lumo::FindSavedKey(c.stored);
        if (!c.key) {
            EXPECT_EQ(entry, nullptr) << c.stored;
        } else {
            ASSERT_NE(entry, nullptr) << c.stored;
            EXPECT_EQ(entry->Key, c.key) << c.stored;
        }
    }
}

class SavedKeysInPlayTest : public test::WorldFixture {};

TEST_F(SavedKeysInPlayTest, WhatARealRunSavesIsInTheTable) {
    world().StartGame();
    Autopilot::Options options;
    options.roundTrips = 1;
    Autopilot pilot(options);
    for (int frame = 0; frame < 60 * 240 && !pilot.Done() && !pilot.Failed(); ++frame) {
        pilot.Tick(eng());
        world().Step();
    }
    ASSERT_TRUE(pilot.Done()) << pilot.Status();
    Lumo::Audio::I()->SetSFXVolume(0.5f);
    Lumo::Audio::I()->SetMusicVolume(0.25f);
    // A record that does not read is kept aside when a save replaces it.
    eng().prefs().SetString("Inventory_cr", "not a record");
    world().Restart();
    world().Step(5);

    const auto entries = eng().prefs().Entries();
    EXPECT_GT(entries.size(), 10u);
    for (const auto& entry : entries) {
        EXPECT_NE(Lumo::FindSavedKey(entry.key), nullptr)
            << "\"" << entry.key << "\" is saved but core/SavedKeys.cpp does not list it: add its key, "
            << "form, content and owner there";
    }
}

} // namespace
} // namespace Orb
