/*
 * Looks for mistakes in the task configuration and words each as a line for the content check.
 * CheckTasksContent loads the configuration, gathers the known loot box UIDs and hands both to
 * ValidateTasks, then reports the returned lines against the configuration's file. Validation goes
 * on after a problem, so one run shows them all.
 */
#include "meta/TaskContentCheck.h"

#include "core/ConfigAssets.h"
#include "core/ContentCheck.h"
#include "meta/ATaskMaster.h"
#include "meta/EvoTaskFactory.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/ProgressContentCheck.h"

namespace Orb {

std::vector<std::string> ValidateTasks(const Lumo::TaskConfigSO& Tasks,
                                       const std::set<std::string>* BoxUIDs) {
    std::vector<std::string> Out;
    if (Tasks.AllTasks.empty()) {
        Out.push_back("AllTasks lists no task");
    }
    // Filled by the loop below and used again for the first pack, so the prototypes have to be
    // walked first.
    std::set<std::string> Seen;
    for (const Lumo::FTask& T : Tasks.AllTasks) {
        const std::string Name = "task '" + T.UID + "'";
        if (T.UID.empty()) {
            Out.push_back("a task has no UID");
        } else if (!Seen.insert(T.UID).second) {
            Out.push_back(Name + " is listed twice");
        }
        if (!EVO::EvoTaskFactory::IsKnownKind(T.ImplUID)) {
            Out.push_back(Name + " has the unknown kind '" + T.ImplUID +
                          "' (ResReceive, ResSpend, CombatResult, UpgradePart or OpenBox)");
        }
        if (T.Progress.Type.empty()) {
            Out.push_back(Name + " has no Progress type");
        }
        // Equal ends are fine and give a fixed goal: 5..5 passes, while 0..5 and 5..3 are
        // reported. The generator would quietly take 5 for the reversed range.
        if (T.Progress.Amount < 1 || T.Progress.MaxAmount < T.Progress.Amount) {
            Out.push_back(Name + " needs a goal range of 1 or more with Amount <= MaxAmount");
        }
        if (T.Reward.Amount < 1 || T.Reward.MaxAmount < T.Reward.Amount) {
            Out.push_back(Name + " needs a reward range of 1 or more with Amount <= MaxAmount");
        }
    }
    // Disabled prototypes count as known, as they do when the set is generated. An unknown UID
    // would be replaced by a random task there.
    for (const std::string& UID : Tasks.FirstTasksPack) {
        if (!Seen.contains(UID)) {
            Out.push_back("FirstTasksPack names the unknown task '" + UID + "'");
        }
    }
    if (Tasks.TasksDifficultiesBlueprint.empty()) {
        Out.push_back("TasksDifficultiesBlueprint is empty: no daily tasks would be made");
    }
    // With fewer entries the generator falls back to zero multipliers for the difficulties left
    // out, making their goals and rewards 1.
    if (Tasks.DifficultyMultipliers.size() < 4) {
        Out.push_back("DifficultyMultipliers needs one entry per difficulty (4)");
    }
    if (!Tasks.RewardRoadConfig) {
        Out.push_back("RewardRoadConfig is missing");
    } else {
        ProgressCheckOptions Options;
        // May be null, which leaves the road's boxes unchecked.
        Options.BoxUIDs = BoxUIDs;
        for (std::string& Line : ValidateProgressConfig(
                 *Tasks.RewardRoadConfig, "road '" + Tasks.RewardRoadConfig->Key + "'", Options)) {
            Out.push_back(std::move(Line));
        }
    }
    return Out;
}

void CheckTasksContent(ContentCheck& Check) {
    const std::string File = std::string("configs/") + Lumo::ATaskMaster::ConfigAssetName + ".json";
    const auto Tasks = ConfigAssets::Get<Lumo::TaskConfigSO>(Lumo::ATaskMaster::ConfigAssetName);
    if (!Tasks) {
        return; // the reader has said why
    }
    std::set<std::string> Boxes;
    const FConfigsAssets& A = Check.Assets();
    if (A.LootBoxes) {
        for (const auto& Box : A.LootBoxes->LootBoxes) {
            Boxes.insert(Box.UID);
        }
    }
    // Without a loot box configuration null is passed rather than the empty set, which would stand
    // for a game that knows no boxes.
    for (const std::string& Line : ValidateTasks(*Tasks, A.LootBoxes ? &Boxes : nullptr)) {
        Check.Problem(File, Line);
    }
}

} // namespace Orb
