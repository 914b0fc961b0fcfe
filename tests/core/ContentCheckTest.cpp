/*
 * Runs the content checker over the shipped data and over copies with one deliberate mistake. Each
 * test edits or replaces a file in a temporary copy, calls CheckContent on that folder, and
 * compares the returned number of problems and the printed lines. Most tests work from a table of
 * cases and make a new copy for each one, so mistakes do not add up. Tests that expect exactly one
 * problem also guard against follow-on reports, and they rely on the shipped content itself having
 * none.
 */
#include "core/ContentCheck.h"

#include "ConfigTestDir.h"
#include "core/SceneSettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path ShippedContent() {
    return engine::Engine::FindContentDir({});
}

// The shipped content with one file replaced by an edited copy.
class BrokenCopy {
public:
    // Copies whole folders because the checker follows references between files; a lone config
    // would drown the intended mistake in missing ones. overwrite_existing replaces files already
    // in the target, where copying would otherwise throw.
    BrokenCopy() {
        for (const char* Folder : {"configs", "scenes", "physics", "sounds", "names", "locale", "ui"}) {
            fs::copy(ShippedContent() / Folder, Dir.path() / Folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
    // Reads from the copy, so an edit starts from real content and can be written back with
    // Write().
    nlohmann::ordered_json Read(const std::string& Name) const {
        std::ifstream In(Dir.path() / "configs" / (Name + ".json"));
        return nlohmann::ordered_json::parse(In);
    }
    void Write(const std::string& Name, const nlohmann::ordered_json& J) const { Dir.Write(Name, J.dump(2)); }

    OrbTest::ConfigTestDir Dir;
};

// The baseline for the other tests: with no edits the count is 0 and nothing is logged as an
// error.
TEST(ContentCheckTest, ShippedContentIsClean) {
    std::ostringstream Out;
    engine::LogCapture Log;
    EXPECT_EQ(Orb::CheckContent(ShippedContent(), Out), 0) << Out.str();
    EXPECT_EQ(Log.CountAt(engine::LogLevel::Error), 0u);
}

// The wording belongs to each feature's validator; a line must name the file and the dangling UID.
bool HasLine(const std::string& Text, const std::string& File, const std::string& UID) {
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);) {
        // File and UID have to be on the same line. A UID reported under some other file does not
        // count, since that would send the reader to the wrong place.
        if (Line.starts_with("configs/" + File + ".json: ") && Line.find(UID) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ContentCheckTest, ReportsEachBrokenReference) {
    struct Case {
        const char* File;
        std::function<void(nlohmann::ordered_json&)> Break;
        std::string UID;
    };
    // Each case names a file, an edit and the text its line must contain. The first group breaks
    // references, the second misspells field names, and the last puts numbers out of range.
    const Case Cases[] = {
        {"AllGuns", [](auto& J) { J["Data"][1]["Shots"][0]["BulletUID"] = "Laser"; }, "Laser"},
        {"AllSkills", [](auto& J) { J["Skills"][0]["Effects"][0]["UID"] = "Warp"; }, "Warp"},
        {"QM_Easy", [](auto& J) { J["CombatReward"][0]["UID"] = "GOLD"; }, "GOLD"},
        {"QM_Hard", [](auto& J) { J["SceneNames"] = nlohmann::ordered_json::array(); }, "SceneNames"},
        {"QM_Medium", [](auto& J) { J["ForbiddenSkillsForAI"] = {"TELEPORT"}; }, "TELEPORT"},
        {"LevelUpConfig", [](auto& J) { J["LvlUpSkills"] = {"NAP"}; }, "'NAP'"},
        {"Configs", [](auto& J) { J["InitialInventory"][4]["UID"] = "DRAGON_9"; }, "'DRAGON_9'"},
        {"Configs", [](auto& J) { J["AllGuns"] = "Guns"; }, "asset 'Guns' of AllGuns does not exist"},
        {"ShopSettings", [](auto& J) { J["ShopItems"][0]["ItemWithPrice"]["Data"]["UID"] = "GoldBox"; },
         "'GoldBox'"},
        // Field names and numbers checked against each record's declared fields.
        {"AllGuns",
         [](auto& J) {
             auto& Gun = J["Data"][0];
             Gun["FireCoolDown"] = Gun["FireCooldown"];
             Gun.erase("FireCooldown");
         },
         "Data[0]: unknown field 'FireCoolDown' (did you mean 'FireCooldown'?)"},
        {"AllSkills", [](auto& J) { J["Skills"][0]["Effects"][0]["bUnqiue"] = true; },
         "Skills[0].Effects[0]: unknown field 'bUnqiue' (did you mean 'bUnique'?)"},
        {"LootBoxes", [](auto& J) { J["Colour"] = "red"; }, "unknown field 'Colour'"},
        // Assets reached by name from other assets are checked as their own type.
        {"QM_Easy", [](auto& J) { J["MatchTimeSek"] = 90; },
         "unknown field 'MatchTimeSek' (did you mean 'MatchTimeSec'?)"},
        {"Arcade_Boss_1", [](auto& J) { J["BossScaleCoeff"] = 2; }, "did you mean 'BossScaleCoef'?"},
        {"LootBoxGacha", [](auto& J) { J["Boxes"][0]["RewardList"] = nlohmann::ordered_json::array(); },
         "Boxes[0]: unknown field 'RewardList' (did you mean 'RewardsList'?)"},
        {"Configs", [](auto& J) { J["AllGun"] = "AllGuns"; },
         "unknown field 'AllGun' (did you mean 'AllGuns'?)"},
        {"QM_Hard", [](auto& J) { J["MatchTimeSec"] = -5; },
         "MatchTimeSec: -5 is outside its sensible range"},
        {"AllGuns", [](auto& J) { J["Data"][1]["Shots"][0]["Delay"] = -0.5; },
         "Data[1].Shots[0].Delay: -0.5 is outside its sensible range"},
        {"AllEffects", [](auto& J) { J["Data"][0]["Duration"] = 1e30; },
         "Data[0].Duration: 1e+30 is outside"},
    };
    for (const Case& C : Cases) {
        BrokenCopy Copy;
        auto J = Copy.Read(C.File);
        C.Break(J);
        Copy.Write(C.File, J);
        std::ostringstream Out;
        // At least one and not exactly one, because a single edit can upset several checks, for
        // example a misspelled field that also leaves the right one missing.
        EXPECT_GE(Orb::CheckContent(Copy.Dir.path(), Out), 1) << C.File;
        EXPECT_TRUE(HasLine(Out.str(), C.File, C.UID)) << C.File << " " << C.UID << ":\n" << Out.str();
    }
}

TEST(ContentCheckTest, ReportsUnreadableFilesOnce) {
    BrokenCopy Copy;
    Copy.Dir.Write("AllEffects", R"({"Data": [)");
    // The test adds no reference to this file, so it is reported only if the checker looks at the
    // folder's files and not just at those reached by name.
    Copy.Dir.Write("Orphan", "not json");
    std::ostringstream Out;
    Orb::CheckContent(Copy.Dir.path(), Out);
    const std::string Text = Out.str();
    const auto First = Text.find("configs/AllEffects.json: cannot be read: ");
    ASSERT_NE(First, std::string::npos) << Text;
    // Searches on from just past the first match. AllEffects is used by other assets, and its read
    // error must not be repeated for them.
    EXPECT_EQ(Text.find("configs/AllEffects.json: cannot be read", First + 1), std::string::npos) << Text;
    EXPECT_NE(Text.find("configs/Orphan.json: cannot be read: "), std::string::npos) << Text;
}

TEST(ContentCheckTest, NumbersBeyondTheirTypeAndDeepNestingAreReadErrorsNotCrashes) {
    struct Case {
        const char* File;
        std::string Text;
        const char* Reason;
    };
    // 1e308 fits a double but not a float, whose limit is about 3.4e38. 8461E9 is far above
    // 2147483647, the largest 32-bit integer. The brackets are valid JSON, but their depth must be
    // refused with a message and not end in a stack overflow.
    const Case Cases[] = {
        {"AllGuns", R"({"Data": [{"ID": "X", "FireCooldown": 1e308}]})", "out of float range"},
        {"AllSkills", R"({"Skills": [], "MaxActiveSkills": 8461E9})", "not a 32-bit integer"},
        {"AllEffects", std::string(100000, '[') + std::string(100000, ']'), "nested 100000 levels deep"},
    };
    for (const Case& C : Cases) {
        BrokenCopy Copy;
        Copy.Dir.Write(C.File, C.Text);
        std::ostringstream Out;
        EXPECT_GE(Orb::CheckContent(Copy.Dir.path(), Out), 1) << C.File;
        EXPECT_TRUE(HasLine(Out.str(), C.File, C.Reason)) << C.File << ":\n" << Out.str();
    }
}

// Files that read but cannot be meant: a null root, negative durations, radii, amounts and maximums,
// a zeroed-out config, an astronomic level-up curve, a file padded far past any config's size.
TEST(ContentCheckTest, ReportsContentThatCannotBeTrue) {
    using Json = nlohmann::ordered_json;
    struct Case {
        const char* File;
        std::function<void(Json&)> Break; // on the shipped file; empty: Text is the whole file
        std::string Text;
        std::string Line;
    };
    // A case either edits the shipped file or replaces it with Text. The last one is a small
    // record followed by 300 KB of spaces, which JSON allows, so its size alone puts it over the
    // 256 KB limit.
    const Case Cases[] = {
        {"LevelUpConfig", {}, "null", "cannot be read: it holds null"},
        {"AllSales", {}, "null", "cannot be read: it holds null"},
        {"ShopSettings", {}, "null", "cannot be read: it holds null"},
        {"WeaponObjects", {}, "null", "cannot be read: it holds null"},
        {"AllEffects", [](Json& J) { J["Data"][0]["Duration"] = -5; }, "", "Data[0].Duration: -5 is outside"},
        {"WeaponObjects", [](Json& J) { J["Projectiles"][0]["Radius"] = -1; }, "", "Radius: -1 is outside"},
        {"QM_Easy", [](Json& J) { J["CombatReward"][0]["Amount"] = -10; }, "",
         "CombatReward[0].Amount: -10 is outside"},
        {"EvoUpgradeConfig", [](Json& J) { J["CostCoefByEvoLevel"][1] = -2; }, "",
         "CostCoefByEvoLevel[1]: -2 is outside"},
        {"AllSkills", [](Json& J) { J["Skills"][0]["MaxAmount"] = -3; }, "", "MaxAmount: -3 is outside"},
        {"SupplyPoint",
         {},
         R"({"TotalSkills": 0, "HealCost": {"Type": "Resource", "UID": "HARD", "Amount": 0}})",
         "every number in it is 0"},
        {"LevelUpConfig", [](Json& J) { J["LevelScaleCurve"]["Keys"][1]["Value"] = 1e308; }, "",
         "LevelScaleCurve.Keys[1]: a key needs"},
        {"QM_Easy", {}, R"({"MatchTimeSec": 90})" + std::string(300 * 1024, ' '), "larger than 256 KB"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Line);
        BrokenCopy Copy;
        // An empty std::function tests as false, which is how the cases written with {} select the
        // whole-file replacement.
        if (C.Break) {
            auto J = Copy.Read(C.File);
            C.Break(J);
            Copy.Write(C.File, J);
        } else {
            Copy.Dir.Write(C.File, C.Text);
        }
        std::ostringstream Out;
        EXPECT_GE(Orb::CheckContent(Copy.Dir.path(), Out), 1) << C.File;
        EXPECT_TRUE(HasLine(Out.str(), C.File, C.Line)) << C.File << ":\n" << Out.str();
    }
}

// The game runs without the loading and lobby settings (on built-in defaults, with a log line), but a
// content folder that lost them is reported.
TEST(ContentCheckTest, AMissingSceneFileIsAProblemAndTheGameSaysItFellBack) {
    for (const char* Scene : {"Loading", "Lobby"}) {
        BrokenCopy Copy;
        fs::remove(Copy.Dir.path() / "scenes" / (std::string(Scene) + ".json"));
        std::ostringstream Out;
        // Exactly one problem: the lost file is reported once and brings no further lines with it.
        EXPECT_EQ(Orb::CheckContent(Copy.Dir.path(), Out), 1) << Out.str();
        EXPECT_NE(Out.str().find("scenes/" + std::string(Scene) + ".json: is missing"), std::string::npos)
            << Out.str();
        engine::LogCapture Log;
        // The game's own reader takes the same folder and carries on with an empty result. It logs
        // a warning and leaves the judgement to the content check.
        EXPECT_TRUE(Orb::ReadSceneSettings(Copy.Dir.path(), Scene).empty());
        EXPECT_TRUE(
            Log.Contains(engine::LogLevel::Warning, "Scene settings file is missing, defaults are used"));
    }
}

// A wrong type makes its file unreadable: that is the one report, not one for every reference to
// what the file would have held.
TEST(ContentCheckTest, OneTypeErrorIsReportedOnce) {
    struct Case {
        const char* File;
        std::function<void(nlohmann::ordered_json&)> Break;
    };
    const Case Cases[] = {
        {"EvolutionConfig", [](auto& J) { J["AllForms"][0]["Lvl"] = "one"; }},
        {"LootBoxes", [](auto& J) { J["LootBoxes"][0]["RewardAmount"] = "two"; }},
        {"LootBoxGacha", [](auto& J) { J["Boxes"][0]["RewardsList"][0]["Weight"] = "heavy"; }},
        {"QM_Easy", [](auto& J) { J["MatchTimeSec"] = "long"; }},
        {"AllEffects", [](auto& J) { J["Data"][0]["FVals"] = 3; }},
    };
    for (const Case& C : Cases) {
        BrokenCopy Copy;
        auto J = Copy.Read(C.File);
        C.Break(J);
        Copy.Write(C.File, J);
        std::ostringstream Out;
        // The exact count is the point here. Skills refer to effects by UID, for example, so an
        // unreadable AllEffects could otherwise produce a line for each of those references.
        EXPECT_EQ(Orb::CheckContent(Copy.Dir.path(), Out), 1) << C.File << ":\n" << Out.str();
        EXPECT_TRUE(HasLine(Out.str(), C.File, "cannot be read")) << C.File << ":\n" << Out.str();
    }
}

TEST(ContentCheckTest, ReadsTheSceneSettingsToo) {
    struct Case {
        const char* Scene;
        const char* Text;
        const char* Line;
    };
    // -2 is readable but out of range, while 1e308 cannot be read into the field at all, so the
    // two give different messages. Arena9 holds valid JSON and is reported for its name alone.
    const Case Cases[] = {
        {"Loading", R"({"bWait": true, "WaitTmie": 2})",
         "unknown field 'WaitTmie' (did you mean 'WaitTime'?)"},
        {"Loading", R"({"WaitTime": 1e308})", "cannot be read: "},
        {"Loading", R"({"WaitTime": -2})", "WaitTime: -2 is outside its sensible range"},
        {"Lobby", R"({"SearchTimeMin": 3, "SearchTimeMax": 90})", "SearchTimeMax: 90 is outside"},
        {"Lobby", R"({"SearchTimeMin": "soon"})", "cannot be read: "},
        {"Lobby", "not json", "cannot be read: "},
        {"Arena9", "{}", "no scene of the game reads this file"},
    };
    for (const Case& C : Cases) {
        BrokenCopy Copy;
        fs::create_directories(Copy.Dir.path() / "scenes");
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the checker reads it.
        std::ofstream(Copy.Dir.path() / "scenes" / (std::string(C.Scene) + ".json")) << C.Text;
        std::ostringstream Out;
        EXPECT_EQ(Orb::CheckContent(Copy.Dir.path(), Out), 1) << C.Text << ":\n" << Out.str();
        EXPECT_NE(Out.str().find("scenes/" + std::string(C.Scene) + ".json: "), std::string::npos)
            << Out.str();
        EXPECT_NE(Out.str().find(C.Line), std::string::npos) << C.Text << ":\n" << Out.str();
    }
}

TEST(ContentCheckTest, MissingFolderIsAProblemNotACrash) {
    OrbTest::ConfigTestDir Empty;
    // Leaves the content folder in place but without configs. The checker has to report the main
    // config as not found and return normally.
    fs::remove_all(Empty.path() / "configs");
    std::ostringstream Out;
    EXPECT_GT(Orb::CheckContent(Empty.path(), Out), 0);
    EXPECT_NE(Out.str().find("configs/Configs.json: cannot be read: file not found"), std::string::npos)
        << Out.str();
}

} // namespace

TEST(ContentCheckTest, ReportsABadPhysicsLayerFile) {
    BrokenCopy Copy;
    fs::create_directories(Copy.Dir.path() / "physics");
    // Pickup is declared as a layer and Lava is not, so the ignored pair has one unknown end.
    std::ofstream(Copy.Dir.path() / "physics" / "Layers.json")
        << R"({"Layers": {"Default": 0, "Pickup": 12}, "IgnoredPairs": [["Pickup", "Lava"]]})";
    std::ostringstream Out;
    EXPECT_GE(Orb::CheckContent(Copy.Dir.path(), Out), 1);
    EXPECT_NE(Out.str().find(
                  "physics/Layers.json: Physics ignored pair [\"Pickup\",\"Lava\"] names an unknown layer"),
              std::string::npos)
        << Out.str();
}

namespace {

// Drops every draw of a form from the loot box tables.
void DropDraws(nlohmann::ordered_json& Gacha, const std::string& Form) {
    for (auto& Box : Gacha["Boxes"]) {
        auto& List = Box["RewardsList"];
        // erase returns the element after the removed one, so the iterator moves on by itself only
        // when an entry is kept. end() is read anew each round because erasing changes it.
        for (auto It = List.begin(); It != List.end();) {
            It = (*It)["Item"]["UID"] == Form ? List.erase(It) : It + 1;
        }
    }
}

TEST(ContentCheckTest, AFormNoFreeSourceGrantsIsReported) {
    struct Case {
        const char* What;
        std::function<void(nlohmann::ordered_json&)> Break;
    };
    // In both cases SHARK_5 still exists as a form. The second shows that being listed in a draw
    // table is not enough: the player must also be able to get the box.
    const Case Cases[] = {
        {"drawn from no box", [](auto& Gacha) { DropDraws(Gacha, "SHARK_5"); }},
        // Only a table no box of the slots, battles or roads opens draws it.
        {"drawn only from a box no one gives",
         [](auto& Gacha) {
             DropDraws(Gacha, "SHARK_5");
             // nlohmann reads a brace list made up of string-led pairs as an object and other
             // lists as arrays. The extra braces around the single reward are what make
             // RewardsList an array.
             Gacha["Boxes"].push_back(
                 {{"BoxUID", "COLLECTOR"},
                  {"RewardsList",
                   {{{"Item", {{"Type", "EvoForm"}, {"UID", "SHARK_5"}, {"Amount", 1}, {"MaxAmount", 1}}},
                     {"Weight", 1}}}}});
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        BrokenCopy Copy;
        auto Gacha = Copy.Read("LootBoxGacha");
        C.Break(Gacha);
        Copy.Write("LootBoxGacha", Gacha);
        std::ostringstream Out;
        EXPECT_EQ(Orb::CheckContent(Copy.Dir.path(), Out), 1) << Out.str();
        // The line is filed under EvolutionConfig, where the form is defined, although the edit
        // was made in LootBoxGacha.
        EXPECT_TRUE(HasLine(Out.str(), "EvolutionConfig", "form SHARK_5 is granted by no source"))
            << Out.str();
    }
}

} // namespace
