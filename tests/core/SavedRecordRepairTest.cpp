// Saves that parse but cannot be true, made by editing the store file behind the game's back: a
// record holding none of its fields and values outside their ranges (negative currencies and cards, a
// performance of -1e30, a branch, an arcade chapter or a road claim the content does not have). The
// game logs each, plays on with the nearest valid value (or the defaults) and keeps the stored text.

#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/ArcadeProgress.h"
#include "core/Configs.h"
#include "core/Persistence.h"
#include "core/PersistenceSettings.h"
#include "core/XOREncryption.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/AProgress.h"
#include "meta/EvoFormsSO.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

namespace Orb::test {
namespace {

using Json = nlohmann::ordered_json;
using Lumo::Persistence;

struct Stored {
    std::string Key;   // the record's key, without "_cr"
    std::string Value; // what the store holds under Key + "_cr"
};

class SavedRecordRepairTest : public testing::Test {
protected:
    std::unique_ptr<TestWorld> Open() {
        TestWorld::Options Options;
        Options.dataDir = Dir.path();
        auto World = std::make_unique<TestWorld>(Options);
        World->StartGame();
        EXPECT_TRUE(ReachLobby(*World));
        return World;
    }
    // A played profile, then the game quits and the record under Key is rewritten in the store file
    // with Edit applied to its JSON, scrambled as the game would.
    Stored Corrupt(const std::string& Key, const std::function<void(Json&)>& Edit) {
        std::string Scrambled;
        {
            std::unique_ptr<TestWorld> World = Open();
            User* Player = OrbGameInstance::GetUser();
            Player->Inv->Add(Lumo::Item("Resource", "SOFT", 300), true);
            Player->UpdateStat(StatUID::TotalBattles, 5, true);
            Player->Save();
            engine::PrefsStore& Prefs = World->eng().prefs();
            const std::optional<std::string> Text = Persistence::DecodeStored(Prefs, Key + "_cr");
            EXPECT_TRUE(Text) << Key;
            Json J = Text ? Json::parse(*Text) : Json::object();
            Edit(J);
            const std::string SaveKey = Prefs.GetString(Lumo::PersistenceSettings::Current().InstallIdKey) +
                                        Lumo::PersistenceSettings::Current().KeySuffix;
            Scrambled = Lumo::XOREncryption::Encrypt(J.dump(), SaveKey);
        }
        sqlite3* Db = nullptr;
        EXPECT_EQ(sqlite3_open((Dir.path() / engine::Engine::kPrefsFileName).c_str(), &Db), SQLITE_OK);
        sqlite3_stmt* Update = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(Db, "UPDATE prefs SET value=?1 WHERE key=?2", -1, &Update, nullptr),
                  SQLITE_OK);
        const std::string StoredKey = Key + "_cr";
        sqlite3_bind_text(Update, 1, Scrambled.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(Update, 2, StoredKey.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(Update), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(Db), 1);
        sqlite3_finalize(Update);
        sqlite3_close(Db);
        return {Key, Scrambled};
    }
    static int Owned(const char* Type, const std::string& UID) {
        const Lumo::Item* I = OrbGameInstance::GetUser()->Inv->GetUserItem(Type, UID);
        return I ? I->Amount : 0;
    }
    static std::string AnyOwnedForm() {
        const auto& Data = OrbGameInstance::GetUser()->Inv->AllItems.Data;
        const auto Forms = Data.find("EvoForm");
        return Forms == Data.end() || Forms->second.empty() ? std::string() : Forms->second.begin()->first;
    }
    // The stored text as it was, kept aside both before and after the game saved the repair.
    void ExpectKeptAfterASave(TestWorld& World, const Stored& S) {
        const std::string Aside = Persistence::KeptAsideKey(S.Key + "_cr", 1);
        EXPECT_EQ(World.eng().prefs().GetString(Aside), S.Value);
        OrbGameInstance::GetUser()->Save();
        EXPECT_EQ(World.eng().prefs().GetString(Aside), S.Value);
        EXPECT_NE(World.eng().prefs().GetString(S.Key + "_cr"), S.Value) << "the repair was saved";
    }

    TempDir Dir{"orb-repair"};
};

TEST_F(SavedRecordRepairTest, ImpossibleValuesAreReadAsTheNearestValidOneAndTheOriginalIsKept) {
    std::string Form;
    {
        std::unique_ptr<TestWorld> World = Open();
        Form = AnyOwnedForm();
    }
    ASSERT_FALSE(Form.empty());
    struct Case {
        const char* Name;
        std::string Key;
        std::function<void(Json&)> Edit;
        const char* Logged;
        std::function<void()> Expect;
    };
    const std::vector<Case> Cases = {
        {"negative currency and cards", Lumo::SavedKeys::Inventory,
         [&](Json& J) {
             J["Data"]["Resource"]["SOFT"]["Amount"] = -500;
             J["Data"]["EvoForm"][Form]["Amount"] = -500;
         },
         "Item.Amount was -500, outside its range; read as 0",
         [&] {
             EXPECT_EQ(Owned("Resource", "SOFT"), 0);
             EXPECT_TRUE(OrbGameInstance::GetUser()->Inv->HasItem(Form, 0, "EvoForm"));
             EXPECT_EQ(Owned("EvoForm", Form), 0);
         }},
        {"a performance of -1e30 and a branch out of the grid", Lumo::SavedKeys::UserData,
         [](Json& J) {
             J["StatsData"]["Data"]["AvPerfomance"] = -1e30;
             J["CurrentActiveEvoBranch"] = 99;
         },
         "Stats.Data.AvPerfomance was -1e+30, outside its range; read as 0",
         [] {
             User* Player = OrbGameInstance::GetUser();
             EXPECT_EQ(Player->GetStat(StatUID::AvPerfomance), 0.f);
             EXPECT_EQ(Player->GetStat(StatUID::TotalBattles), 5.f) << "the rest of the record is kept";
             EXPECT_EQ(Player->Data.CurrentActiveEvoBranch,
                       Configs::GetEvolutionConfig()->EGrid.BranchCount() - 1);
             EXPECT_FALSE(Player->GetCurrentActiveUnit().empty());
         }},
        {"an arcade chapter the campaign does not have", Lumo::SavedKeys::ArcadeProgress,
         [](Json& J) {
             J["DifficultyIndex"] = 0;
             J["ChapterIndex"] = 999;
             J["CombatIndex"] = -3;
         },
         "the chapter was 999",
         [] {
             const ArcadeProgress& A = *OrbGameInstance::GetUser()->ArcadeProgressData;
             const ArcadeConfigSO& C = *Configs::GetArcadeConfig();
             EXPECT_EQ(A.ChapterIndex, static_cast<int>(C.AllDifficulties[0].Chapters.size()) - 1);
             EXPECT_EQ(A.CombatIndex, 0);
             EXPECT_TRUE(A.HasCombats(&C)) << "the next arcade battle has a stage to load";
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Stored S = Corrupt(C.Key, C.Edit);
        engine::LogCapture Log;
        std::unique_ptr<TestWorld> World = Open();
        EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, "Saved record \"" + C.Key + "_cr\" repaired: "));
        EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, C.Logged));
        EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, "was repaired; its stored text is kept under"));
        C.Expect();
        ExpectKeptAfterASave(*World, S);
    }
}

// The road's claimed prize is a plain number: -99999 would leave every prize unclaimable, a large
// one would mark prizes claimed that were never seen.
TEST_F(SavedRecordRepairTest, ARoadClaimIndexTheRoadCannotHaveIsBroughtInside) {
    std::string Key;
    int Levels = 0;
    {
        std::unique_ptr<TestWorld> World = Open();
        const AProgress& Road = *OrbGameInstance::GetUser()->RatingProgress;
        Key = Road.KeyClaimedRewardIndex;
        Levels = Road.LevelsCount();
    }
    ASSERT_GT(Levels, 1);
    for (const auto& [Claimed, Expected] : {std::pair{-99999, -1}, std::pair{1 << 30, Levels - 1}}) {
        SCOPED_TRACE(Claimed);
        const Stored S = Corrupt(Key, [Claimed](Json& J) { J = Claimed; });
        engine::LogCapture Log;
        std::unique_ptr<TestWorld> World = Open();
        EXPECT_EQ(OrbGameInstance::GetUser()->RatingProgress->ClaimedReward, Expected);
        EXPECT_TRUE(
            Log.Contains(engine::LogLevel::Warning, "the claimed prize was " + std::to_string(Claimed)));
        ExpectKeptAfterASave(*World, S);
    }
}

// {"x": 5} as the inventory, {"Data": 5} as a profile's statistics: not the record at all. Read as
// it was before this check, the inventory came back empty with no word and the next save lost it.
TEST_F(SavedRecordRepairTest, ARecordHoldingNoneOfItsFieldsIsLoggedAndKept) {
    const Stored S = Corrupt(Lumo::SavedKeys::Inventory, [](Json& J) { J = Json{{"x", 5}}; });
    engine::LogCapture Log;
    std::unique_ptr<TestWorld> World = Open();
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "ItemStore holds none of its fields"));
    OrbGameInstance::GetUser()->Save();
    EXPECT_EQ(World->eng().prefs().GetString(Persistence::KeptAsideKey(S.Key + "_cr", 1)), S.Value);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, "could not be read; its stored text is kept under"));
}

} // namespace
} // namespace Orb::test
