/*
 * Drives the grid controller inside a test engine, with fakes for the lobby stage and the grid
 * screen. The fakes store the arguments they are called with, so comparing whole vectors catches a
 * missing, extra or reordered call. The controller reads its rules through WorldSource, a view
 * over the fixture's user and items, so a change of the active branch shows in T.User. BeginPlay
 * picks the first form and subscribes to the stage, while the engine's tick makes the controller
 * look for the screen.
 */
#include "meta/EvoGridController.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "tests/meta/EvoTestWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using EVO::EvoGridController;
using EVO::FEvoForm;

// The controller holds its stage as a plain Component, so the fake has to be a component and the
// stage interface at once.
class FakeStage : public engine::Component, public EVO::IEvoFormsStage {
public:
    engine::Event<const FEvoForm&> Switch;
    std::vector<int> Refreshed;
    std::vector<bool> Toggled;
    std::vector<std::string> Shown;

    engine::Event<const FEvoForm&>& UnitSwitchEvent() override { return Switch; }
    void RefreshBranch(int BranchIndex) override { Refreshed.push_back(BranchIndex); }
    void ToggleOtherForms(bool bEnable) override { Toggled.push_back(bEnable); }
    void InventorySwitchHeroVisual(const FEvoForm& Form) override { Shown.push_back(Form.UID()); }
};

class FakeScreen : public engine::Component, public EVO::IEvoGridScreen {
public:
    std::vector<int> Active;
    void OnSetActiveBranch(int Branch) override { Active.push_back(Branch); }
};

class EvoGridControllerTest : public testing::Test {
protected:
    void SetUp() override {
        T.Own("WOLF_1", 0, 1);
        T.Own("BEAR_2", 0, 1); // a later form only: branch 1 is not owned
        T.Own("SNAKE_1", 0, 1);
        T.User.CurrentActiveEvoBranch = 2;
        engine::GameObject* Lobby = World.Eng->CreateObject("Lobby");
        Stage = Lobby->AddComponent<FakeStage>();
        Ctr = Lobby->AddComponent<EvoGridController>();
        // Each call builds a new view that points at T.User and T.Items, so a branch changed later
        // in a test is seen.
        Ctr->WorldSource = [this] { return T.World(); };
        Ctr->LobbyFormsVisual = engine::MakeRef<engine::Component>(Stage);
    }

    Orb::test::TestEngine World{"orb-meta"};
    evotest::TestWorld T;
    FakeStage* Stage = nullptr;
    EvoGridController* Ctr = nullptr;
};

TEST_F(EvoGridControllerTest, BeginPlaySelectsTheActiveBaseAndForwardsUnitSwitches) {
    LogCapture Log;
    Ctr->BeginPlay();
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Init Evo grid controller"));
    ASSERT_TRUE(Ctr->CurrentSelectedForm);
    EXPECT_EQ(Ctr->CurrentSelectedForm->UID(), "SNAKE_1");
    // The user's active branch is 2, whose base form is SNAKE_1, so 2 is the one branch refreshed.
    EXPECT_EQ(Stage->Refreshed, std::vector<int>{2});

    std::vector<std::string> Switched;
    auto Conn = Ctr->EventOnUnitSwitch.Add([&](const FEvoForm& F) { Switched.push_back(F.UID()); });
    Stage->Switch.Invoke(*T.Get("SNAKE_1"));
    Ctr->BeginPlay(); // a second start does not subscribe twice
    Stage->Switch.Invoke(*T.Get("WOLF_2"));
    EXPECT_EQ(Switched, (std::vector<std::string>{"SNAKE_1", "WOLF_2"}));
}

TEST_F(EvoGridControllerTest, SelectingABranchNeedsItsBaseForm) {
    World.Eng->CreateObject("Grid")->AddComponent<FakeScreen>();
    // The controller finds the screen during the tick, so the screen has to exist before it.
    World.Eng->Tick(1 / 60.f);
    auto* Screen = dynamic_cast<FakeScreen*>(Ctr->UIGrid.Get());
    ASSERT_NE(Screen, nullptr);

    EXPECT_FALSE(Ctr->SetNewActiveEvoBranch()); // nothing selected
    Ctr->OnEvoGridEntryClick(nullptr);
    EXPECT_FALSE(Ctr->CurrentSelectedForm);

    LogCapture Log;
    // BEAR_2 is owned, but the check goes by the base of branch 1, BEAR_1, which is not.
    Ctr->OnEvoGridEntryClick(T.Get("BEAR_2"));
    EXPECT_FALSE(Ctr->SetNewActiveEvoBranch());
    EXPECT_TRUE(Log.Contains(LogLevel::Info, "user doesn't have this evo branch base evolution form!"));
    EXPECT_EQ(T.User.CurrentActiveEvoBranch, 2);
    EXPECT_TRUE(Screen->Active.empty());

    Ctr->OnEvoGridEntryClick(T.Get("WOLF_3")); // any form of an owned branch
    EXPECT_TRUE(Ctr->SetNewActiveEvoBranch());
    EXPECT_EQ(T.User.CurrentActiveEvoBranch, 0);
    EXPECT_EQ(Ctr->GetCurrentSelectedBranch(), 0);
    EXPECT_EQ(Screen->Active, std::vector<int>{0});
    // Without a lobby the stage is left alone.
    EXPECT_TRUE(Stage->Shown.empty());
}

TEST_F(EvoGridControllerTest, InventoryOpenAndCloseResetTheSelection) {
    std::vector<bool> Opened;
    auto Conn = Ctr->EventOnInventoryOpen.Add([&](bool b) { Opened.push_back(b); });
    Ctr->OnInventoryOpen();
    EXPECT_EQ(Stage->Toggled, std::vector<bool>{false});
    Ctr->OnEvoGridEntryClick(T.Get("WOLF_2"));
    // Closing drops the WOLF_2 pick and returns to the base of branch 2, still the active one
    // because a click alone does not change it.
    Ctr->OnInventoryClose();
    EXPECT_EQ(Stage->Refreshed, std::vector<int>{2});
    EXPECT_EQ(Ctr->CurrentSelectedForm->UID(), "SNAKE_1");
    EXPECT_EQ(Opened, (std::vector<bool>{true, false}));
}

TEST_F(EvoGridControllerTest, MissingGridScreenAndGameInstanceAreHandled) {
    LogCapture Log;
    World.Eng->Tick(1 / 60.f);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to find UIEvolutionGrid object on the map!"));
    // UserData stays set in this view; clearing the flag alone makes the controller answer branch
    // 0 instead of the stored 2.
    Ctr->WorldSource = [this] {
        EVO::EvoWorld W = T.World();
        W.bGameInstance = false;
        return W;
    };
    EXPECT_EQ(Ctr->GetCurrentSelectedBranch(), 0);
    Ctr->OnEvoGridEntryClick(T.Get("BEAR_2"));
    EXPECT_TRUE(Ctr->SetNewActiveEvoBranch()); // nobody to ask: allowed, nothing stored
    EXPECT_EQ(T.User.CurrentActiveEvoBranch, 2);
}

} // namespace
