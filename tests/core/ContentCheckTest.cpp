#include "core/ContentCheck.h"

#include "ConfigTestDir.h"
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
    BrokenCopy() {
        fs::copy(ShippedContent() / "configs", Dir.path() / "configs",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    nlohmann::ordered_json Read(const std::string& Name) const {
        std::ifstream In(Dir.path() / "configs" / (Name + ".json"));
        return nlohmann::ordered_json::parse(In);
    }
    void Write(const std::string& Name, const nlohmann::ordered_json& J) const { Dir.Write(Name, J.dump(2)); }

    OrbTest::ConfigTestDir Dir;
};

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
    };
    for (const Case& C : Cases) {
        BrokenCopy Copy;
        auto J = Copy.Read(C.File);
        C.Break(J);
        Copy.Write(C.File, J);
        std::ostringstream Out;
        EXPECT_GE(Orb::CheckContent(Copy.Dir.path(), Out), 1) << C.File;
        EXPECT_TRUE(HasLine(Out.str(), C.File, C.UID)) << C.File << " " << C.UID << ":\n" << Out.str();
    }
}

TEST(ContentCheckTest, ReportsUnreadableFilesOnce) {
    BrokenCopy Copy;
    Copy.Dir.Write("AllEffects", R"({"Data": [)");
    Copy.Dir.Write("Orphan", "not json");
    std::ostringstream Out;
    Orb::CheckContent(Copy.Dir.path(), Out);
    const std::string Text = Out.str();
    const auto First = Text.find("configs/AllEffects.json: cannot be read: ");
    ASSERT_NE(First, std::string::npos) << Text;
    EXPECT_EQ(Text.find("configs/AllEffects.json: cannot be read", First + 1), std::string::npos) << Text;
    EXPECT_NE(Text.find("configs/Orphan.json: cannot be read: "), std::string::npos) << Text;
}

TEST(ContentCheckTest, MissingFolderIsAProblemNotACrash) {
    OrbTest::ConfigTestDir Empty;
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
    std::ofstream(Copy.Dir.path() / "physics" / "Layers.json")
        << R"({"Layers": {"Default": 0, "Pickup": 12}, "IgnoredPairs": [["Pickup", "Lava"]]})";
    std::ostringstream Out;
    EXPECT_GE(Orb::CheckContent(Copy.Dir.path(), Out), 1);
    EXPECT_NE(Out.str().find(
                  "physics/Layers.json: Physics ignored pair [\"Pickup\",\"Lava\"] names an unknown layer"),
              std::string::npos)
        << Out.str();
}
