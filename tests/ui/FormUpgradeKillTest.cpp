// An upgrade is one save: a player's process killed at any moment while it presses the upgrade button
// again and again leaves, on the next start, a level whose cards and coins add up exactly (the old
// level with its cards and coins, or the new one with both spent), never a price paid for nothing.

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/UIEvolutionGrid.h"
#include "ui/UILobby.h"
#include "ui/UIUpgradeEvoFormButton.h"

#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orb {
namespace {

constexpr int StartCards = 100000;
constexpr int StartSoft = 100000000;

struct Wolf {
    int Level = 0, Cards = 0, Soft = 0;
};

Wolf ReadWolf() {
    Inventory& Inv = *OrbGameInstance::I()->Usr->Inv;
    const Lumo::Item* W = Inv.GetUserItem("EvoForm", "WOLF_1");
    const Lumo::Item* S = Inv.GetUserItem("Resource", "SOFT");
    return {W ? W->MaxAmount : 0, W ? W->Amount : 0, S ? S->Amount : 0};
}

// The shipped price of row 0: 2 L^2 cards and 100 L SOFT at level L.
Wolf Expected(int Level, const Wolf& Start) {
    Wolf W{Level, Start.Cards, Start.Soft};
    for (int L = Start.Level; L < Level; ++L) {
        W.Cards -=
            std::max(1, static_cast<int>(engine::math::RoundToEven64(static_cast<float>(L * L) * 2.f)));
        W.Soft -= L * 100;
    }
    return W;
}

// In a child process: the game on Dir, the inventory open, the upgrade pressed until it is killed.
[[noreturn]] void UpgradeUntilKilled(const std::filesystem::path& Dir, int ReadyFd) {
    engine::Log::SetPrinting(false);
    test::TestWorld::Options O;
    O.dataDir = Dir;
    test::TestWorld World(O);
    World.StartGame();
    if (!test::ReachLobby(World)) {
        _exit(2);
    }
    UILobby& Lobby = *LobbyGameMode::I()->UILobby;
    Lobby.OpenHeroInventory();
    World.StepSeconds(0.3);
    const char Ready = 'r';
    if (write(ReadyFd, &Ready, 1) != 1) {
        _exit(3);
    }
    EVO::UIUpgradeEvoFormButton& Up = *Lobby.EvoGrid->UpgradeButton;
    for (int i = 0; i < 100000; ++i) {
        World.ClickButton(&Up.MyButton->gameObject());
    }
    _exit(0);
}

TEST(FormUpgradeKillTest, AKillAtAnyMomentLeavesAConsistentLevelCardsAndCoins) {
    test::TempDir Dir("orb-upgrade-kill");
    test::TestWorld::Options O;
    O.dataDir = Dir.path();
    Wolf Start;
    {
        test::TestWorld World(O);
        World.StartGame();
        ASSERT_TRUE(test::ReachLobby(World));
        Inventory& Inv = *OrbGameInstance::I()->Usr->Inv;
        Inv.Add(Lumo::Item("EvoForm", "WOLF_1", StartCards), true);
        Inv.Add(Lumo::Item("Resource", "SOFT", StartSoft), true);
        Start = ReadWolf();
    }
    std::mt19937 Rng(7); // seeded: a failing run can be repeated
    int Last = Start.Level;
    for (int Kill = 0; Kill < 6; ++Kill) {
        int Pipe[2];
        ASSERT_EQ(pipe(Pipe), 0);
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            close(Pipe[0]);
            UpgradeUntilKilled(Dir.path(), Pipe[1]);
        }
        close(Pipe[1]);
        char Ready = 0;
        ASSERT_EQ(read(Pipe[0], &Ready, 1), 1) << "the child never reached the inventory";
        close(Pipe[0]);
        usleep(std::uniform_int_distribution<useconds_t>(2000, 60000)(Rng));
        kill(Child, SIGKILL);
        int Status = 0;
        waitpid(Child, &Status, 0);

        test::TestWorld World(O);
        World.StartGame();
        ASSERT_TRUE(test::ReachLobby(World));
        const Wolf Now = ReadWolf();
        const Wolf Want = Expected(Now.Level, Start);
        EXPECT_GE(Now.Level, Last) << "kill " << Kill;
        EXPECT_EQ(Now.Cards, Want.Cards) << "kill " << Kill << " at level " << Now.Level;
        EXPECT_EQ(Now.Soft, Want.Soft) << "kill " << Kill << " at level " << Now.Level;
        Last = Now.Level;
    }
    // The kills landed among the upgrades, not before the first.
    EXPECT_GT(Last, Start.Level);
}

} // namespace
} // namespace Orb
