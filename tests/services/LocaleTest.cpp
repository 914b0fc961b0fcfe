// Localization: tables, the language choice, the English fallback, missing keys, language changes and
// LocaleText labels, and the content check's report of keys a table lacks.

#include "services/Locale.h"

#include "core/ContentCheck.h"
#include "core/TimerFormat.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "services/LocaleContentCheck.h"
#include "services/LocaleKeys.h"
#include "services/LocaleTable.h"
#include "services/LocaleText.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Lumo::Lang;
using Lumo::Locale;

// Besides plain entries it holds a repeated key, an empty key and a text with an escape. The raw
// string keeps both backslashes, JSON turns them into one, so the loaded text is One, a backslash,
// N, Two.
const char* const kEnglish = R"({"LanguageCode": "en", "Data": [
  {"SID": "SID_BUY", "LString": "Buy"},
  {"SID": "SID_PLAY", "LString": "Play"},
  {"SID": "SID_PLAY", "LString": "Second play"},
  {"SID": "", "LString": "no key"},
  {"SID": "SID_TWO_LINES", "LString": "One\\NTwo"},
  {"SID": "SID_TIME_FORMAT", "LString": "D,H,M,S"}]})";
// Lacks SID_PLAY and SID_TWO_LINES on purpose: the label case needs a key that English has and
// Russian does not.
const char* const kRussian = R"({"LanguageCode": "ru", "Data": [
  {"SID": "SID_BUY", "LString": "Купить"},
  {"SID": "SID_TIME_FORMAT", "LString": "д,ч,м,с"}]})";

// An engine on its own content folder (tables written by the case) with an asset loader.
class LocaleTest : public testing::Test {
protected:
    // Binary mode keeps the bytes as given, Cyrillic included. The unnamed stream closes at the
    // end of its statement, so the file is complete before an engine reads it.
    void Write(const std::string& Relative, const std::string& Text) {
        const fs::path File = Content.path() / Relative;
        fs::create_directories(File.parent_path());
        std::ofstream(File, std::ios::binary) << Text;
    }
    void WriteBoth() {
        Write("locale/Locale_en.json", kEnglish);
        Write("locale/Locale_ru.json", kRussian);
    }
    // Starts an engine on the case's two folders. Data stays the same for the whole case, so a
    // second engine finds the prefs of the first. Reset Eng before calling this again: make_unique
    // would otherwise build the new engine while the old one still lives. The device locales must
    // be set before InitLocale, which picks the language.
    void StartEngine(std::vector<std::string> DeviceLocales = {}) {
        engine::EngineConfig Config;
        Config.dataDir = Data.path();
        Config.contentDir = Content.path();
        Eng = std::make_unique<engine::Engine>(Config);
        Eng->AddSystem<engine::AssetLoader>();
        engine::Platform::Get().preferredLocales = std::move(DeviceLocales);
    }
    // Initialises a locale and steps until it reports; the flag it reported.
    bool InitLocale() {
        Loc = Eng->CreateObject("Locale")->AddComponent<Locale>();
        bool Reported = false;
        bool Loaded = false;
        // Subscribed before Init, so a report made inside Init itself is not missed. The handler
        // writes to locals of this call and must not fire after it returns.
        auto C = Loc->OnInitDone.Add([&](bool Flag) {
            Reported = true;
            Loaded = Flag;
        });
        Loc->Init();
        // Bounded at ten frames, so a locale that never reports fails the check below instead of
        // hanging the run.
        for (int I = 0; I < 10 && !Reported; ++I) {
            Eng->Tick(1.f / 60.f);
        }
        EXPECT_TRUE(Reported);
        return Loaded;
    }
    // Some cases turn printing off, and a failed ASSERT leaves them early, so it is turned on
    // again here for the next case.
    void TearDown() override { engine::Log::SetPrinting(true); }

    // Members are destroyed in reverse order, so the engine goes before the two folders it works
    // on.
    Orb::test::TempDir Content{"orb-locale-content"};
    Orb::test::TempDir Data{"orb-locale-data"};
    std::unique_ptr<engine::Engine> Eng;
    // Belongs to the engine's object: it dangles after Eng.reset() until InitLocale sets it again.
    Locale* Loc = nullptr;
};

TEST(LocaleTableTest, DeviceLocalesPickTheLanguage) {
    struct Case {
        std::vector<std::string> Locales;
        Lang Expected;
    };
    // RU-ru shows that letter case does not matter and that a hyphen separates as well as an
    // underscore. The rus row shows that the whole language part is compared, not its first two
    // letters.
    const Case Cases[] = {
        {{}, Lang::en},
        {{"ru"}, Lang::ru},
        {{"ru_RU"}, Lang::ru},
        {{"RU-ru"}, Lang::ru},
        {{"de_DE", "ru_RU"}, Lang::en}, // only the first choice counts
        {{"en_US", "ru"}, Lang::en},
        {{"uk_UA"}, Lang::en},
        {{"rus"}, Lang::en},
        {{""}, Lang::en},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Lumo::LangForDeviceLocales(C.Locales), C.Expected)
            << (C.Locales.empty() ? "" : C.Locales[0]);
    }
}

TEST(LocaleTableTest, MalformedTablesAreRefusedOrKeepTheirGoodEntries) {
    struct Case {
        const char* Text;
        bool Reads;
        size_t Entries;
        size_t Skipped;
    };
    // Two hundred nested arrays, to try the parser's depth. Cases keeps a bare pointer into this
    // string, so it must outlive the table.
    const std::string Deep = std::string(200, '[') + std::string(200, ']');
    // Data of the wrong type refuses the table, while absent Data reads as an empty one. In the
    // last row SID_A and SID_C are kept, the latter despite its extra nested field; the number,
    // the entry with a numeric SID and the entry without LString are skipped, giving 2 and 3.
    const Case Cases[] = {
        {"", false, 0, 0},
        {"not json", false, 0, 0},
        {"[]", false, 0, 0},
        {R"({"LanguageCode": "de", "Data": []})", false, 0, 0},
        {R"({"LanguageCode": 1, "Data": []})", false, 0, 0},
        {R"({"LanguageCode": "en", "Data": {}})", false, 0, 0},
        {Deep.c_str(), false, 0, 0},
        {R"({"LanguageCode": "en"})", true, 0, 0},
        {R"({"LanguageCode": "en", "Data": [{"SID": "SID_A", "LString": "A"}, 5, {"SID": 3, "LString": "x"},
           {"SID": "SID_B"}, {"SID": "SID_C", "LString": "C", "More": [[[[1]]]]}]})",
         true, 2, 3},
    };
    for (const Case& C : Cases) {
        Lumo::LocaleData Table;
        std::string Error;
        std::vector<std::string> Skipped;
        EXPECT_EQ(Lumo::ParseLocaleData(C.Text, Table, Error, &Skipped), C.Reads) << C.Text;
        EXPECT_EQ(Table.Data.size(), C.Entries) << C.Text;
        EXPECT_EQ(Skipped.size(), C.Skipped) << C.Text;
        // Error is set just when the table is refused; entries skipped in a table that reads go to
        // the Skipped list instead.
        EXPECT_EQ(Error.empty(), C.Reads) << C.Text;
    }
}

TEST(LocaleTableTest, NewlineEscapeBecomesALineBreak) {
    EXPECT_EQ(Lumo::ReplaceNewlineEscapes("One\\NTwo\\N"), "One\nTwo\n");
    EXPECT_EQ(Lumo::ReplaceNewlineEscapes("a\\n b\\ c\\"), "a\\n b\\ c\\"); // only "\N"
}

TEST_F(LocaleTest, TextsComeFromTheTableWithTheMissingKeyRule) {
    WriteBoth();
    StartEngine();
    EXPECT_EQ(Locale::GetText("SID_BUY"), "SID_BUY"); // nothing ready yet
    ASSERT_TRUE(InitLocale());
    EXPECT_EQ(Locale::I(), Loc);
    EXPECT_EQ(Loc->CurrentLanguage, Lang::en);
    EXPECT_EQ(Locale::GetText("SID_BUY"), "Buy");
    // Spaces and tabs around a key are trimmed before the lookup, and an unknown key comes back
    // trimmed too, as SID_NOPE shows below.
    EXPECT_EQ(Loc->Get("  SID_BUY \t"), "Buy");
    EXPECT_EQ(Loc->Get("SID_PLAY"), "Play"); // the first of two entries
    EXPECT_EQ(Loc->Get(" SID_NOPE "), "SID_NOPE");
    EXPECT_EQ(Loc->Get(""), "");
    EXPECT_EQ(Loc->Get("SID_TWO_LINES"), "One\\NTwo"); // the escape is the label's to turn
    // TimeIds splits the text of SID_TIME_FORMAT at its commas, so D,H,M,S gives four units.
    EXPECT_EQ(Lumo::TimerFormat::TimeIds(), (std::vector<std::string>{"D", "H", "M", "S"}));
}

TEST_F(LocaleTest, TheLanguageComesFromTheSavedChoiceElseTheDeviceAndIsKept) {
    WriteBoth();
    StartEngine({"de_DE"});
    ASSERT_TRUE(InitLocale());
    EXPECT_EQ(Loc->CurrentLanguage, Lang::en);
    // The fallback of -1 tells a saved English, which is 0, from no saved choice at all.
    EXPECT_EQ(Eng->prefs().GetInt("Lang", -1), 0);

    // A later switch of the device to Russian does not change the game's language.
    Eng.reset();
    StartEngine({"ru_RU"});
    ASSERT_TRUE(InitLocale());
    EXPECT_EQ(Loc->CurrentLanguage, Lang::en);

    // A saved Russian wins over an English device.
    Eng->prefs().SetInt("Lang", 1);
    // No save is asked for here, so the value just set must have reached the Data folder by the
    // time this engine is gone.
    Eng.reset();
    StartEngine({"en_US"});
    ASSERT_TRUE(InitLocale());
    EXPECT_EQ(Loc->CurrentLanguage, Lang::ru);
    EXPECT_EQ(Locale::GetText("SID_BUY"), "Купить");
}

TEST_F(LocaleTest, ARussianDeviceStartsInRussian) {
    WriteBoth();
    StartEngine({"ru_RU", "en_US"});
    ASSERT_TRUE(InitLocale());
    EXPECT_EQ(Loc->CurrentLanguage, Lang::ru);
    EXPECT_EQ(Eng->prefs().GetInt("Lang", -1), 1);
    // 65 seconds are 1 minute and 5 seconds, each padded to two digits and followed by the unit
    // letters of the Russian table.
    EXPECT_EQ(Lumo::TimerFormat::ShortTime(65), "01м 05с");
}

TEST_F(LocaleTest, AMissingOrBrokenTableFallsBackToEnglish) {
    // The empty string stands for a table file that is absent; the other two are a file that does
    // not parse and one with an unknown language code.
    for (const char* Russian : {"", "{broken", R"({"LanguageCode": "de"})"}) {
        SCOPED_TRACE(Russian);
        Write("locale/Locale_en.json", kEnglish);
        // Clears the file of the previous round. Removing a file that does not exist is no error,
        // so the first round passes here too.
        fs::remove(Content.path() / "locale/Locale_ru.json");
        if (*Russian) {
            Write("locale/Locale_ru.json", Russian);
        }
        engine::Log::SetPrinting(false);
        StartEngine({"ru"});
        // Initialisation still reports success, because English loaded in place of the Russian the
        // device asked for.
        ASSERT_TRUE(InitLocale());
        EXPECT_EQ(Loc->CurrentLanguage, Lang::en);
        EXPECT_EQ(Locale::GetText("SID_BUY"), "Buy");
        Eng.reset();
    }
}

TEST_F(LocaleTest, WithNoTableAtAllKeysAreShown) {
    engine::Log::SetPrinting(false);
    StartEngine({"ru"});
    // Without tables the locale must still finish and report, with false, inside the frames
    // InitLocale allows.
    EXPECT_FALSE(InitLocale());
    EXPECT_EQ(Locale::I(), Loc); // ready, with keys for texts
    EXPECT_EQ(Locale::GetText(" SID_BUY"), "SID_BUY");
}

TEST_F(LocaleTest, LabelsFollowTheLanguageAndKeepTheirKeyUntilReady) {
    WriteBoth();
    StartEngine();
    // The key is put into the Text before LocaleText is added, so it is there whenever that
    // component first reads it.
    auto MakeLabel = [&](const std::string& Text) {
        engine::GameObject* Go = Eng->CreateObject("Label");
        auto* T = Go->AddComponent<engine::Text>();
        T->text = Text;
        Go->AddComponent<Lumo::LocaleText>();
        return T;
    };
    engine::Text* Early = MakeLabel("SID_TWO_LINES");
    Eng->Tick(1.f / 60.f); // started before the locale is ready: shows its key
    EXPECT_EQ(Early->text, "SID_TWO_LINES");
    ASSERT_TRUE(InitLocale());
    EXPECT_EQ(Early->text, "One\nTwo"); // localized once ready

    engine::Text* Buy = MakeLabel("SID_BUY");
    engine::Text* Missing = MakeLabel("SID_NOPE");
    Eng->Tick(1.f / 60.f);
    EXPECT_EQ(Buy->text, "Buy");
    EXPECT_EQ(Missing->text, "SID_NOPE");

    int Changes = 0;
    auto C = Loc->OnLanguageChangedEvent.Add([&] { ++Changes; });
    Loc->ChangeLanguage(Lang::ru);
    // The result is read after a few frames rather than at once, since loading the other table may
    // take some.
    Eng->Run(3);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Loc->CurrentLanguage, Lang::ru);
    EXPECT_EQ(Eng->prefs().GetInt("Lang", -1), 1);
    EXPECT_EQ(Buy->text, "Купить");
    // A label keeps its key apart from the text it shows; otherwise it would have only the English
    // lines left to look up here.
    EXPECT_EQ(Early->text, "SID_TWO_LINES"); // Russian lacks it: the key
    EXPECT_EQ(Lumo::TimerFormat::TimeIds(), (std::vector<std::string>{"д", "ч", "м", "с"}));

    // A language whose table does not load changes nothing.
    fs::remove(Content.path() / "locale/Locale_en.json");
    engine::Log::SetPrinting(false);
    Loc->ChangeLanguage(Lang::en);
    Eng->Run(3);
    // Still 1: a switch that fails raises no event, and the language and the labels stay as they
    // were.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Loc->CurrentLanguage, Lang::ru);
    EXPECT_EQ(Buy->text, "Купить");
}

TEST(LocaleContentCheckTest, ShippedTablesHaveEveryKey) {
    std::ostringstream Out;
    Orb::ContentCheck Check(ORB_CONTENT_DIR, Out);
    Orb::CheckLocaleContent(Check);
    EXPECT_EQ(Check.Problems(), 0) << Out.str();
}

// Every whole key written in the game's sources is in the code's key list, so the content check covers it.
TEST(LocaleContentCheckTest, KeysWrittenInTheSourcesAreListed) {
    // Begin and end come from two separate calls, so LocaleCodeKeys must return a reference to one
    // list, not a copy.
    const std::set<std::string> Listed(Lumo::LocaleCodeKeys().begin(), Lumo::LocaleCodeKeys().end());
    // The source folders are looked up beside the content folder. A trailing slash in
    // ORB_CONTENT_DIR would break this, as parent_path would then give the content folder itself.
    const fs::path Root = fs::path(ORB_CONTENT_DIR).parent_path();
    // The last character may not be an underscore, so a quoted prefix such as SID_SKILL_, to which
    // code adds a name, does not count as a key. Group 1 is the key without its quotes.
    const std::regex Key("\"(SID_[A-Z0-9_]*[A-Z0-9])\"");
    // A folder that does not exist makes the iterator throw, so this list must follow the source
    // tree. The tests folder is not in it, so keys invented for tests need no listing.
    for (const char* Folder : {"core", "combat", "items", "meta", "services", "ui"}) {
        for (const auto& File : fs::recursive_directory_iterator(Root / Folder)) {
            const auto Ext = File.path().extension();
            if (Ext != ".cpp" && Ext != ".h") {
                continue;
            }
            std::ifstream In(File.path());
            const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
            // The iterator refers into Text and Key, so both must stay alive and unchanged through
            // the loop.
            for (std::sregex_iterator It(Text.begin(), Text.end(), Key), End; It != End; ++It) {
                EXPECT_TRUE(Listed.count((*It)[1].str())) << (*It)[1].str() << " in " << File.path();
            }
        }
    }
}

TEST(LocaleContentCheckTest, ReportsMissingKeysAndBrokenTables) {
    Orb::test::TempDir Dir{"orb-locale-check"};
    auto Write = [&](const std::string& Relative, const std::string& Text) {
        fs::create_directories((Dir.path() / Relative).parent_path());
        std::ofstream(Dir.path() / Relative) << Text;
    };
    // English has every code key but one, and none of the skills; Russian is broken.
    std::string English = R"({"LanguageCode": "en", "Data": [)";
    // Every entry added here ends with a comma, which is why the array is closed below by two more
    // entries: a second SID_BUY and a number in place of an object.
    for (const std::string& Key : Lumo::LocaleCodeKeys()) {
        if (Key != "SID_PLAY") {
            English += R"({"SID": ")" + Key + R"(", "LString": "x"},)";
        }
    }
    English += R"({"SID": "SID_BUY", "LString": "again"}, 7]})";
    Write("locale/Locale_en.json", English);
    Write("locale/Locale_ru.json", "{");
    // The skill's key is built from its UID: DASH asks for SID_SKILL_DASH.
    Write("configs/AllSkills.json", R"({"Skills": [{"UID": "DASH"}]})");
    Write("scenes/Arena_X.json", R"({"Title": "SID_ARENA_X", "Other": "SID_ not a key"})");

    std::ostringstream Out;
    Orb::ContentCheck Check(Dir.path(), Out);
    Orb::CheckLocaleContent(Check);
    const std::string Text = Out.str();
    EXPECT_NE(Text.find("locale/Locale_en.json: key 'SID_PLAY' has no text (used by the game's code)"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("key 'SID_SKILL_DASH' has no text (used by configs/AllSkills.json)"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("key 'SID_ARENA_X' has no text (used by scenes/Arena_X.json)"), std::string::npos)
        << Text;
    EXPECT_NE(Text.find("key 'SID_BUY' is listed twice"), std::string::npos) << Text;
    EXPECT_NE(Text.find("locale/Locale_en.json: entry "), std::string::npos) << Text;
    EXPECT_NE(Text.find("locale/Locale_ru.json: cannot be read"), std::string::npos) << Text;
    // Three missing keys, one repeated key, one bad entry and one unreadable table make six. The
    // broken Russian table counts once, not once for each key, and the scene's text that only
    // begins like a key adds nothing.
    EXPECT_EQ(Check.Problems(), 6) << Text;
}

} // namespace
