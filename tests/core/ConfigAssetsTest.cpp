/*
 * Checks how config assets are loaded, cached and linked, using small JSON files written to a
 * temporary folder. Get parses a file on first use, calls OnEnable and then hands out the same
 * object until Reset; Parse reads without the cache and returns its error to the caller. The later
 * tests cover references between assets and a scope that redirects reading to another folder.
 */
#include "core/ConfigAssets.h"

#include "ConfigTestDir.h"
#include "core/ConfigRef.h"
#include "core/JsonFields.h"
#include "core/LevelUpConfigSO.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using Orb::ConfigAssets;

// A minimal asset that counts its OnEnable calls, so a second load of the same file would be
// visible.
struct FCountingAsset {
    int Value = 0;
    int Enabled = 0;
    void OnEnable() { ++Enabled; }
};

void from_json(const nlohmann::ordered_json& J, FCountingAsset& A) {
    if (Lumo::JsonFields::IsRecord(J, "FCountingAsset")) {
        Lumo::JsonFields::Read(J, "Value", A.Value);
    }
}

class ConfigAssetsTest : public testing::Test {
protected:
    OrbTest::ConfigTestDir Dir;
    // Must be declared after Dir, whose path it is built from. Members are destroyed in reverse,
    // so the engine also goes before its folder.
    engine::Engine Eng{OrbTest::EngineConfigFor(Dir.path())};
};

TEST_F(ConfigAssetsTest, ParsedOnceAndShared) {
    Dir.Write("Counting", R"({"Value": 7})");
    const auto First = ConfigAssets::Get<FCountingAsset>("Counting");
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->Value, 7);
    EXPECT_EQ(First->Enabled, 1);
    // The file changing on disk does not matter once cached.
    Dir.Write("Counting", R"({"Value": 8})");
    // Equal pointers and a count still at 1 show that the file was not read again.
    EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Counting"), First);
    EXPECT_EQ(First->Enabled, 1);

    ConfigAssets::Reset();
    EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Counting")->Value, 8);
}

TEST_F(ConfigAssetsTest, FailuresAreLoggedOnceWithTheFileAndGiveNothing) {
    Dir.Write("Broken", R"({"Value": )");
    Dir.Write("WrongType", R"({"Value": "seven"})");
    struct Case {
        std::string Name;
        std::string Expected;
    };
    // The cases are a missing file, broken syntax, a wrong value type, and two names containing a
    // path, which are refused as asset names.
    for (const Case& C : {Case{"Missing", "configs/Missing.json: file not found"},
                          Case{"Broken", "configs/Broken.json: [json.exception.parse_error"},
                          Case{"WrongType", "configs/WrongType.json: [json.exception.type_error"},
                          Case{"../secrets", "configs/../secrets.json: not a valid asset name"},
                          Case{"a/b", "not a valid asset name"}}) {
        engine::LogCapture Log;
        EXPECT_EQ(ConfigAssets::Get<FCountingAsset>(C.Name), nullptr) << C.Name;
        // The second request also gives null but logs nothing: a failure is remembered like a
        // success.
        EXPECT_EQ(ConfigAssets::Get<FCountingAsset>(C.Name), nullptr) << C.Name;
        EXPECT_EQ(Log.CountAt(LogLevel::Error), 1u) << C.Name;
        EXPECT_TRUE(Log.Contains(LogLevel::Error, C.Expected)) << C.Name << ": " << Log.Lines().at(0).text;
    }
}

TEST_F(ConfigAssetsTest, OneObjectPerFileAndType) {
    Dir.Write("LevelUp", R"({"LvlUpSkills": ["HEAL"]})");
    const auto A = ConfigAssets::Get<Orb::LevelUpConfigSO>("LevelUp");
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->LvlUpSkills, std::vector<std::string>{"HEAL"});
    // The cache tells assets apart by type as well as by name, so one file read as two types gives
    // two objects.
    EXPECT_NE(static_cast<void*>(ConfigAssets::Get<FCountingAsset>("LevelUp").get()),
              static_cast<void*>(A.get()));
}

TEST_F(ConfigAssetsTest, PutAndParseOutsideTheCache) {
    auto Mine = std::make_shared<FCountingAsset>();
    Mine->Value = 42;
    ConfigAssets::Put("Injected", Mine);
    // Injected has no file, so the object can only come from Put.
    EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Injected"), Mine);

    Dir.Write("Counting", R"({"Value": 3})");
    std::string Error;
    const auto Parsed = ConfigAssets::Parse<FCountingAsset>(Dir.path(), "Counting", Error);
    ASSERT_NE(Parsed, nullptr);
    EXPECT_EQ(Parsed->Value, 3);
    EXPECT_EQ(ConfigAssets::Parse<FCountingAsset>(Dir.path(), "Nope", Error), nullptr);
    EXPECT_EQ(Error, "file not found");
}

} // namespace

namespace {

// An asset that refers to its own type, which makes chains and cycles possible.
struct FLinked {
    int Value = 0;
    Orb::ConfigRef<FLinked> Next;
};

void from_json(const nlohmann::ordered_json& J, FLinked& L) {
    Lumo::JsonFields::Read(J, "Value", L.Value);
    if (auto It = J.find("Next"); It != J.end()) {
        Orb::ReadConfigRef<FLinked>(*It, L.Next);
    }
}

TEST_F(ConfigAssetsTest, ReferencesResolveAndCyclesFail) {
    Dir.Write("A", R"({"Value": 1, "Next": "B"})");
    // A names B, and B holds its successor in place, so one chain covers both kinds of reference.
    Dir.Write("B", R"({"Value": 2, "Next": {"Value": 3}})");
    Dir.Write("Loop", R"({"Value": 9, "Next": "Loop"})");
    const auto A = ConfigAssets::Get<FLinked>("A");
    ASSERT_TRUE(A && A->Next && A->Next->Next);
    EXPECT_EQ(A->Next.get(), ConfigAssets::Get<FLinked>("B").get());
    EXPECT_EQ(A->Next->Next->Value, 3);

    engine::LogCapture Log;
    const auto Loop = ConfigAssets::Get<FLinked>("Loop");
    ASSERT_NE(Loop, nullptr);
    // The cycle costs only the reference: Loop itself loads, with Next left null.
    EXPECT_FALSE(Loop->Next);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "configs/Loop.json: refers to itself"));
}

TEST_F(ConfigAssetsTest, ScopedContentDirReadsElsewhereAndReportsToItsCallback) {
    OrbTest::ConfigTestDir Other;
    Dir.Write("Counting", R"({"Value": 1})");
    Other.Write("Counting", R"({"Value": 2})");
    EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Counting")->Value, 1);
    std::vector<std::string> Failures;
    {
        // Within the scope the other folder is read in spite of the cached value 1, and failures
        // go to the callback instead of the log.
        ConfigAssets::ScopedContentDir Scope(Other.path(),
                                             [&](const std::string& Name, const std::string& Error) {
                                                 Failures.push_back(Name + ": " + Error);
                                             });
        engine::LogCapture Log;
        EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Counting")->Value, 2);
        EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Gone"), nullptr);
        EXPECT_EQ(Log.CountAt(LogLevel::Error), 0u);
    }
    EXPECT_EQ(Failures, std::vector<std::string>{"Gone: file not found"});
    // Leaving the scope brings back the original folder's value.
    EXPECT_EQ(ConfigAssets::Get<FCountingAsset>("Counting")->Value, 1);
}

} // namespace
