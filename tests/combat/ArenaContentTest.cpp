// The shipped arenas and the arena file format: each arena loads, builds its navigation mesh and lets
// every spawn point reach every other; broken files give a clear line and the default arena; the
// content check reports a bad arena; the arena scene builds whole.

#include "combat/arena/ArenaContentCheck.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatInitialization.h"
#include "core/CombatSettingsSO.h"
#include "core/ConfigAssets.h"
#include "core/ContentCheck.h"
#include "core/SceneSettings.h"
#include "core/game/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "tests/combat/ArenaFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace Orb::test {
namespace {

namespace fs = std::filesystem;

// Tests below expect exactly these three, both by count and by name, so a new arena has to be
// added here and in those expectations.
const char* const kArenas[] = {"Arena_Forest", "Arena_Desert", "Arena_Ice"};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error.
std::string ReadFile(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// Creates the missing folders first, as an ofstream will not. The stream is a temporary, so the
// file is closed and complete before the next statement reads it.
void WriteFile(const fs::path& File, const std::string& Text) {
    fs::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary) << Text;
}

class ArenaContentTest : public WorldFixture {};

TEST_F(ArenaContentTest, EveryShippedArenaLoadsCleanAndEverySpawnReachesEveryOther) {
    std::set<std::string> Layouts;
    for (const char* Name : kArenas) {
        SCOPED_TRACE(Name);
        engine::LogCapture Log;
        const FArenaLayout Layout = LoadArenaLayout(eng().contentDir(), Name);
        EXPECT_EQ(Log.CountAt(engine::LogLevel::Error), 0u);
        EXPECT_TRUE(CheckArenaLayout(Layout).empty());
        EXPECT_GE(Layout.SpawnPoints.size(), 10u);
        EXPECT_GE(Layout.Obstacles.size(), 10u);
        EXPECT_FALSE(Layout.PossibleAngles.empty());
        // The whole layout as text goes into a set, so two arenas with the same content would
        // leave fewer than three entries at the end.
        Layouts.insert(nlohmann::ordered_json(Layout).dump());
        for (const float Angle : Layout.PossibleAngles) {
            SCOPED_TRACE(Angle);
            // A new world for each angle keeps the objects and mesh of the previous angle out of
            // this one.
            TestWorld World;
            FArenaLayout Turned = Layout;
            // With a single angle left in the list the builder has no choice, so each listed angle
            // gets its turn.
            Turned.PossibleAngles = {Angle};
            const FArenaObjects A = ArenaBuilder::Build(World.eng(), Name, Turned);
            ASSERT_TRUE(A.bNavMesh);
            World.Step();
            const engine::NavMesh& Nav = engine::NavMesh::Of(World.eng());
            std::vector<engine::Vec3> Points;
            // The points are read from the built scene and not from the layout, so they are where
            // the turned arena really puts them.
            for (engine::GameObject* P : A.Environment->SpawnPosParent->transform().Children()) {
                Points.push_back(P->transform().Position());
            }
            engine::NavMeshHit Hit;
            for (size_t I = 0; I < Points.size(); ++I) {
                // The point must have mesh within 0.3 of it. The assert stops the test here,
                // because paths from a point off the mesh would only repeat the same failure.
                ASSERT_TRUE(Nav.SamplePosition(Points[I], Hit, 0.3f)) << "spawn " << I << " is off the mesh";
                // Starting at I + 1 tries each pair once and in one direction: 12 points give 12 x
                // 11 / 2 = 66 paths.
                for (size_t J = I + 1; J < Points.size(); ++J) {
                    engine::NavMeshPath Path;
                    EXPECT_TRUE(Nav.CalculatePath(Points[I], Points[J], Path));
                    // The status is checked as well as the return value, so that a path which
                    // stops short of the other spawn is not accepted.
                    EXPECT_EQ(Path.status, engine::NavMeshPathStatus::PathComplete) << I << " -> " << J;
                }
            }
        }
    }
    EXPECT_EQ(Layouts.size(), 3u) << "each arena is a layout of its own";
}

TEST_F(ArenaContentTest, EveryCombatSettingDrawsOnlyShippedArenasWithoutRepeats) {
    const std::vector<std::string> Named = FindArenaSceneNames(eng().contentDir());
    // The comparison covers order too: the names must come back sorted, unlike the order in
    // kArenas.
    EXPECT_EQ(Named, (std::vector<std::string>{"Arena_Desert", "Arena_Forest", "Arena_Ice"}));
    for (const char* Setting : {"QM_Easy", "QM_Medium", "QM_Hard", "QM_VeryHard"}) {
        SCOPED_TRACE(Setting);
        const ConfigAssets::ScopedContentDir Scope(eng().contentDir());
        auto Settings = ConfigAssets::Get<CombatSettingsSO>(Setting);
        ASSERT_NE(Settings, nullptr);
        // A fixed seed makes the draws the same on each run.
        engine::Random Rng(5);
        std::set<std::string> Drawn;
        // Three draws from three arenas fill the set only if none repeats; one repeat would leave
        // at most two names. The draws must come from the same Settings object with the same
        // generator.
        for (int I = 0; I < 3; ++I) {
            Drawn.insert(Settings->DrawSceneName(Rng));
        }
        EXPECT_EQ(Drawn, (std::set<std::string>{kArenas[0], kArenas[1], kArenas[2]}));
    }
}

TEST_F(ArenaContentTest, ABrokenFileIsOneClearLineAndTheDefaultArena) {
    const std::string Forest = ReadFile(eng().contentDir() / "scenes" / "Arena_Forest.json");
    // A hundred nested arrays, for the case where the reader must refuse the text and not follow
    // it down.
    std::string Deep;
    for (int I = 0; I < 100; ++I) {
        Deep += "[";
    }
    const struct {
        const char* Name;
        std::string Text;
        const char* Line;
    } Cases[] = {
        {"truncated", Forest.substr(0, Forest.size() / 2), "Arena file cannot be read"},
        {"not an object", "[1, 2, 3]", "not a JSON object"},
        {"wrong type", R"({"Size": "big"})", "Arena file cannot be read"},
        {"bad point", R"({"SpawnPoints": [[1, 2, 3]]})", "a point is [x, y]"},
        {"too deep", "{\"Walls\": " + Deep, "Arena file cannot be read"},
        {"oversized", "{\"ArtFolder\": \"" + std::string(300 * 1024, 'a') + "\"}", "larger than 256 KB"},
        {"empty", "", "Arena file cannot be read"},
    };
    const FArenaLayout Default = DefaultArenaLayout();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TempDir Dir("orb-arena");
        WriteFile(Dir.path() / "scenes" / "Arena_X.json", C.Text);
        engine::LogCapture Log;
        const FArenaLayout Got = LoadArenaLayout(Dir.path(), "Arena_X");
        // Exactly one fallback line is allowed per broken file, and the next check requires that
        // line or another error to name the cause.
        EXPECT_EQ(Log.Count(engine::LogLevel::Error, "the default arena is used"), 1u);
        EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, C.Line));
        // Spawn count and size stand in for the whole layout when deciding that the default was
        // returned.
        EXPECT_EQ(Got.SpawnPoints.size(), Default.SpawnPoints.size());
        EXPECT_EQ(Got.Size, Default.Size);
    }
    // A folder without the file takes the same way out but has its own message, so a missing arena
    // can be told from a broken one.
    TempDir Empty("orb-arena");
    engine::LogCapture Log;
    EXPECT_EQ(LoadArenaLayout(Empty.path(), "Arena_None").SpawnPoints.size(), Default.SpawnPoints.size());
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Arena file is missing, the default arena is used"));
}

TEST_F(ArenaContentTest, UnusableEntriesAreDroppedWithALineEach) {
    TempDir Dir("orb-arena");
    // The polygon is dented at [1, 1], which lies inside the line from [4, 0] to [0, 4], so it is
    // not convex. The first spawn point sits at the centre of the circle, [40, 0] is beyond a 30
    // by 30 arena, and [0, 0.5] is too near the middle.
    WriteFile(Dir.path() / "scenes" / "Arena_X.json", R"({
      "Size": [30, 30],
      "Obstacles": [
        {"Shape": "Circle", "At": [5, 5], "Radius": 1},
        {"Shape": "Polygon", "At": [0, 0], "Points": [[0, 0], [4, 0], [1, 1], [0, 4]]},
        {"Shape": "Star", "At": [1, 1]},
        {"Shape": "Box", "At": [-5, -5], "Size": [0, 2]}
      ],
      "SpawnPoints": [[5, 5], [40, 0], [-10, 10], [0, 0.5]],
      "SafeArea": {"InitialScale": 3, "MinScale": 8},
      "Camera": {"FieldOfView": 70}
    })");
    engine::LogCapture Log;
    const FArenaLayout Got = LoadArenaLayout(Dir.path(), "Arena_X");
    // Indices in the messages are positions in the file, not in the shortened list: the last spawn
    // point is still reported as 3 although entry 1 is dropped.
    for (const char* Line :
         {"Obstacles[1]: a polygon must be convex", "Obstacles[2]: unknown Shape 'Star'",
          "Obstacles[3]: a box needs a positive Size", "SpawnPoints[0]: inside or touching",
          "SpawnPoints[1]: outside the playable rectangle", "SpawnPoints[3]: at the arena's centre",
          "a full battle needs 10", "SafeArea: InitialScale must be at least MinScale",
          "Camera.FieldOfView"}) {
        EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, Line)) << Line;
    }
    // Only the circle is left of the four obstacles.
    EXPECT_EQ(Got.Obstacles.size(), 1u);
    // Kept are [5, 5], although it is inside the circle, and [-10, 10].
    EXPECT_EQ(Got.SpawnPoints.size(), 2u)
        << "the points outside and at the centre go; one in a rock is only reported";
    // The file's 3 and 8 break the rule that the safe area starts at least as large as it ends, so
    // the loader must return a corrected pair.
    EXPECT_GE(Got.SafeArea.InitialScale, Got.SafeArea.MinScale);
    // A field of view of 70 is out of range and must come back as 40, the upper bound the scene
    // test below also uses.
    EXPECT_EQ(Got.Camera.FieldOfView, 40);
}

TEST_F(ArenaContentTest, TheContentCheckReportsABadArena) {
    TempDir Dir("orb-arena-check");
    // Names one arena with a faulty file and one with no file at all; Arena_Orphan below is the
    // reverse, a file that no settings name.
    WriteFile(Dir.path() / "configs" / "QM_X.json", R"({"SceneNames": ["Arena_Bad", "Arena_Gone"]})");
    // The misspelt key is deliberate: it must be reported with the nearest known field as a
    // suggestion, not silently ignored.
    WriteFile(Dir.path() / "scenes" / "Arena_Bad.json", R"({
      "ArtFolder": "art/arenas/Arena_Bad/", "Size": [30, 30], "Obstacels": [],
      "SpawnPoints": [[0, 0], [5, 5], [-5, -5]], "ExpStep": 0.2
    })");
    WriteFile(Dir.path() / "scenes" / "Arena_Orphan.json", "{}");
    fs::create_directories(Dir.path() / "art");
    std::ostringstream Out;
    {
        // The inner block ends this checker before its output is read, and leaves the name free
        // for the second one below.
        ContentCheck Check(Dir.path(), Out);
        CheckArenaFiles(Check);
    }
    const std::string Text = Out.str();
    for (const char* Line :
         {"scenes/Arena_Bad.json: FArenaLayout: unknown field 'Obstacels' (did you mean 'Obstacles'?)",
          "scenes/Arena_Bad.json: SpawnPoints: 3 points, a full battle needs 10",
          "scenes/Arena_Bad.json: ExpStep: 0 (no orbs) or at least 1",
          "scenes/Arena_Bad.json: picture 'art/arenas/Arena_Bad/floor.svg' does not exist",
          "scenes/Arena_Gone.json: the arena 'Arena_Gone' named by the combat settings has no file",
          "scenes/Arena_Orphan.json: no combat settings list this arena"}) {
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
    }

    std::ostringstream Shipped;
    // The same check on the real content must find nothing. Its output goes to a separate stream,
    // so that a failure prints only the shipped content's problems.
    ContentCheck Check(eng().contentDir(), Shipped);
    Check.LoadRegistry();
    CheckArenaFiles(Check);
    EXPECT_EQ(Check.Problems(), 0) << Shipped.str();
}

TEST_F(ArenaContentTest, TheArenaSceneBuildsEveryPart) {
    RegisterTestPickups(eng());
    BuildArenaScene(eng(), "Arena_Desert");
    world().Step();
    for (const char* Path :
         {"CombatInitialization/Containers/Heroes", "CombatInitialization/Containers/Controllers",
          "CombatInitialization/Containers/AIAgents"}) {
        const std::string P(Path);
        engine::GameObject* Root = eng().Find("CombatInitialization");
        ASSERT_NE(Root, nullptr);
        // The search starts at the root object, so the root's own name is cut off:
        // "CombatInitialization/Containers/Heroes" is looked up as "Containers/Heroes".
        EXPECT_NE(Root->transform().Find(P.substr(P.find('/') + 1)), nullptr) << Path;
    }
    auto* Init = eng().Find("CombatInitialization")->GetComponent<CombatInitialization>();
    ASSERT_NE(Init, nullptr);
    EXPECT_TRUE(Init->StartVCam && Init->MainVCam && Init->Environment);
    // The camera with the higher priority is the live one, so the start view must outrank the main
    // view when the scene opens.
    EXPECT_GT(Init->StartVCam->priority, Init->MainVCam->priority) << "the start view is live first";
    // The main camera's field of view must lie within 20 to 40, both ends included.
    EXPECT_GE(Init->MainVCam->fieldOfView, 20);
    EXPECT_LE(Init->MainVCam->fieldOfView, 40);
    ASSERT_NE(engine::Camera::Main(eng()), nullptr);
    for (const char* Name : {"EmojiController", "PostProcessing", "ObjectPool", "GameModeSelector",
                             "SafeArea", "Experience", "XPPickupRespawner"}) {
        EXPECT_NE(eng().Find(Name), nullptr) << Name;
    }
    EXPECT_TRUE(engine::NavMesh::Of(eng()).HasMesh());
    // This is the exact number of spawn points in the desert arena, so adding or removing one in
    // its file means changing it here.
    EXPECT_EQ(Init->Environment->SpawnPosParent->transform().ChildCount(), 12u);
}

} // namespace
} // namespace Orb::test
