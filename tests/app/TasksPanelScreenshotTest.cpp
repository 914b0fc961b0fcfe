// The tasks panel drawn by the SDL front end (offscreen) in English and Russian at the phone's shapes:
// every widget on screen, no interactive widgets on top of each other, no clipped or raw-key text; and
// collecting a task and a road prize through taps moves the road and the resource bar.
// ORB_TASKS_SHOTS=<folder> keeps the PNGs for a look.

#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/ui/UI.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/EvoTaskMaster.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/UILobby.h"
#include "ui/UITasksPanel.h"
#include "ui/UITasksRoadmap.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Lumo::FTask;

using Shape = app::test::ScreenShape;

class TasksPanelScreenshotTest : public Orb::test::WorldFixture {
protected:
    fs::path Dir() const { return app::test::ShotFolder("ORB_TASKS_SHOTS", Tmp.path()); }
    // Draws the screen a while at the shape, keeps the last picture, and checks it.
    std::vector<std::string> Check(const Shape& S, const std::string& Name) {
        return app::test::DrawAndCheckScreen(eng(), S, Dir() / ("tasks_" + Name + "_" + S.Name + ".png"), 30);
    }
    Orb::UITasksPanel* Open() {
        Orb::LobbyGameMode::I()->UILobby->ShowTasksPanel();
        world().StepSeconds(0.5);
        return eng().FindObjectOfType<Orb::UITasksPanel>();
    }
    // One task of each state: complete, in progress, claimed; the road past its first prize.
    void Varied(EVO::EvoTaskMaster& M) {
        auto& Data = M.SaveData.Data;
        ASSERT_GE(Data.size(), 3u);
        Data[0].Progress.Amount = Data[0].Progress.MaxAmount;
        Data[0].State = FTask::EState::COMPLETE;
        Data[1].Progress.Amount = Data[1].Progress.MaxAmount / 2;
        Data[2].State = FTask::EState::COMPLETE;
        ASSERT_TRUE(M.ClaimReward(Data[2].Index).has_value());
        M.RewardRoad->ReportProgress(15);
    }
    Orb::test::TempDir Tmp{"orb-tasks-shots"};
};

TEST_F(TasksPanelScreenshotTest, ThePanelFitsInBothLanguages) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    EVO::EvoTaskMaster* M = EVO::EvoTaskMaster::Current();
    ASSERT_NE(M, nullptr);
    Varied(*M);
    for (const auto Lang : {Lumo::Lang::en, Lumo::Lang::ru}) {
        Lumo::Locale::I()->ChangeLanguage(Lang);
        world().StepSeconds(0.5);
        Orb::UITasksPanel* Panel = Open();
        ASSERT_NE(Panel, nullptr);
        const std::string Code = Lang == Lumo::Lang::en ? "en" : "ru";
        for (const Shape& S : {Shape{"portrait", 540, 960}, Shape{"tall", 540, 1170}}) {
            SCOPED_TRACE(Code + " " + S.Name);
            EXPECT_THAT(Check(S, Code), testing::IsEmpty());
        }
        Panel->OnCloseClick();
        world().StepSeconds(0.5);
    }
}

TEST_F(TasksPanelScreenshotTest, CollectingATaskAndARoadPrizeByTapsPaysIntoTheResourceBar) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    EVO::EvoTaskMaster* M = EVO::EvoTaskMaster::Current();
    ASSERT_NE(M, nullptr);
    // Enough points waiting in complete tasks for the road's first prize.
    for (FTask& T : M->SaveData.Data) {
        T.Progress.Amount = T.Progress.MaxAmount;
        T.State = FTask::EState::COMPLETE;
        T.Reward.Amount = T.Reward.MaxAmount = 10;
    }
    Orb::UITasksPanel* Panel = Open();
    ASSERT_NE(Panel, nullptr);
    const int Tasks = static_cast<int>(M->SaveData.Data.size());
    for (int i = 0; i < Tasks; ++i) {
        ASSERT_FALSE(Panel->Views.empty());
        Orb::UITaskView* Top = Panel->Views.front().Get();
        ASSERT_TRUE(Top && Top->CollectButton);
        ASSERT_TRUE(world().ClickButton(&Top->CollectButton->gameObject())) << i;
        world().Step(2);
    }
    EXPECT_EQ(M->RewardRoad->CurrentAmount, 10 * Tasks);
    EXPECT_EQ(M->CompleteTasksCount(), 0);
    const Lumo::Item* Soft = Orb::OrbGameInstance::GetUser()->Inv->GetUserItem("Resource", "SOFT");
    ASSERT_NE(Soft, nullptr);
    const int Before = Soft->Amount;
    Orb::UITaskRoadDot* First = Panel->Road->Dots.at(1).Get();
    ASSERT_TRUE(First && First->ClaimButton && First->ClaimButton->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(world().ClickButton(&First->ClaimButton->gameObject()));
    world().StepSeconds(3);
    EXPECT_GT(Orb::OrbGameInstance::GetUser()->Inv->GetUserItem("Resource", "SOFT")->Amount, Before);
    EXPECT_EQ(M->RewardRoad->ClaimedReward, 1);
    EXPECT_FALSE(First->ClaimButton->gameObject().ActiveInHierarchy());
}

} // namespace
