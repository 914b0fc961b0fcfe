// The arcade and duel configs' own content checks, on a small campaign written for each case.

#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/ModeContentChecks.h"
#include "core/ConfigAssets.h"
#include "tests/core/ConfigTestDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Builds one stage as JSON. X fills both player counts, so the default gives Players {2, 2}, while
// a boss stage passes 1 to start the user alone. Settings is the name of a settings file and is
// not looked up here, so a case may name one that does not exist.
Json Stage(const char* Settings, const char* SubMode = "NONE", int X = 2) {
    return Json{{"Players", {{"x", X}, {"y", X}}},
                {"AILevelCoef", 1.0},
                {"MechPartLvl", 1},
                {"SubMode", SubMode},
                {"CombatSettingsSO", Settings}};
}

// One difficulty of one chapter: two plain stages and a boss.
Json SoundCampaign() {
    // Brace depth matters: nlohmann turns a list into an object only when each element is a pair
    // starting with a string. The extra pair of braces around a difficulty and a chapter makes
    // each a one-element array, and the three Stage objects also form an array.
    return Json{{"AllDifficulties",
                 {{{"SpriteUID", "T_NORMAL"},
                   {"Chapters",
                    {{{"SpriteUID", "T_FOREST"},
                      {"Combats", {Stage("Plain"), Stage("Plain"), Stage("Boss", "BOSS", 1)}}}}}}}}};
}

class ArcadeContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two settings differ in kind by AILevelInterval and BossScaleCoef, which only Boss
        // has. The cases that swap Plain and Boss rest on this, so adding either field to Plain
        // would defeat them.
        Dir.Write("Plain", R"({"MatchTimeSec": 90, "ActiveMaxPlayers": {"x": 2, "y": 2},
                               "SceneNames": ["Arena_Forest"]})");
        Dir.Write("Boss", R"({"MatchTimeSec": 150, "ActiveMaxPlayers": {"x": 2, "y": 2},
                              "SceneNames": ["Arena_Forest"], "AILevelInterval": {"x": 2, "y": 4},
                              "BossScaleCoef": 2})");
        // The folder must exist first, since an ofstream does not create directories. The two
        // sprites are the ones SoundCampaign names; without their files the sound campaign would
        // report missing pictures.
        std::filesystem::create_directories(Dir.path() / "art" / "arcade");
        for (const char* Sprite : {"T_NORMAL", "T_FOREST"}) {
            std::ofstream(Dir.path() / Orb::ArcadeConfigSO::SpriteArt(Sprite)) << "<svg/>";
        }
    }

    // Runs the path from JSON to a config object to the checker and returns one string per
    // problem. The last argument is the name that opens each reported line, which is why the
    // expected texts start with "ArcadeConfig:".
    std::vector<std::string> Check(const Json& Campaign) {
        const auto Config = Orb::ConfigAssets::FromJson<Orb::ArcadeConfigSO>(Campaign);
        return Orb::ContentChecks::CheckArcadeConfig(*Config, {}, "ArcadeConfig");
    }

    // Declared before Scope, which takes its path: members are built in this order and destroyed
    // in reverse, so the folder outlives the scope that points at it.
    OrbTest::ConfigTestDir Dir;
    // A missing asset is the case's point, not a log line.
    Orb::ConfigAssets::ScopedContentDir Scope{Dir.path(), [](const std::string&, const std::string&) {}};
};

// No lines give "", so comparing with an empty string checks that there are no problems and prints
// them all when there are some.
std::string Joined(const std::vector<std::string>& Lines) {
    std::string Text;
    for (const std::string& L : Lines) {
        Text += L + "\n";
    }
    return Text;
}

TEST_F(ArcadeContentCheckTest, ASoundCampaignHasNoProblems) {
    // This is the baseline for the table below: each case there makes one edit to this campaign,
    // so its line can be put down to that edit.
    EXPECT_EQ(Joined(Check(SoundCampaign())), "");
}

TEST_F(ArcadeContentCheckTest, EachMalformedCampaignIsReportedWithItsChapterAndStage) {
    struct Case {
        const char* Name;
        // Edits a fresh sound campaign in place; Line is the start of the message that edit must
        // produce.
        std::function<void(Json&)> Break;
        const char* Line;
    };
    // The explicit Json& return type is needed: a lambda with a deduced type would return a copy,
    // and the edits made through it would be lost.
    auto Chapter = [](Json& J) -> Json& { return J["AllDifficulties"][0]["Chapters"][0]; };
    const Case Cases[] = {
        {"no difficulties", [](Json& J) { J["AllDifficulties"] = Json::array(); },
         "ArcadeConfig: no difficulties"},
        {"a difficulty without chapters",
         [](Json& J) { J["AllDifficulties"][0]["Chapters"] = Json::array(); },
         "ArcadeConfig: difficulty 0 has no chapters"},
        {"an empty chapter", [&](Json& J) { Chapter(J)["Combats"] = Json::array(); },
         "ArcadeConfig: chapter 0.0 has no stages"},
        {"too short a chapter",
         [&](Json& J) {
             // The boss stays last, so only the length is wrong: 2 stages where at least 3 are
             // needed.
             Chapter(J)["Combats"] = {Stage("Plain"), Stage("Boss", "BOSS", 1)};
         },
         "ArcadeConfig: chapter 0.0 has 2 stages; a chapter has 3 to 5"},
        {"too long a chapter",
         [&](Json& J) {
             // Three plain stages go in front of the three already there, giving 6, one over the
             // limit. Inserting at the front keeps the boss last, so the chapter still ends
             // properly.
             Json& Combats = Chapter(J)["Combats"];
             for (int i = 0; i < 3; ++i) {
                 Combats.insert(Combats.begin(), Stage("Plain"));
             }
         },
         "ArcadeConfig: chapter 0.0 has 6 stages; a chapter has 3 to 5"},
        {"a chapter that ends without its boss", [&](Json& J) { Chapter(J)["Combats"][2] = Stage("Plain"); },
         "ArcadeConfig: chapter 0.0: its last stage must be a boss stage (SubMode BOSS)"},
        {"a boss stage on plain settings",
         [&](Json& J) { Chapter(J)["Combats"][2] = Stage("Plain", "BOSS", 1); },
         "ArcadeConfig: chapter 0.0 stage 2: a boss stage needs boss settings, and Plain has none"},
        {"a plain stage on boss settings", [&](Json& J) { Chapter(J)["Combats"][0] = Stage("Boss"); },
         "ArcadeConfig: chapter 0.0 stage 0: names boss settings Boss but is no boss stage"},
        {"a boss that does not exist",
         [&](Json& J) { Chapter(J)["Combats"][2] = Stage("Boss_9", "BOSS", 1); },
         "ArcadeConfig: chapter 0.0 stage 2: CombatSettingsSO names Boss_9, which does not exist"},
        {"a boss stage with company",
         [&](Json& J) {
             // SubMode and settings stay those of a boss, so the player count of 3 is the only
             // fault.
             Chapter(J)["Combats"][2]["Players"] = {{"x", 3}, {"y", 3}};
         },
         "ArcadeConfig: chapter 0.0 stage 2: a boss stage starts with the user alone"},
        {"a chapter without a picture", [&](Json& J) { Chapter(J)["SpriteUID"] = "T_MOON"; },
         "ArcadeConfig: chapter 0.0: SpriteUID T_MOON has no picture art/arcade/T_MOON.svg"},
        {"a difficulty without a sprite", [](Json& J) { J["AllDifficulties"][0]["SpriteUID"] = ""; },
         "ArcadeConfig: difficulty 0: SpriteUID is not set"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Json Campaign = SoundCampaign();
        C.Break(Campaign);
        const std::vector<std::string> Lines = Check(Campaign);
        // One matching line is enough, and it may go on after the expected start. An edit can
        // therefore cause further problems without failing its case.
        EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [&](const std::string& L) {
            return L.starts_with(C.Line);
        })) << Joined(Lines);
    }
}

TEST_F(ArcadeContentCheckTest, TheDuelNeedsBossSettings) {
    // Each pair holds a settings name and whether it counts as boss settings.
    for (const auto& [Settings, bBoss] : {std::pair{"Boss", true}, std::pair{"Plain", false}}) {
        SCOPED_TRACE(Settings);
        const auto Config =
            Orb::ConfigAssets::FromJson<Orb::BossDuelConfigSO>(Json{{"CombatSettings", Settings}});
        const std::string Text =
            Joined(Orb::ContentChecks::CheckBossDuelConfig(*Config, {}, "BossDuelConfig"));
        // For Boss the message must be absent, so the comparison gives true and equals bBoss; for
        // Plain it must be present, giving false on both sides. Other problems in the text do not
        // matter here.
        EXPECT_EQ(Text.find("has none of the boss settings' fields") == std::string::npos, bBoss) << Text;
    }
}

} // namespace
