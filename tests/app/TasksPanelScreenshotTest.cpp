// The tasks panel drawn by the SDL front end (offscreen) in English and Russian at the phone's shapes:
// every widget on screen, no interactive widgets on top of each other, no clipped or raw-key text; and
// collecting a task and a road prize through taps moves the road and the resource bar; a long list
// scrolls; new rows slide in; the road follows claimed points.
// ORB_TASKS_SHOTS=<folder> keeps the PNGs for a look.

#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "meta/EvoTaskMaster.h"
#include "meta/TaskConfigSO.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/ResVFX.h"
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
    // A fresh set of Count easy tasks in place of the day's set.
    void FreshSet(EVO::EvoTaskMaster& M, int Count) {
        std::vector<FTask> Set;
        for (int i = 0; i < Count; ++i) {
            std::optional<FTask> T =
                M.AllTasks->GenerateByDifficulty(eng().random(), FTask::EDifficulty::EASY, i);
            ASSERT_TRUE(T.has_value());
            Set.push_back(*T);
        }
        M.SaveData.Data = Set;
        M.InitTasksImplementations();
    }
    void Complete(FTask& T) {
        T.Progress.Amount = T.Progress.MaxAmount;
        T.State = FTask::EState::COMPLETE;
    }
    // A finger dragged from one point of the screen to another over a few frames.
    void Drag(engine::Vec2 From, engine::Vec2 To) {
        const auto Send = [this](engine::PointerEvent::Kind Kind, engine::Vec2 At) {
            engine::InputFrame F;
            F.pointer.push_back({Kind, At});
            eng().input().Submit(std::move(F));
            world().Step();
        };
        Send(engine::PointerEvent::Kind::Down, From);
        for (int i = 1; i <= 8; ++i) {
            Send(engine::PointerEvent::Kind::Move, From + (To - From) * (static_cast<float>(i) / 8.f));
        }
        Send(engine::PointerEvent::Kind::Up, To);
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

TEST_F(TasksPanelScreenshotTest, EightTasksScrollInsteadOfRunningPastTheWindow) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    EVO::EvoTaskMaster* M = EVO::EvoTaskMaster::Current();
    ASSERT_NE(M, nullptr);
    FreshSet(*M, 8);
    for (FTask& T : M->SaveData.Data) {
        Complete(T);
    }
    Orb::UITasksPanel* Panel = nullptr;
    for (const auto Lang : {Lumo::Lang::ru, Lumo::Lang::en}) {
        Lumo::Locale::I()->ChangeLanguage(Lang);
        world().StepSeconds(0.5);
        if (Panel) {
            Panel->OnCloseClick();
            world().Step();
        }
        Panel = Open();
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->Views.size(), 8u);
        SCOPED_TRACE(Lang == Lumo::Lang::en ? "en" : "ru");
        EXPECT_THAT(Check(Shape{"portrait", 540, 960}, Lang == Lumo::Lang::en ? "en8" : "ru8"),
                    testing::IsEmpty());
    }
    ASSERT_GT(Panel->Scroll->ScrollRange().y, 0.f);
    // The last row is under the fold: its button cannot be reached until the list is dragged up.
    Orb::UITaskView* Last = Panel->Views.back().Get();
    ASSERT_TRUE(Last && Last->CollectButton);
    EXPECT_FALSE(world().ClickButton(&Last->CollectButton->gameObject()));
    const auto View = engine::ScreenRectOf(Panel->Rows.Get());
    ASSERT_TRUE(View.has_value());
    const engine::Rect Shown = *View;
    Drag({Shown.Center().x, Shown.y + Shown.height * 0.9f},
         {Shown.Center().x, Shown.y + Shown.height * 0.1f});
    EXPECT_LT(Panel->Scroll->NormalizedPosition().y, 1.f);
    const int Index = Last->TaskIndex;
    ASSERT_TRUE(world().ClickButton(&Last->CollectButton->gameObject()));
    EXPECT_EQ(M->SaveData.Get(Index)->State, FTask::EState::REWARD_CLAIMED);
    // Shown again, the list goes back to its top in a tenth of a second.
    Panel->Init();
    Panel->Scroll->SetNormalizedPosition({0, 0});
    world().StepSeconds(0.04);
    EXPECT_GT(Panel->Scroll->NormalizedPosition().y, 0.f);
    EXPECT_LT(Panel->Scroll->NormalizedPosition().y, 1.f);
    world().StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Panel->Scroll->NormalizedPosition().y, 1.f);
}

TEST_F(TasksPanelScreenshotTest, NewTasksSlideInOneAfterAnotherAndASwappedTaskToo) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    EVO::EvoTaskMaster* M = EVO::EvoTaskMaster::Current();
    ASSERT_NE(M, nullptr);
    FreshSet(*M, 4);
    Orb::UITasksPanel* Panel = Open();
    ASSERT_NE(Panel, nullptr);
    // Seen once shown; each row starts its slide a little after the one above.
    for (const FTask& T : M->SaveData.Data) {
        EXPECT_EQ(T.State, FTask::EState::IDLE) << T.Index;
    }
    Orb::UILobby* Lobby = Orb::LobbyGameMode::I()->UILobby.Get();
    ASSERT_NE(Lobby, nullptr);
    Panel->OnCloseClick();
    world().Step();
    FreshSet(*M, 4);
    Lobby->ShowTasksPanel();
    Panel = eng().FindObjectOfType<Orb::UITasksPanel>();
    ASSERT_NE(Panel, nullptr);
    ASSERT_EQ(Panel->Views.size(), 4u);
    for (const auto& V : Panel->Views) {
        EXPECT_FLOAT_EQ(V->BodyX(), Orb::UITaskView::SlideFromX);
    }
    world().StepSeconds(Orb::UITaskView::SlideSeconds + 0.02);
    EXPECT_FLOAT_EQ(Panel->Views.front()->BodyX(), 0.f);
    EXPECT_LT(Panel->Views.back()->BodyX(), 0.f);
    world().StepSeconds(1);
    for (const auto& V : Panel->Views) {
        EXPECT_FLOAT_EQ(V->BodyX(), 0.f);
    }
    // A swapped task is new again: its row (the same slot) slides in, the others stay.
    const int Index = Panel->Views[1]->TaskIndex;
    ASSERT_TRUE(M->ReplaceTask(Index).has_value());
    Orb::UITaskView* Swapped = nullptr;
    for (const auto& V : Panel->Views) {
        if (V->TaskIndex == Index) {
            Swapped = V.Get();
        } else {
            EXPECT_FLOAT_EQ(V->BodyX(), 0.f);
        }
    }
    ASSERT_NE(Swapped, nullptr);
    EXPECT_TRUE(Swapped->IsSliding());
    EXPECT_EQ(M->SaveData.Get(Index)->State, FTask::EState::IDLE);
    world().StepSeconds(1);
    EXPECT_FLOAT_EQ(Swapped->BodyX(), 0.f);
}

TEST_F(TasksPanelScreenshotTest, ClaimedPointsFlyToTheRoadWhichFillsItsPassedDotsThenTheCurrentOne) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    EVO::EvoTaskMaster* M = EVO::EvoTaskMaster::Current();
    ASSERT_NE(M, nullptr);
    FreshSet(*M, 3);
    for (FTask& T : M->SaveData.Data) {
        T.State = FTask::EState::IDLE;
    }
    // The road at 15 (level 20 ahead); the task pays 40: 55 passes 20 and 50, current 50..90.
    M->RewardRoad->Init(0);
    M->RewardRoad->ReportProgress(15);
    FTask& Paying = M->SaveData.Data[0];
    Complete(Paying);
    Paying.Reward.Amount = Paying.Reward.MaxAmount = 40;
    Orb::UITasksPanel* Panel = Open();
    ASSERT_NE(Panel, nullptr);
    Orb::UITasksRoadmap* Road = Panel->Road.Get();
    ASSERT_EQ(Road->Dots.size(), 6u);
    ASSERT_EQ(Road->ShownCurrent(), 0);
    const auto Fill = [Road](size_t I) { return Road->Dots[I]->Bar->fillAmount; };
    EXPECT_FLOAT_EQ(Fill(0), 0.75f);
    // The last dot stands apart at the end of the road.
    const auto* LastRect = Road->Dots.back()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(LastRect->anchoredPosition.x, Orb::UITasksRoadmap::LastDotAt.x);
    EXPECT_EQ(LastRect->anchoredPosition.y, Orb::UITasksRoadmap::LastDotAt.y);

    Orb::UITaskView* Row = Panel->Views.front().Get();
    ASSERT_EQ(Row->TaskIndex, Paying.Index);
    ASSERT_TRUE(world().ClickButton(&Row->CollectButton->gameObject()));
    EXPECT_EQ(M->RewardRoad->CurrentAmount, 55);
    // The points are in the air towards the dot that was current; the road has not caught up yet.
    const auto* Flight = eng().FindObjectOfType<Orb::ResVFX>();
    ASSERT_NE(Flight, nullptr);
    EXPECT_EQ(Flight->Destination.Get(), &Road->Dots[0]->gameObject());
    EXPECT_EQ(Flight->Item.UID, "TASK_POINTS");
    EXPECT_EQ(Road->ShownCurrent(), 0);
    EXPECT_LT(Fill(1), 1.f);
    // Passed dots fill one after another, then the pointer moves on, then the current dot fills.
    world().StepSeconds(Orb::UITasksRoadmap::PassSeconds * 2 + 0.05);
    EXPECT_FLOAT_EQ(Fill(0), 1.f);
    EXPECT_FLOAT_EQ(Fill(1), 1.f);
    EXPECT_EQ(Road->ShownCurrent(), 2);
    EXPECT_FLOAT_EQ(Fill(2), 0.f);
    world().StepSeconds(Orb::UITasksRoadmap::FillDelay + Orb::UITasksRoadmap::FillSeconds + 0.1);
    EXPECT_FLOAT_EQ(Fill(2), 5.f / 40.f);
    EXPECT_FLOAT_EQ(Fill(3), 0.f);
    const engine::Vec3 Scale = Road->Dots[2]->gameObject().transform().LocalScale();
    EXPECT_FLOAT_EQ(Scale.x, 1.f);
    // The first prize waiting is scrolled into reach.
    ASSERT_TRUE(Road->Dots[1]->ClaimButton);
    EXPECT_TRUE(world().ClickButton(&Road->Dots[1]->ClaimButton->gameObject()));
    EXPECT_EQ(M->RewardRoad->ClaimedReward, 1);
}

TEST_F(TasksPanelScreenshotTest, ThePrizeAtTheFarEndOfTheRoadIsScrolledIntoReach) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    EVO::EvoTaskMaster* M = EVO::EvoTaskMaster::Current();
    ASSERT_NE(M, nullptr);
    M->RewardRoad->Init(0);
    M->RewardRoad->ReportProgress(M->RewardRoad->Config->Levels.back().Required);
    M->RewardRoad->ClaimedReward = static_cast<int>(M->RewardRoad->Config->Levels.size()) - 2;
    Orb::UITasksPanel* Panel = Open();
    ASSERT_NE(Panel, nullptr);
    Orb::UITaskRoadDot* Last = Panel->Road->Dots.back().Get();
    ASSERT_TRUE(Last && Last->ClaimButton);
    EXPECT_THAT(Check(Shape{"portrait", 540, 960}, "road_end"), testing::IsEmpty());
    EXPECT_TRUE(world().ClickButton(&Last->ClaimButton->gameObject()));
    // The last prize starts the road again.
    EXPECT_EQ(M->RewardRoad->ClaimedReward, -1);
    EXPECT_EQ(M->RewardRoad->CurrentAmount, 0);
}

} // namespace
