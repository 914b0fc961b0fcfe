/*
 * Gathers the forms that the free sources can give into one FreeGrants and then reports each form
 * of the evolution grid that is not among them. Items enter through Add, which passes a loot box
 * on to AddGachaBox, which calls Add again for what the box can draw, so nested boxes are followed
 * down to their forms. The sets of boxes and tables already opened are shared by all sources: they
 * end cycles and save repeated work. The comparison has to come after the last source is added.
 */
#include "core/tools/FormSourcesCheck.h"

#include "combat/modes/ArcadeConfigSO.h"
#include "combat/modes/BossDuelConfigSO.h"
#include "combat/modes/QuickMatchConfigSO.h"
#include "core/ContentCheck.h"
#include "items/ItemTypes.h"
#include "meta/EvoFormsSO.h"
#include "meta/GachaConfigSO.h"
#include "meta/LeaguesConfigSO.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/TaskConfigSO.h"

namespace Orb {

// A box is marked before it is opened, so one that can draw itself ends at the second meeting. The
// mark is the last part of the condition: without a box config the box stays unmarked.
void FreeGrants::Add(const Lumo::Item& Granted, const LootBoxConfigSO* BoxConfig,
                     const GachaConfigSO* Gacha) {
    if (Granted.Type == Lumo::ItemType::EvoForm) {
        Forms.insert(Granted.UID);
    } else if (Granted.Type == Lumo::ItemType::LootBox && BoxConfig && Boxes.insert(Granted.UID).second) {
        if (const Lumo::FLootBox* Box = BoxConfig->GetBox(Granted.UID)) {
            AddGachaBox(Box->GACHAuid, BoxConfig, Gacha);
        }
    }
}

void FreeGrants::AddGachaBox(const std::string& GachaUID, const LootBoxConfigSO* BoxConfig,
                             const GachaConfigSO* Gacha) {
    // Gacha is tested before the mark is set, so a table counts as opened only when it could be
    // read. Tables that lead from X to Y and back to X stop at the second X.
    if (!Gacha || !Tables.insert(GachaUID).second) {
        return;
    }
    if (const Lumo::BoxData* Box = Gacha->Get(GachaUID)) {
        for (const Lumo::GachaItem& Entry : Box->RewardsList) {
            Add(Entry.Item, BoxConfig, Gacha);
        }
    }
    // The UID is looked up in both kinds, whether or not the first lookup found a box.
    if (const Lumo::GachaMultiBox* Multi = Gacha->GetMultiBox(GachaUID)) {
        for (const Lumo::Item& Inner : Multi->GachaBoxes) {
            // The inner UIDs name gacha tables and not loot boxes, which is why they do not go
            // through Add.
            AddGachaBox(Inner.UID, BoxConfig, Gacha);
        }
    }
}

namespace {

void AddRoad(FreeGrants& Grants, const ProgressConfigSO* Road, const LootBoxConfigSO* Boxes,
             const GachaConfigSO* Gacha) {
    // A null road becomes an empty list, so callers may pass an unset one. A level without a
    // reward adds nothing.
    for (const ProgressLevel& Level : Road ? Road->Levels : std::vector<ProgressLevel>{}) {
        if (Level.Reward) {
            Grants.Add(*Level.Reward, Boxes, Gacha);
        }
    }
}

void AddSettings(FreeGrants& Grants, const CombatSettingsSO* Settings, const LootBoxConfigSO* Boxes,
                 const GachaConfigSO* Gacha) {
    // Lets the callers hand over an unset reference without a test of their own.
    if (!Settings) {
        return;
    }
    for (const Lumo::Item& Reward : Settings->CombatReward) {
        Grants.Add(Reward, Boxes, Gacha);
    }
    AddRoad(Grants, Settings->PerfomanceReward.get(), Boxes, Gacha);
}

} // namespace

void CheckFormSources(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    if (!A.EvolutionConfig || !A.Data) {
        return;
    }
    const LootBoxConfigSO* Boxes = A.LootBoxes.get();
    // Gacha can be set only when Boxes is, so the test below also covers the later use of Boxes.
    const GachaConfigSO* Gacha = Boxes ? Boxes->GACHAData.get() : nullptr;
    // With a source unreadable (already reported) what it grants is unknown: no guess is reported.
    if (!Gacha || !A.Leagues || !A.QMConfig || !A.QMConfig->Easy || !A.QMConfig->Medium ||
        !A.QMConfig->Hard || !A.QMConfig->VeryHard) {
        return;
    }
    FreeGrants Grants;
    for (const Lumo::Item& Start : A.Data->InitialInventory) {
        Grants.Add(Start, Boxes, Gacha);
    }
    if (A.QMConfig) {
        for (const auto* Tier :
             {&A.QMConfig->Easy, &A.QMConfig->Medium, &A.QMConfig->Hard, &A.QMConfig->VeryHard}) {
            AddSettings(Grants, Tier->get(), Boxes, Gacha);
        }
    }
    if (A.Arcade) {
        for (const Arcade& Difficulty : A.Arcade->AllDifficulties) {
            for (const ArcadeChapter& Chapter : Difficulty.Chapters) {
                for (const ArcadeCombat& Stage : Chapter.Combats) {
                    AddSettings(Grants, Stage.CombatSettingsSO.get(), Boxes, Gacha);
                }
            }
        }
    }
    if (A.BossDuel) {
        AddSettings(Grants, A.BossDuel->CombatSettings.get(), Boxes, Gacha);
    }
    // An unset league reference counts as an empty road.
    for (const auto& League : A.Leagues->Leagues) {
        AddRoad(Grants, League.get(), Boxes, Gacha);
    }
    for (const std::optional<Lumo::FLootBox>& Slot : Boxes->StoreSettings.Slots) {
        if (Slot && !Slot->UID.empty()) {
            // The slot's box is wrapped in an item so that it takes the same path, and the same
            // mark, as a box won elsewhere.
            Grants.Add(Lumo::Item(std::string(Lumo::ItemType::LootBox), Slot->UID), Boxes, Gacha);
        }
    }
    if (const std::shared_ptr<Lumo::TaskConfigSO> Tasks = Check.Asset<Lumo::TaskConfigSO>("AllTasks")) {
        for (const Lumo::FTask& Task : Tasks->AllTasks) {
            Grants.Add(Task.Reward, Boxes, Gacha);
        }
        AddRoad(Grants, Tasks->RewardRoadConfig.get(), Boxes, Gacha);
    }
    if (A.DailyDeals) {
        // A deal lists its rewards directly, so its entries are added without opening a gacha
        // table.
        for (const Lumo::BoxData& Deal : A.DailyDeals->Boxes) {
            for (const Lumo::GachaItem& Entry : Deal.RewardsList) {
                Grants.Add(Entry.Item, Boxes, Gacha);
            }
        }
    }
    // Runs last because Forms is complete only now; an earlier pass would report forms that a
    // later source grants.
    for (const EVO::FEvoForm& Form : A.EvolutionConfig->AllForms) {
        if (!Grants.Forms.contains(Form.UID())) {
            Check.Problem(Check.FileOf("EvolutionConfig"),
                          "form " + Form.UID() +
                              " is granted by no source a player who never pays reaches (starting inventory, "
                              "battle rewards, boxes, road and task prizes, daily deals)");
        }
    }
}

} // namespace Orb
