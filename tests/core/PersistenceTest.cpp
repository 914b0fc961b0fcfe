/*
 * Checks how values are kept in the engine's preference store: scrambled records, time stamps, the
 * histogram of visit hours, the chosen language and the settings read from the environment. A
 * record travels as a C++ value, then JSON, then bytes XORed with the install id plus a suffix,
 * then Base64 stored under its key with "_cr" added. Persistence is called statically and works on
 * the engine that is alive, so the fixture keeps one engine at a time and restarts it over the
 * same directory. Several tests write the store directly to plant old or damaged values.
 */
#include "core/Persistence.h"

#include "core/JsonDateTime.h"
#include "core/PersistenceSettings.h"
#include "core/XOREncryption.h"
#include "engine/Engine.h"
#include "engine/core/Base64.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "items/FUser.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;
using Lumo::Persistence;
using Lumo::PersistenceSettings;
using Json = nlohmann::ordered_json;

struct FTestRecord {
    std::string Name;
    int Level = 0;
    DateTime When;
    bool operator==(const FTestRecord&) const = default;
};

// Writes the fields in the order kRecordJson expects: ordered_json keeps insertion order, where
// plain nlohmann::json would sort the names and put Level first.
void to_json(Json& J, const FTestRecord& R) {
    J = Json{{"Name", R.Name}, {"Level", R.Level}, {"When", R.When}};
}
void from_json(const Json& J, FTestRecord& R) {
    // at() throws for a missing field and get_to() for a wrong type, and the type errors expected
    // below come from here. Fields are read in order, so {"Name":5} fails on the name before the
    // missing level is looked for.
    J.at("Name").get_to(R.Name);
    J.at("Level").get_to(R.Level);
    J.at("When").get_to(R.When);
}

const FTestRecord kRecord{"Orb", 3, DateTime::FromCivil(2026, 1, 2, 3, 4, 5)};
// Differs from both kRecord and an empty FTestRecord, so a test can tell that the caller's default
// came back and not a half-read or blank record.
const FTestRecord kDefault{"default", -1, DateTime{}};
constexpr std::string_view kRecordJson = R"({"Name":"Orb","Level":3,"When":"2026-01-02T03:04:05.0000000Z"})";

engine::EngineConfig ConfigFor(const fs::path& dir, std::shared_ptr<engine::Clock> clock) {
    engine::EngineConfig config;
    config.dataDir = dir;
    config.seed = 1;
    config.clock = std::move(clock);
    return config;
}

class PersistenceTest : public testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { engine_.reset(); }
    void StartEngine() {
        // The old engine must be destroyed before the new one is built; a plain assignment would
        // do it the other way round. Directory and clock stay, so a second call acts as a restart
        // of the game.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(ConfigFor(dir_.path(), clock_));
    }

    engine::PrefsStore& prefs() { return engine_->prefs(); }
    static const std::string& IdKey() { return PersistenceSettings::Current().InstallIdKey; }
    std::string SaveKey() { return prefs().GetString(IdKey()) + PersistenceSettings::Current().KeySuffix; }
    void StoreEncryptedText(std::string_view key, std::string_view text) {
        // The id is made first because it is part of the key. An id already there is kept, or
        // records stored before would no longer unscramble.
        if (!prefs().HasKey(IdKey())) {
            prefs().SetString(IdKey(), engine::NewGuidText());
        }
        prefs().SetString(std::string(key) + "_cr", Lumo::XOREncryption::Encrypt(text, SaveKey()));
    }
    FTestRecord Read(std::string_view key) { return Persistence::GetEncrypted(key, kDefault); }

    Orb::test::TempDir dir_{"orb-persist"};
    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> engine_;
};

// ---- Encrypted records ----

TEST_F(PersistenceTest, StoredFormIsBase64OfJsonXoredWithInstallIdAndSuffix) {
    Persistence::SaveEncrypted("UserData", kRecord);

    EXPECT_FALSE(prefs().HasKey("UserData"));
    const std::string id = prefs().GetString(IdKey());
    ASSERT_EQ(id.size(), 36u);
    const std::string key = id + PersistenceSettings::Current().KeySuffix;
    ASSERT_EQ(key.size(), 47u);

    auto bytes = engine::Base64::Decode(prefs().GetString("UserData_cr"));
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), key.size()); // so the key wraps around
    std::string text;
    // Unscrambled by hand instead of with XOREncryption::Decrypt, so a change made to both
    // directions there would still show. The text has 62 bytes: byte 46 takes the last key
    // character, byte 47 starts again at key[0].
    for (size_t i = 0; i < bytes->size(); ++i) {
        text.push_back(static_cast<char>((*bytes)[i] ^ static_cast<uint8_t>(key[i % key.size()])));
    }
    EXPECT_EQ(text, kRecordJson);
    EXPECT_EQ(Read("UserData"), kRecord);
}

TEST_F(PersistenceTest, RecordsSurviveARestartWithTheSameInstallId) {
    Persistence::SaveEncrypted("UserData", kRecord);
    Persistence::SaveEncrypted("ab_test_group", std::string("B"));
    const std::string id = prefs().GetString(IdKey());

    StartEngine();
    EXPECT_EQ(prefs().GetString(IdKey()), id);
    EXPECT_EQ(Read("UserData"), kRecord);
    EXPECT_EQ(Persistence::GetEncrypted<std::string>("ab_test_group", "A"), "B");
}

TEST_F(PersistenceTest, LegacyPlainValueIsReadThenReplacedByTheNextSave) {
    prefs().SetString("Inventory", kRecordJson);
    EXPECT_EQ(Read("Inventory"), kRecord);
    EXPECT_FALSE(prefs().HasKey("Inventory_cr"));

    FTestRecord changed = kRecord;
    changed.Level = 4;
    Persistence::SaveEncrypted("Inventory", changed);
    // The plain value has to go with the save: it wins over the scrambled one, so left in place it
    // would hide the new record.
    EXPECT_FALSE(prefs().HasKey("Inventory"));
    EXPECT_TRUE(prefs().HasKey("Inventory_cr"));
    EXPECT_EQ(Read("Inventory"), changed);
}

TEST_F(PersistenceTest, PlainValueWinsOverTheEncryptedOne) {
    Persistence::SaveEncrypted("UserData", kDefault);
    prefs().SetString("UserData", kRecordJson);
    EXPECT_EQ(Read("UserData"), kRecord);
}

TEST_F(PersistenceTest, MissingRecordGivesTheDefaultSilently) {
    LogCapture log;
    EXPECT_EQ(Read("LootBoxesKey"), kDefault);
    // An empty stored text counts as no record, not as a damaged one, so nothing is logged.
    prefs().SetString("LootBoxesKey_cr", "");
    EXPECT_EQ(Read("LootBoxesKey"), kDefault);
    EXPECT_EQ(Persistence::GetEncrypted("ArcadeProgressSaveKey", 7), 7);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PersistenceTest, UnreadableRecordsLogTheReasonAndKeepTheStoredValue) {
    struct Case {
        const char* name;
        std::optional<std::string> plain;     // under the bare key
        std::optional<std::string> encrypted; // scrambled with the install key before storing
        std::optional<std::string> rawStored; // stored under "_cr" as it is
        FTestRecord expected;
        const char* reason;
    };
    // The second case is the one with something to fall back on: the plain text fails and logs its
    // reason, then the good scrambled record is returned.
    const Case cases[] = {
        {"garbage plain", "{not json", {}, {}, kDefault, "not valid JSON"},
        {"garbage plain over a good record",
         "{not json",
         std::string(kRecordJson),
         {},
         kRecord,
         "not valid JSON"},
        {"plain of the wrong shape", R"({"Name":5})", {}, {}, kDefault, "type must be string"},
        {"date-time that is not ISO 8601",
         R"({"Name":"a","Level":1,"When":"yesterday"})",
         {},
         {},
         kDefault,
         "not ISO 8601"},
        {"not Base64", {}, {}, "@@not base64@@", kDefault, "not Base64"},
        {"scrambled garbage", {}, R"([1,2,"PRIVATE)", {}, kDefault, "not valid JSON"},
        {"scrambled record of the wrong shape",
         {},
         R"({"Name":"PRIVATE","Level":"PRIVATE"})",
         {},
         kDefault,
         "type must be number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the install id and the copies kept aside by the case before, which the
        // checks below would otherwise see.
        prefs().DeleteAll();
        if (c.plain) {
            prefs().SetString("UserData", *c.plain);
        }
        if (c.encrypted) {
            StoreEncryptedText("UserData", *c.encrypted);
        }
        if (c.rawStored) {
            prefs().SetString("UserData_cr", *c.rawStored);
        }
        const std::string plainBefore = prefs().GetString("UserData");
        const std::string storedBefore = prefs().GetString("UserData_cr");

        LogCapture log;
        EXPECT_EQ(Read("UserData"), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1u);
        EXPECT_EQ(prefs().GetString("UserData"), plainBefore);
        EXPECT_EQ(prefs().GetString("UserData_cr"), storedBefore);

        // Neither the save key nor the decrypted text may reach the log.
        const std::string id = prefs().GetString(IdKey());
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find("PRIVATE"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(PersistenceSettings::Current().KeySuffix), std::string::npos)
                << line.text;
            // Cases that hold only a plain value may have no id yet, and find("") succeeds at 0 in
            // any text.
            if (!id.empty()) {
                EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
            }
        }

        // The next save replaces what could not be read only after keeping its stored text aside.
        const bool crUnreadable = !storedBefore.empty() && c.expected == kDefault;
        LogCapture saveLog;
        Persistence::SaveEncrypted("UserData", kRecord);
        EXPECT_EQ(Read("UserData"), kRecord);
        EXPECT_EQ(prefs().GetString(Persistence::KeptAsideKey("UserData_cr", 1)),
                  crUnreadable ? storedBefore : std::string());
        EXPECT_EQ(prefs().GetString(Persistence::KeptAsideKey("UserData", 1)), plainBefore);
        EXPECT_EQ(saveLog.Count(LogLevel::Warning, "is kept under \"UserData"),
                  (crUnreadable ? 1u : 0u) + (plainBefore.empty() ? 0u : 1u));
        // A readable record replaced by a save is not kept.
        Persistence::SaveEncrypted("UserData", kDefault);
        EXPECT_EQ(prefs().GetString(Persistence::KeptAsideKey("UserData_cr", 1)),
                  crUnreadable ? storedBefore : std::string());
    }
}

TEST_F(PersistenceTest, NumbersThatDoNotFitAreAnErrorWithTheDefaultNotAWrap) {
    struct Case {
        const char* stored;
        const char* reason;
    };
    // The numbers lie outside int or have a fraction: 8461E9 is 8,461,000,000,000, the third is
    // 2^63, one past the signed 64-bit range, and the fourth is one below the smallest int, which
    // would wrap to 2147483647. The last two are a string and arrays nested too deep.
    const Case cases[] = {
        {"8461E9", "not a 32-bit integer"},
        {"1e308", "not a 32-bit integer"},
        {"9223372036854775808", "not a 32-bit integer"},
        {"-2147483649", "not a 32-bit integer"},
        {"2.5", "not a 32-bit integer"},
        {"\"7\"", "must be a number"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         "nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreEncryptedText("League_Level", c.stored);
        LogCapture log;
        EXPECT_EQ(Persistence::GetEncrypted<int>("League_Level", -1), -1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1u);
    }
    // A profile whose statistic is beyond float range is unreadable as a whole, never a wrapped value.
    StoreEncryptedText("UserData", R"({"Name":"Zed","StatsData":{"Data":{"TotalBattles":1e308}}})");
    LogCapture log;
    EXPECT_FALSE(Persistence::GetEncrypted("UserData", std::optional<Orb::FUser>{}));
    EXPECT_EQ(log.Count(LogLevel::Error, "out of float range"), 1u);
}

TEST_F(PersistenceTest, AStatisticThatWouldNotBeFiniteIsRefusedAndNothingIsSavedAsNull) {
    Orb::FUser User = Orb::FUser::NewUser();
    User.StatsData.Update("TotalBattles", 3e38f, true);
    LogCapture log;
    // The third argument chooses between setting and adding. Here 3e38 + 3e38 = 6e38 is beyond a
    // float, so the old value stays and is returned.
    EXPECT_EQ(User.StatsData.Update("TotalBattles", 3e38f, false), 3e38f);
    EXPECT_EQ(User.StatsData.Update("AvPerfomance", std::numeric_limits<float>::quiet_NaN(), true), 0.f);
    EXPECT_EQ(log.Count(LogLevel::Error, "would not be a finite number"), 2u);
    EXPECT_EQ(User.StatsData.Data.count("AvPerfomance"), 0u);
    Persistence::SaveEncrypted("UserData", User);
    const auto Text = Lumo::XOREncryption::Decrypt(prefs().GetString("UserData_cr"), SaveKey());
    ASSERT_TRUE(Text);
    // nlohmann::json writes numbers that are not finite as null, which could not be read back as a
    // number; refusing them in Update keeps the saved record readable.
    EXPECT_EQ(Text->find("null"), std::string::npos) << *Text;
    EXPECT_NE(Text->find("\"TotalBattles\":3e+38"), std::string::npos) << *Text;
}

TEST_F(PersistenceTest, TheLastFewUnreadableValuesOfAKeyAreKept) {
    // Byte flips, truncation and a wrong type, saved over one after the other.
    Persistence::SaveEncrypted("UserData", kRecord);
    const std::string good = prefs().GetString("UserData_cr");
    std::string flipped = good;
    // Swaps one character for another that is still in the Base64 alphabet, and picks one that
    // differs from what is there, so the text really changes.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const std::string damaged[] = {
        good.substr(0, good.size() / 2), flipped,
        Lumo::XOREncryption::Encrypt(R"({"Name":7,"Level":1,"When":"x"})", SaveKey()), "@@@"};
    for (const std::string& bad : damaged) {
        // Written straight to the store, so the readable default from the last round is replaced
        // without a copy being kept.
        prefs().SetString("UserData_cr", bad);
        LogCapture log;
        EXPECT_EQ(Read("UserData"), kDefault);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
        Persistence::SaveEncrypted("UserData", kDefault);
    }
    // The three most recent, newest first; the oldest went.
    for (int n = 1; n <= Persistence::KeptAsideCount; ++n) {
        // damaged has four entries, so n = 1 looks up damaged[3], the newest, and n = 3 looks up
        // damaged[1]. damaged[0] no longer has a place.
        EXPECT_EQ(prefs().GetString(Persistence::KeptAsideKey("UserData_cr", n)), damaged[4 - n]) << n;
    }
    EXPECT_FALSE(prefs().HasKey(Persistence::KeptAsideKey("UserData_cr", Persistence::KeptAsideCount + 1)));
    // What was kept survives a restart, and is never what the game reads.
    StartEngine();
    EXPECT_EQ(Read("UserData"), kDefault);
    EXPECT_EQ(prefs().GetString(Persistence::KeptAsideKey("UserData_cr", 1)), "@@@");
}

TEST_F(PersistenceTest, LosingTheInstallIdMakesOlderRecordsUnreadable) {
    Persistence::SaveEncrypted("UserData", kRecord);
    const std::string oldId = prefs().GetString(IdKey());
    prefs().DeleteKey(IdKey());

    LogCapture log;
    // The read finds no id and makes a new one, so the record is unscrambled with the wrong key
    // and comes out as garbage, which is one error and the default.
    EXPECT_EQ(Read("UserData"), kDefault);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    const std::string newId = prefs().GetString(IdKey());
    EXPECT_EQ(newId.size(), 36u);
    EXPECT_NE(newId, oldId);

    Persistence::SaveEncrypted("UserData", kRecord);
    EXPECT_EQ(Read("UserData"), kRecord);
}

TEST_F(PersistenceTest, InstallsWithTheSameSeedGetDifferentKeys) {
    Persistence::SaveEncrypted("UserData", kRecord);
    const std::string firstId = prefs().GetString(IdKey());
    const std::string firstStored = prefs().GetString("UserData_cr");

    const Orb::test::TempDir otherDir("orb-persist");
    // The first engine goes before the second is built, so the save below lands in the second.
    // Both have the same seed and clock, so an id derived from those alone would be the same
    // twice.
    engine_.reset();
    engine::Engine other(ConfigFor(otherDir.path(), clock_));
    Persistence::SaveEncrypted("UserData", kRecord);
    EXPECT_NE(other.prefs().GetString(IdKey()), firstId);
    EXPECT_NE(other.prefs().GetString("UserData_cr"), firstStored);
}

TEST_F(PersistenceTest, TextThatIsNotUtf8IsStillSaved) {
    LogCapture log;
    FTestRecord record = kRecord;
    // 0xFF cannot occur in UTF-8. The save puts U+FFFD, the bytes EF BF BD, in its place and
    // warns, so one bad byte does not cost the whole record.
    record.Name = "Orb\xFF";
    Persistence::SaveEncrypted("UserData", record);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
    EXPECT_EQ(Read("UserData").Name, "Orb\xEF\xBF\xBD");
}

// ---- Time stamps ----

TEST_F(PersistenceTest, TimeStampsUseTheirFixedFormats) {
    const DateTime when = DateTime::FromCivil(2026, 1, 2, 3, 4, 5);
    Persistence::SaveTimeToPersist("Minutes", when, false);
    Persistence::SaveTimeToPersist("Seconds", when, true);
    EXPECT_EQ(prefs().GetString("Minutes"), "01/02/2026 03:04");
    EXPECT_EQ(prefs().GetString("Seconds"), "01/02/2026 03:04:05");

    LogCapture log;
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("Minutes", false), DateTime::FromCivil(2026, 1, 2, 3, 4));
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("Seconds", true), when);
    EXPECT_TRUE(Persistence::GetTimeFromPersistByKey("Missing", true).IsZero());
    EXPECT_TRUE(Persistence::GetTimeFromPersist("", false).IsZero());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PersistenceTest, TimeStampReadWithTheOtherFormatIsTheZeroTime) {
    // The text must fit the chosen format exactly. The last case has the right layout but a month
    // 13 and a day 40.
    const std::pair<std::string_view, bool> cases[] = {
        {"01/02/2026 03:04:05", false}, // written with seconds, read without
        {"01/02/2026 03:04", true},     // and the other way round
        {"2026-01-02 03:04", false},
        {"13/40/2026 03:04", false},
    };
    for (const auto& [text, bSeconds] : cases) {
        LogCapture log;
        EXPECT_TRUE(Persistence::GetTimeFromPersist(text, bSeconds).IsZero()) << text;
        EXPECT_EQ(log.Count(LogLevel::Info, "Error parsing Time!"), 1u) << text;
    }
}

// ---- Visits ----

std::string HistogramJson(const std::vector<std::pair<int, int>>& counts) {
    // Gives the exact stored text: 24 counters, one for each hour, all zero except those listed.
    // Hours must be 0 to 23; the index is not checked.
    std::vector<int> v(24, 0);
    for (auto [hour, n] : counts) {
        v[static_cast<size_t>(hour)] = n;
    }
    return Json{{"visitedTimes", v}}.dump();
}

TEST_F(PersistenceTest, VisitsAreCountedAtMostOncePerHalfHourOfLocalTime) {
    // Hours are counted in local time: 9:00 UTC with an offset of 3 falls in counter 12, not 9.
    // The 40 seconds do not reach the stamp.
    clock_->SetUtc(DateTime::FromCivil(2026, 3, 1, 9, 0, 40));
    clock_->SetLocalOffset(TimeSpan::FromHours(3)); // local 12:00:40
    EXPECT_TRUE(Persistence::IsFirstTimePlaying());
    EXPECT_TRUE(Persistence::GetLastActiveTime().IsZero());

    auto visit = [&] { Persistence::AddVisitedTime(clock_->LocalNow()); };
    visit();
    EXPECT_FALSE(Persistence::IsFirstTimePlaying());
    EXPECT_EQ(prefs().GetString("LastActiveTime"), "03/01/2026 12:00");
    EXPECT_EQ(prefs().GetString("VisitedTime"), HistogramJson({{12, 1}}));

    clock_->Advance(TimeSpan::FromMinutes(10));
    visit(); // 10 minutes later: the same visit
    EXPECT_EQ(prefs().GetString("VisitedTime"), HistogramJson({{12, 1}}));
    // The stamp stays at the counted visit. If each visit moved it, a player coming back every ten
    // minutes would be counted once and never again.
    EXPECT_EQ(prefs().GetString("LastActiveTime"), "03/01/2026 12:00");

    clock_->Advance(TimeSpan::FromMinutes(20));
    visit(); // 30 minutes after the counted one
    EXPECT_EQ(prefs().GetString("VisitedTime"), HistogramJson({{12, 2}}));
    EXPECT_EQ(prefs().GetString("LastActiveTime"), "03/01/2026 12:30");
    EXPECT_EQ(Persistence::GetLastActiveTime(), DateTime::FromCivil(2026, 3, 1, 12, 30));

    clock_->Advance(TimeSpan::FromHours(2));
    visit();
    EXPECT_EQ(prefs().GetString("VisitedTime"), HistogramJson({{12, 2}, {14, 1}}));
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 12);
}

TEST_F(PersistenceTest, ALastVisitInTheFutureDoesNotStopCounting) {
    // The time since a stamp 400 days ahead is negative. Waiting for it to reach half an hour
    // would stop the counting for over a year, so such a stamp is replaced.
    Persistence::SaveTimeToPersist("LastActiveTime", clock_->LocalNow().AddDays(400), false);
    Persistence::AddVisitedTime(clock_->LocalNow());
    EXPECT_EQ(prefs().GetString("VisitedTime"), HistogramJson({{12, 1}}));
    EXPECT_EQ(Persistence::GetLastActiveTime(), clock_->LocalNow());
}

TEST_F(PersistenceTest, BrokenHistogramStartsAgainFromZero) {
    // Three counters instead of 24 make the whole histogram unusable; the old numbers are not
    // carried over.
    prefs().SetString("VisitedTime", R"({"visitedTimes":[1,2,3]})");
    LogCapture log;
    Persistence::AddVisitedTime(DateTime::FromCivil(2026, 1, 1, 5, 0));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u);
    EXPECT_EQ(prefs().GetString("VisitedTime"), HistogramJson({{5, 1}}));
}

TEST_F(PersistenceTest, MostVisitedHourIsTheEarliestLargestCounter) {
    // 11 is the answer when nothing usable is stored, which includes a wrong number of counters
    // and a counter that is a string. A valid histogram of zeros gives 0, and a tie of hours 1 and
    // 2 gives 1.
    const std::pair<std::optional<std::string>, int> cases[] = {
        {std::nullopt, 11},
        {"", 11},
        {"not json", 11},
        {R"({"visitedTimes":[0,5,5,0]})", 11},
        {R"({"visitedTimes":[1,2]})", 11},
        {R"({"other":[]})", 11},
        {R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 11}, // 25 counters
        {R"({"visitedTimes":[0,0,"1",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 11},
        {HistogramJson({}), 0},
        {HistogramJson({{1, 5}, {2, 5}}), 1},
        {HistogramJson({{7, 1}, {11, 3}, {18, 2}}), 11},
        {HistogramJson({{0, 4}, {23, 5}}), 23},
    };
    for (const auto& [stored, hour] : cases) {
        prefs().DeleteKey("VisitedTime");
        if (stored) {
            prefs().SetString("VisitedTime", *stored);
        }
        EXPECT_EQ(Persistence::GetMostVisitedTime(), hour) << stored.value_or("<missing>");
    }
}

// ---- Language ----

TEST_F(PersistenceTest, LanguageDefaultsToZeroUntilChosen) {
    EXPECT_FALSE(Persistence::IsHasSavedLang());
    EXPECT_EQ(Persistence::GetLang(), 0);
    Persistence::SetLang(1);
    EXPECT_TRUE(Persistence::IsHasSavedLang());
    EXPECT_EQ(Persistence::GetLang(), 1);
    EXPECT_EQ(prefs().GetInt("Lang"), 1);
}

// ---- Settings ----

class ScopedEnv {
public:
    // Sets an environment variable for the life of the object and puts the old state back at the
    // end. Only the pointer to the name is kept, so the name must outlive the object; the tests
    // pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because setenv may overwrite the text getenv points to.
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set is removed again, not set to an empty text, which is a
        // different state.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PersistenceSettingsTest, DefaultsHaveTheirFixedLengths) {
    EXPECT_EQ(PersistenceSettings::kDefaultInstallIdKey.size(), 9u);
    EXPECT_EQ(PersistenceSettings::kDefaultKeySuffix.size(), 11u);
}

TEST(PersistenceSettingsTest, EnvironmentOverridesOnlyWithTheRightLength) {
    {
        ScopedEnv id("ORB_INSTALL_ID_KEY", "OtherKey9");
        ScopedEnv suffix("ORB_SAVE_KEY_SUFFIX", "abcdefghijk");
        LogCapture log;
        const auto settings = PersistenceSettings::FromEnvironment();
        EXPECT_EQ(settings.InstallIdKey, "OtherKey9");
        EXPECT_EQ(settings.KeySuffix, "abcdefghijk");
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        ScopedEnv id("ORB_INSTALL_ID_KEY", "short");
        ScopedEnv suffix("ORB_SAVE_KEY_SUFFIX", "wrong\xC3\xA9suffix"); // 11 bytes, not ASCII
        LogCapture log;
        const auto settings = PersistenceSettings::FromEnvironment();
        EXPECT_EQ(settings.InstallIdKey, PersistenceSettings::kDefaultInstallIdKey);
        EXPECT_EQ(settings.KeySuffix, PersistenceSettings::kDefaultKeySuffix);
        EXPECT_EQ(log.Count(LogLevel::Warning, "ORB_INSTALL_ID_KEY"), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, "ORB_SAVE_KEY_SUFFIX"), 1u);
        // The warnings may name the variable, in capitals, but must not quote its value, which the
        // lower-case search would find.
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find("suffix"), std::string::npos) << line.text;
        }
    }
}

} // namespace
