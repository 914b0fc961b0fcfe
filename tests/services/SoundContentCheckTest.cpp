// The sound part of --check-content: faulty recipes, scene lists and named UIDs without a sound.

#include "services/SoundContentCheck.h"

#include "core/ContentCheck.h"
#include "services/SoundUIDs.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Orb {
namespace {

namespace fs = std::filesystem;

// Builds a small content tree in a temporary folder, runs the sound check over it and compares the
// report text and the problem count.
class SoundContentCheckTest : public testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = dir.path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Returns the report and sets problems to the count, so a test can check that both agree.
    std::string Run(int& problems) {
        std::ostringstream out;
        ContentCheck check(dir.path(), out);
        CheckSoundContent(check);
        problems = check.Problems();
        return out.str();
    }
    test::TempDir dir{"orb-sound-check"};
};

// The one test on the real content. The report is printed on failure, so the faulty file can be
// read straight from the test output.
TEST_F(SoundContentCheckTest, ShippedSoundsAreClean) {
    std::ostringstream out;
    ContentCheck check(ORB_CONTENT_DIR, out);
    CheckSoundContent(check);
    EXPECT_EQ(check.Problems(), 0) << out.str();
}

TEST_F(SoundContentCheckTest, EachFaultGetsALine) {
    const std::string sfx = R"({"Kind":"Sfx"})";
    // A numbered clip serves the UID without its number: S_Coins_1 is enough for Coins, as checked
    // further down.
    Write("sounds/S_Coins_1.json", sfx);
    Write("sounds/S_Click.json", sfx);
    Write("sounds/S_Broken.json", R"({"Kind":"Sfx","Decay":-1})");
    Write("sounds/S-dash.json", sfx);
    // Has a working recipe, but its name matches no sound UID, so listing it in a scene is a fault
    // of its own.
    Write("sounds/Beep.json", sfx);
    Write("sounds/scenes/Loading.json",
          R"({"AllClips":["S_Coins_1","S_Nope","Beep"],"BGMusic":"S_Coins_1"})");
    // A plain string where a list is expected. The scene then counts as unreadable, and its
    // missing UIDs are not reported on top.
    Write("sounds/scenes/Lobby.json", R"({"AllClips":"S_Coins_1"})");
    int problems = 0;
    const std::string out = Run(problems);

    const char* expected[] = {
        "sounds/S_Broken.json: 'Decay' is -1, outside 0 to 30",
        "sounds/S-dash.json: a clip name may hold only letters, digits and '_'",
        "sounds/scenes/Loading.json: clip 'S_Nope' has no working recipe",
        "sounds/scenes/Loading.json: clip 'Beep' plays for no sound UID",
        "sounds/scenes/Loading.json: music 'S_Coins_1' is an effect, not a music loop",
        "sounds/scenes/Lobby.json: 'AllClips' must be a list of clip names",
        "sounds/scenes/Arena.json: no sound list at",
        "sounds/: sound UID 'AddXP' has no recipe (S_AddXP.json)",
        "sounds/scenes/Loading.json: sound UID 'Click' is not listed",
    };
    for (const char* line : expected) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n--- got:\n" << out;
    }
    EXPECT_EQ(out.find("Coins' has no recipe"), std::string::npos) << "Coins is played by S_Coins_1";
    EXPECT_EQ(out.find("sounds/scenes/Lobby.json: sound UID"), std::string::npos)
        << "an unreadable list is reported once, not once per UID";
    // More than the listed lines, because each further UID without a recipe adds a problem too.
    EXPECT_GT(problems, int(std::size(expected)));
}

TEST_F(SoundContentCheckTest, NoSoundFolderIsOneProblem) {
    int problems = 0;
    const std::string out = Run(problems);
    // The check stops at the missing folder instead of reporting each UID and scene as missing.
    EXPECT_EQ(problems, 1);
    EXPECT_NE(out.find("sounds/: the folder does not exist"), std::string::npos);
}

} // namespace
} // namespace Orb
