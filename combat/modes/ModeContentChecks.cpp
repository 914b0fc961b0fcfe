/*
 * Walks battle settings and the mode configurations and gathers problems as text lines. The three
 * mode checks test their own fields first and then send the settings they refer to through
 * CheckCombatSettings, appending its lines to theirs. A location string is built up on the way
 * down, so a line found deep in a stage still names the place it came from. Nothing here changes
 * the content.
 */
#include "combat/modes/ModeContentChecks.h"

#include "combat/actors/CombatContentChecks.h"
#include "items/ItemTypes.h"

namespace Orb::ContentChecks {

namespace {
// From is the function's own copy, or a temporary result moved in, so its strings can be moved
// out.
void Append(std::vector<std::string>& To, std::vector<std::string> From) {
    for (std::string& P : From) {
        To.push_back(std::move(P));
    }
}

void CheckEffectList(const std::vector<FEffect>& Effects, const CombatCatalogues& C, const std::string& Where,
                     std::vector<std::string>& Problems) {
    for (const FEffect& E : Effects) {
        CheckEffectReference(E, C.Effects, Where, Problems);
    }
}

// Without a skill catalogue there is nothing to compare with, so the list passes unreported. An
// unknown skill gives one line and is not tested for being active as well.
void CheckSkillUIDs(const std::vector<std::string>& UIDs, const CombatCatalogues& C, bool bActiveOnly,
                    const std::string& Where, std::vector<std::string>& Problems) {
    for (const std::string& UID : UIDs) {
        if (!C.Skills) {
            return;
        }
        const FSkill* S = C.Skills->Get(UID);
        if (!S) {
            Problems.push_back(Where + " names unknown skill " + UID);
        } else if (bActiveOnly && !S->bActive) {
            Problems.push_back(Where + " names skill " + UID + ", which is not active");
        }
    }
}

// Settings without an asset name still need a label at the start of their lines.
std::string RefName(const std::string& Name) {
    return Name.empty() ? std::string("(in place)") : Name;
}
} // namespace

// Goes through all the sections without returning early, so a bad field does not hide the problems
// after it.
std::vector<std::string> CheckCombatSettings(const CombatSettingsSO& S, const CombatCatalogues& C,
                                             const std::string& Asset) {
    std::vector<std::string> Problems;
    if (S.SceneNames.empty()) {
        Problems.push_back(Asset + ": SceneNames is empty");
    }
    for (const std::string& Scene : S.SceneNames) {
        if (Scene.empty()) {
            Problems.push_back(Asset + ": an empty scene name");
        }
    }
    if (S.MatchTimeSec <= 0) {
        Problems.push_back(Asset + ": MatchTimeSec must be positive");
    }
    // Equal bounds pass: {4, 4} is accepted, while {0, 3} and {4, 3} are reported.
    if (S.ActiveMaxPlayers.x < 1 || S.ActiveMaxPlayers.y < S.ActiveMaxPlayers.x) {
        Problems.push_back(Asset + ": ActiveMaxPlayers needs 1 <= x <= y");
    }
    if (S.ExpForKill < 0) {
        Problems.push_back(Asset + ": negative ExpForKill");
    }
    // An empty UID means that no cost is set; type and amount are then not looked at.
    if (!S.ReviveCost.UID.empty() &&
        (S.ReviveCost.Type != Lumo::ItemType::Resource || S.ReviveCost.Amount <= 0)) {
        Problems.push_back(Asset + ": ReviveCost must be a positive amount of a resource");
    }
    CheckEffectList(S.AIEffects, C, Asset + ".AIEffects", Problems);
    CheckEffectList(S.PlayerEffects, C, Asset + ".PlayerEffects", Problems);
    CheckSkillUIDs(S.ForbiddenSkillsForAI, C, false, Asset + ".ForbiddenSkillsForAI", Problems);
    CheckSkillUIDs(S.ForbiddenSkillsForPlayer, C, false, Asset + ".ForbiddenSkillsForPlayer", Problems);
    for (const Lumo::Item& I : S.CombatReward) {
        CheckGrantedItem(I, C.Rewards, true, Asset + ".CombatReward", Problems);
    }
    // Both the road and the reward of a single level are optional, so either may be absent without
    // a report.
    if (S.PerfomanceReward) {
        for (const ProgressLevel& L : S.PerfomanceReward->Levels) {
            if (!L.Reward) {
                continue;
            }
            // A prize of the wrong type still goes on to CheckGrantedItem, so a single prize can
            // produce more than one line.
            if (L.Reward->Type != Lumo::ItemType::Resource && L.Reward->Type != Lumo::ItemType::LootBox) {
                Problems.push_back(Asset + ".PerfomanceReward: prize " + L.Reward->UID +
                                   " must be a resource or a loot box");
            }
            CheckGrantedItem(*L.Reward, C.Rewards, false, Asset + ".PerfomanceReward", Problems);
        }
    }
    // The object's real type decides, so callers pass plain settings and boss settings in the same
    // way, and the boss fields are checked wherever such settings turn up.
    if (const auto* Boss = dynamic_cast<const BossDuelCombatSettingsSO*>(&S)) {
        // Since y is excluded, {3, 4} leaves just level 3, and {3, 3} would leave no level to
        // draw.
        if (Boss->AILevelInterval.y <= Boss->AILevelInterval.x) {
            Problems.push_back(Asset + ": AILevelInterval needs x < y (y excluded)");
        }
        // The step matters only when there are effects to apply at it; with an empty list a zero
        // step passes.
        if (Boss->EnchanceHPPercentStep_BOSS <= 0 && !Boss->EnchanceEffects_BOSS.empty()) {
            Problems.push_back(Asset + ": EnchanceHPPercentStep_BOSS must be positive");
        }
        // Here the skills must also be active, unlike in the two forbidden lists above, which
        // accept any known skill.
        CheckSkillUIDs(Boss->AvailableActiveSkills, C, true, Asset + ".AvailableActiveSkills", Problems);
        CheckEffectList(Boss->ApplyOnBossActivated_Player, C, Asset + ".ApplyOnBossActivated_Player",
                        Problems);
        CheckEffectList(Boss->ApplyOnBossActivated_Boss, C, Asset + ".ApplyOnBossActivated_Boss", Problems);
        CheckEffectList(Boss->EnchanceEffects_BOSS, C, Asset + ".EnchanceEffects_BOSS", Problems);
    }
    return Problems;
}

std::vector<std::string> CheckQuickMatchConfig(const QuickMatchConfigSO& Config, const CombatCatalogues& C,
                                               const std::string& Asset) {
    std::vector<std::string> Problems;
    // Pairs each field name with a pointer to its reference, so one loop serves the four levels
    // and no reference is copied.
    const std::pair<const char*, const ConfigRef<QuickMatchCombatSettingsSO>*> Levels[] = {
        {"Easy", &Config.Easy},
        {"Medium", &Config.Medium},
        {"Hard", &Config.Hard},
        {"VeryHard", &Config.VeryHard}};
    for (const auto& [Field, Ref] : Levels) {
        if (!*Ref) {
            // A named asset that failed to load has had its own report.
            if (Ref->Name.empty()) {
                Problems.push_back(Asset + ": " + Field + " settings are not set");
            }
        } else {
            Append(Problems, CheckCombatSettings(**Ref, C, RefName(Ref->Name)));
        }
    }
    // Equal neighbours pass: caps of 5, 5, 10 are accepted, while 5, 4, 10 are reported.
    if (!(Config.EasyCombatsCap <= Config.MediumCombatsCap &&
          Config.MediumCombatsCap <= Config.HardCombatsCap)) {
        Problems.push_back(Asset + ": the caps must rise from easy to hard");
    }
    return Problems;
}

// Indices in the messages count from zero: "chapter 0.2 stage 3" is the fourth stage of the third
// chapter in the first difficulty. Settings used by several stages are checked once for each of
// them, and the stage in the label tells the lines apart.
std::vector<std::string> CheckArcadeConfig(const ArcadeConfigSO& Config, const CombatCatalogues& C,
                                           const std::string& Asset) {
    std::vector<std::string> Problems;
    if (Config.AllDifficulties.empty()) {
        Problems.push_back(Asset + ": no difficulties");
    }
    for (size_t D = 0; D < Config.AllDifficulties.size(); ++D) {
        const Arcade& Difficulty = Config.AllDifficulties[D];
        if (Difficulty.Chapters.empty()) {
            Problems.push_back(Asset + ": difficulty " + std::to_string(D) + " has no chapters");
        }
        for (size_t Ch = 0; Ch < Difficulty.Chapters.size(); ++Ch) {
            const ArcadeChapter& Chapter = Difficulty.Chapters[Ch];
            const std::string ChapterWhere =
                Asset + ": chapter " + std::to_string(D) + "." + std::to_string(Ch);
            if (Chapter.Combats.empty()) {
                Problems.push_back(ChapterWhere + " has no stages");
            }
            for (size_t St = 0; St < Chapter.Combats.size(); ++St) {
                const ArcadeCombat& Stage = Chapter.Combats[St];
                const std::string Where = ChapterWhere + " stage " + std::to_string(St);
                if (Stage.Players.x < 1 || Stage.Players.y < Stage.Players.x) {
                    Problems.push_back(Where + ": Players needs 1 <= x <= y");
                }
                if (Stage.AILevelCoef < 0) {
                    Problems.push_back(Where + ": negative AILevelCoef");
                }
                // An unset reference is reported, a named one that is null is passed over as in
                // CheckQuickMatchConfig. Either way the stage ends here, because the check at the
                // bottom dereferences the settings.
                if (!Stage.CombatSettingsSO) {
                    if (Stage.CombatSettingsSO.Name.empty()) {
                        Problems.push_back(Where + ": CombatSettingsSO is not set");
                    }
                    continue;
                }
                if (Stage.SubMode == ECombatSubMode::BOSS && Stage.Players.x != 1) {
                    Problems.push_back(Where + ": a boss stage starts with the user alone (Players.x = 1)");
                }
                Append(Problems, CheckCombatSettings(*Stage.CombatSettingsSO, C,
                                                     Where + " " + RefName(Stage.CombatSettingsSO.Name)));
            }
        }
    }
    return Problems;
}

std::vector<std::string> CheckBossDuelConfig(const BossDuelConfigSO& Config, const CombatCatalogues& C,
                                             const std::string& Asset) {
    std::vector<std::string> Problems;
    // Must return before the lines below, which read through the reference.
    if (!Config.CombatSettings) {
        if (Config.CombatSettings.Name.empty()) {
            Problems.push_back(Asset + ": CombatSettings are not set");
        }
        return Problems;
    }
    // Stricter than the general rule in CheckCombatSettings: {1, 2} is fine there but too few for
    // a duel.
    if (Config.CombatSettings->ActiveMaxPlayers.x < 2) {
        Problems.push_back(Asset + ": the duel needs the user and the boss (ActiveMaxPlayers.x >= 2)");
    }
    Append(Problems, CheckCombatSettings(*Config.CombatSettings, C, RefName(Config.CombatSettings.Name)));
    return Problems;
}

} // namespace Orb::ContentChecks
