// The arena's mode selector: which template each mode loads, the default template for an unknown
// mode, and the way back to the lobby when a template is missing.

#include "core/game/GameModeSelector.h"

#include "combat/modes/CombatGameMode.h"
#include "core/Configs.h"
#include "core/game/GameScenes.h"
#include "core/game/OrbGameInstance.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Orb {
namespace {

// Checks the mode selector at two levels: first the plain lookup from mode and sub mode to
// template name, then whole runs in an arena scene. A run starts with Prepare, which registers
// templates and scenes, sets the mode on the game instance and asks for the arena. RunSelector
// then steps until a CombatGameMode exists or the lobby is active. Both outcomes end the wait, so
// each test goes on to check which one it got.
TEST(GameModeSelectorTable, ModeAndSubModeChooseTheTemplate) {
    struct Case {
        ECombatMode mode;
        ECombatSubMode sub;
        std::string expected;
        bool bDefault;
    };
    // The sub mode matters only for ARCADE here: BOSS gives BP_ArcadeBoss, while NONE and TBA both
    // give BP_Arcade. QUICK_MATCH keeps its template even with BOSS. The cast 7 checks that a
    // number outside the listed modes takes the same default path as TBA.
    const std::vector<Case> cases = {
        {ECombatMode::QUICK_MATCH, ECombatSubMode::NONE, "BP_QuickMatch", false},
        {ECombatMode::QUICK_MATCH, ECombatSubMode::BOSS, "BP_QuickMatch", false},
        {ECombatMode::ARCADE, ECombatSubMode::BOSS, "BP_ArcadeBoss", false},
        {ECombatMode::ARCADE, ECombatSubMode::NONE, "BP_Arcade", false},
        {ECombatMode::ARCADE, ECombatSubMode::TBA, "BP_Arcade", false},
        {ECombatMode::BOSS_DUEL, ECombatSubMode::BOSS, "BP_BossDuel", false},
        {ECombatMode::TBA, ECombatSubMode::NONE, "BP_Combat", true},
        {static_cast<ECombatMode>(7), ECombatSubMode::NONE, "BP_Combat", true},
    };
    for (const Case& c : cases) {
        // Reset for each row, so a true left by one row can't pass for the next row's answer.
        bool bDefault = false;
        EXPECT_EQ(GameModeSelector::TemplateBaseName(c.mode, c.sub, bDefault), c.expected)
            << static_cast<int>(c.mode) << "/" << static_cast<int>(c.sub);
        EXPECT_EQ(bDefault, c.bDefault) << c.expected;
    }
    EXPECT_EQ(GameModeSelector::TemplateAddress("BP_QuickMatch"),
              "Assets/Orb/Prefabs/Combat/GameModes/BP_QuickMatch.prefab");
}

// An arena and a stub lobby, with the mode templates registered except the ones a test leaves out.
class GameModeSelectorTest : public test::WorldFixture {
protected:
    test::TestWorld::Options WorldOptions() const override {
        test::TestWorld::Options options;
        // Leaves out the game's own registration; Prepare supplies what these tests need.
        options.registerGame = false;
        return options;
    }

    // The missing list takes base names such as BP_BossDuel, not full addresses. A name in it is
    // simply never registered, so loading its address fails.
    void Prepare(ECombatMode mode, const std::vector<std::string>& missing = {}) {
        engine::AssetLoader& loader = *eng().GetSystem<engine::AssetLoader>();
        RegisterConfigTemplates(loader);
        for (const char* name : {"BP_QuickMatch", "BP_Arcade", "BP_ArcadeBoss", "BP_BossDuel", "BP_Combat"}) {
            if (std::find(missing.begin(), missing.end(), name) != missing.end()) {
                continue;
            }
            loader.RegisterTemplate(GameModeSelector::TemplateAddress(name),
                                    [n = std::string(name)](engine::Engine&, engine::GameObject* parent) {
                                        // The object carries the template's base name, which is
                                        // how the tests tell which template was loaded. The lambda
                                        // holds its own copy of that name because it runs long
                                        // after this loop has ended.
                                        engine::GameObject* go = engine::GameObject::Create(n, parent);
                                        // Never begins play: these tests watch the selector only.
                                        go->AddComponent<CombatGameMode>()->SetEnabled(false);
                                        return go;
                                    });
        }
        // An empty scene is enough, since the tests only ask whether the lobby became the active
        // one.
        eng().scenes().Register(LobbySceneName, [](engine::Engine&) {});
        eng().scenes().Register("TestArena", [](engine::Engine& e) { BuildArenaScene(e, "TestArena"); });
        // Set before the scene is requested, so the selector finds the right mode when the arena
        // comes up.
        OrbGameInstance::I()->SetCMode(mode);
        eng().scenes().LoadScene("TestArena");
    }

    // Frames until the selector has finished (a mode object exists or the lobby is on its way).
    bool RunSelector() {
        // True means only that the selector came to an end, not that a mode was loaded: with a
        // missing template it is the lobby that ends the wait.
        return world().StepUntil(
            [] {
                return CombatGameMode::Exist() ||
                       engine::Engine::Current().scenes().ActiveSceneName() == LobbySceneName;
            },
            5.0);
    }
};

TEST_F(GameModeSelectorTest, EachModeLoadsItsTemplate) {
    for (ECombatMode mode : {ECombatMode::QUICK_MATCH, ECombatMode::ARCADE, ECombatMode::BOSS_DUEL}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Prepare(mode);
        ASSERT_TRUE(RunSelector());
        ASSERT_TRUE(CombatGameMode::Exist());
        bool bDefault = false;
        // Uses the lookup with the instance's current sub mode, so this checks that the selector
        // loads what the lookup names; the names themselves are checked in the table test.
        const std::string expected =
            GameModeSelector::TemplateBaseName(mode, OrbGameInstance::GetCombatSubMode(), bDefault);
        EXPECT_EQ(CombatGameMode::I()->gameObject().Name(), expected);
        EXPECT_TRUE(Configs::Exist()); // the selector loaded the registry first
    }
}

TEST_F(GameModeSelectorTest, AnUnknownModeUsesTheDefaultTemplateWithAnError) {
    // Created before Prepare so that it is already listening when the selector logs.
    engine::LogCapture log;
    Prepare(ECombatMode::TBA);
    ASSERT_TRUE(RunSelector());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Default GAME MODE OBJECT in use!"), 1u);
    ASSERT_TRUE(CombatGameMode::Exist());
    EXPECT_EQ(CombatGameMode::I()->gameObject().Name(), "BP_Combat");
}

TEST_F(GameModeSelectorTest, AMissingTemplateLogsAndReturnsToTheLobby) {
    engine::LogCapture log;
    Prepare(ECombatMode::BOSS_DUEL, {"BP_BossDuel"});
    ASSERT_TRUE(RunSelector());
    // BP_Combat is still registered here, so this also shows that a known mode with a missing
    // template does not fall back to the default one.
    EXPECT_FALSE(CombatGameMode::Exist());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable to load Game Mode: BP_BossDuel"), 1u);
    EXPECT_EQ(eng().scenes().ActiveSceneName(), LobbySceneName);
}

TEST_F(GameModeSelectorTest, AModeAlreadyInTheSceneIsKept) {
    Prepare(ECombatMode::QUICK_MATCH);
    world().Step(); // the arena is built
    // The order matters: the object is added after the arena is built, so that it lands in that
    // scene, and before the selector has brought in a mode of its own.
    engine::GameObject::Create("Existing")->AddComponent<CombatGameMode>()->SetEnabled(false);
    // RunSelector would be no use here, as the existing mode already meets its condition. A fixed
    // second gives the selector time to load a template if it were going to.
    world().StepSeconds(1);
    ASSERT_TRUE(CombatGameMode::Exist());
    EXPECT_EQ(CombatGameMode::I()->gameObject().Name(), "Existing");
    EXPECT_EQ(eng().Find("BP_QuickMatch"), nullptr);
}

} // namespace
} // namespace Orb
