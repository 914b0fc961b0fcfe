#pragma once
// A small headless world for the task tests: the loot box world's registry and game instance with the
// game's task master on a task configuration of one prototype per kind and a short reward road.

#include "core/game/OrbGameInstance.h"
#include "meta/EvoTaskMaster.h"
#include "meta/TaskConfigSO.h"
#include "tests/meta/LootBoxWorld.h"

#include <memory>
#include <string>

namespace Orb::test {

inline Lumo::FTask TaskProto(std::string UID, std::string Impl, std::string Type, std::string What,
                             int GoalMin, int GoalMax, int Points = 10) {
    Lumo::FTask T;
    T.UID = std::move(UID);
    T.ImplUID = std::move(Impl);
    T.Progress = Lumo::Item(std::move(Type), std::move(What), GoalMin, GoalMax);
    T.Reward = Lumo::Item("Resource", "TASK_POINTS", Points, Points);
    return T;
}

// Road levels at 0, 20 (SOFT 100), 50 (CommonBox), 90 (HARD 5).
inline std::shared_ptr<ProgressConfigSO> TestTasksRoad() {
    auto Road = std::make_shared<ProgressConfigSO>();
    Road->Key = "TestTasksRoad";
    Road->ProgressItem = Lumo::Item("Resource", "TASK_POINTS");
    Road->Levels = {{0, std::nullopt},
                    {20, Lumo::Item("Resource", "SOFT", 100)},
                    {50, Lumo::Item("LootBox", "CommonBox", 1)},
                    {90, Lumo::Item("Resource", "HARD", 5)}};
    return Road;
}

// Goals of 1 (EASY x1): one event completes a task, except where a test asks for more.
inline std::shared_ptr<Lumo::TaskConfigSO> TestTasksConfig() {
    auto C = std::make_shared<Lumo::TaskConfigSO>();
    C->AllTasks = {TaskProto("PLAY_QM", "CombatResult", "QM", "Play", 2, 2),
                   TaskProto("WIN_QM", "CombatResult", "QM", "Win", 1, 1),
                   TaskProto("KILL_QM", "CombatResult", "QM", "Kill", 5, 5),
                   TaskProto("PLAY_ARCADE", "CombatResult", "ARCADE", "Play", 1, 1),
                   TaskProto("GET_SOFT", "ResReceive", "Resource", "SOFT", 50, 50),
                   TaskProto("SPEND_SOFT", "ResSpend", "Resource", "SOFT", 30, 30),
                   TaskProto("OPEN_BOX", "OpenBox", "LootBox", "Any", 2, 2),
                   TaskProto("UPGRADE_FORM", "UpgradePart", "EvoForm", "Any", 1, 1)};
    C->RewardRoadConfig = ConfigRef<ProgressConfigSO>(TestTasksRoad());
    C->DifficultyMultipliers = {{1, 1}, {1.5f, 1.5f}, {2, 2}, {3, 3}};
    C->TasksDifficultiesBlueprint = {Lumo::FTask::EDifficulty::EASY, Lumo::FTask::EDifficulty::MEDIUM,
                                     Lumo::FTask::EDifficulty::HARD};
    for (const Lumo::FTask& T : C->AllTasks) {
        C->FirstTasksPack.push_back(T.UID);
    }
    C->FillInDataTable();
    return C;
}

class TasksWorld : public LootBoxWorld {
public:
    std::shared_ptr<Lumo::TaskConfigSO> TasksConfig = TestTasksConfig();
    EVO::EvoTaskMaster* Tasks = nullptr;

    // The loot box world's start with the task master started by the game instance, as at start-up.
    void BeginWithTasks() {
        Registry = Eng->CreateObject("Configs")->AddComponent<Configs>();
        Registry->InitialInventory = InitialInventory;
        Registry->LootBoxes = BoxConfig;
        Registry->ShopSettings = std::make_shared<ShopSettingsSO>();
        engine::GameObject* GO = Eng->CreateObject("GameInstance");
        Boxes = GO->AddComponent<Lumo::LootBoxController>();
        Usr = GO->AddComponent<User>();
        Tasks = GO->AddComponent<EVO::EvoTaskMaster>();
        Tasks->AllTasks = std::make_shared<Lumo::TaskConfigSO>(*TasksConfig);
        Game = GO->AddComponent<OrbGameInstance>();
        Game->TMaster = engine::MakeRef(static_cast<Lumo::ATaskMaster*>(Tasks));
        Game->StartUp();
        Boxes->ToggleTickCoroutine(true);
    }
    void RestartWithTasks(bool bSaveFirst = true) {
        Tasks = nullptr;
        Quit(bSaveFirst);
        TestEngine::Restart();
        BeginWithTasks();
    }
    Lumo::FTask* Task(const std::string& UID) {
        for (Lumo::FTask& T : Tasks->SaveData.Data) {
            if (T.UID == UID) {
                return &T;
            }
        }
        return nullptr;
    }
};

} // namespace Orb::test
