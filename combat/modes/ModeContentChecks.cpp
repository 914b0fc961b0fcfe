/*
 * Walks loaded battle settings and mode configurations and gathers a readable line for each
 * problem it finds. The mode checks test their own fields first, then hand each loaded settings
 * object to CheckCombatSettings and append its lines to their own. Problems are collected rather
 * than thrown, so one pass can report many; a part whose data is absent is skipped. The helpers
 * add to the caller's list, and the text passed down as the place grows with each level, so a line
 * shows where to look.
 */
#include "combat/modes/ModeContentChecks.h"

#include "combat/actors/CombatContentChecks.h"
#include "core/ConfigAssets.h"
#include "items/ItemTypes.h"

#include <filesystem>

namespace Orb::ContentChecks {

namespace {
// Takes the source list by value, so a check's returned temporary is moved in and its strings are
// moved on without copying.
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

// With bActiveOnly a known skill must also be active; otherwise it is enough that the catalogue
// has it. Without a skill catalogue nothing can be looked up and no line is added.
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

// Settings written directly inside a configuration have no asset name, so a fixed text stands in
// for it in the report.
std::string RefName(const std::string& Name) {
    return Name.empty() ? std::string("(in place)") : Name;
}

// Boss settings are plain settings with more fields: the file's own fields tell which it is.
bool HasBossFields(const BossDuelCombatSettingsSO& S) {
    // One field that differs from zero or empty is enough. EnchanceHPPercentStep_BOSS is not among
    // them, so settings that fill in nothing but that step still count as plain.
    return S.AILevelInterval.x != 0 || S.AILevelInterval.y != 0 || S.BossScaleCoef != 0 ||
           !S.AvailableActiveSkills.empty() || !S.ApplyOnBossActivated_Player.empty() ||
           !S.ApplyOnBossActivated_Boss.empty() || !S.EnchanceEffects_BOSS.empty();
}

// A stage's settings asset of the kind its SubMode calls for.
void CheckStageSettingsKind(const ArcadeCombat& Stage, const std::string& Where,
                            std::vector<std::string>& Problems) {
    const std::string& Name = Stage.CombatSettingsSO.Name;
    if (Stage.SubMode == ECombatSubMode::BOSS) {
        // The object's type is not proof enough: a plain file read as boss settings has the right
        // type but leaves the boss fields at their defaults, so both are tested.
        const auto* Boss = dynamic_cast<const BossDuelCombatSettingsSO*>(Stage.CombatSettingsSO.get());
        if (!Boss || !HasBossFields(*Boss)) {
            // One line covers both failures, the wrong type and the empty boss fields.
            Problems.push_back(Where + ": a boss stage needs boss settings, and " + RefName(Name) +
                               " has none of their fields (AILevelInterval, AvailableActiveSkills, ...)");
        }
    } else if (!Name.empty()) {
        // Read as plain settings the boss's fields are dropped: the stage would play without its boss.
        if (const auto AsBoss = ConfigAssets::Get<BossDuelCombatSettingsSO>(Name);
            AsBoss && HasBossFields(*AsBoss)) {
            // The plain object no longer shows the dropped fields, so the asset is read again by
            // name as boss settings. Settings made in place have no name to read again and are
            // passed over.
            Problems.push_back(Where + ": names boss settings " + Name +
                               " but is no boss stage (SubMode BOSS)");
        }
    }
}

// An unset UID is reported even when there is no art folder; the search for the picture needs one.
void CheckSprite(const std::string& SpriteUID, const std::string& Where, std::vector<std::string>& Problems) {
    if (SpriteUID.empty()) {
        Problems.push_back(Where + ": SpriteUID is not set");
        return;
    }
    // A content folder without any art (configs checked on their own) has no pictures to look for.
    std::error_code Ec;
    const std::filesystem::path Dir = ConfigAssets::ContentDir();
    // The error_code overloads keep a file system error from throwing: a folder that can't be
    // examined counts as no art, and a picture that can't be examined counts as missing.
    if (std::filesystem::is_directory(Dir / "art", Ec) &&
        !std::filesystem::is_regular_file(Dir / ArcadeConfigSO::SpriteArt(SpriteUID), Ec)) {
        Problems.push_back(Where + ": SpriteUID " + SpriteUID + " has no picture " +
                           ArcadeConfigSO::SpriteArt(SpriteUID));
    }
}
} // namespace

// Runs through all the rules without stopping at the first broken one. Asset is the prefix of
// every line, and for list fields the field's name is added to it, as in "<asset>.AIEffects".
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
    // Both ends may be equal: 4 to 4 passes, while 0 to 4 and 4 to 3 are reported.
    if (S.ActiveMaxPlayers.x < 1 || S.ActiveMaxPlayers.y < S.ActiveMaxPlayers.x) {
        Problems.push_back(Asset + ": ActiveMaxPlayers needs 1 <= x <= y");
    }
    if (S.ExpForKill < 0) {
        Problems.push_back(Asset + ": negative ExpForKill");
    }
    // An empty UID means that no revive cost is set, so its type and amount are left unchecked.
    if (!S.ReviveCost.UID.empty() &&
        (S.ReviveCost.Type != Lumo::ItemType::Resource || S.ReviveCost.Amount <= 0)) {
        Problems.push_back(Asset + ": ReviveCost must be a positive amount of a resource");
    }
    CheckEffectList(S.AIEffects, C, Asset + ".AIEffects", Problems);
    CheckEffectList(S.PlayerEffects, C, Asset + ".PlayerEffects", Problems);
    // The lists of forbidden skills may name passive skills too, hence false for bActiveOnly.
    CheckSkillUIDs(S.ForbiddenSkillsForAI, C, false, Asset + ".ForbiddenSkillsForAI", Problems);
    CheckSkillUIDs(S.ForbiddenSkillsForPlayer, C, false, Asset + ".ForbiddenSkillsForPlayer", Problems);
    for (const Lumo::Item& I : S.CombatReward) {
        CheckGrantedItem(I, C.Rewards, true, Asset + ".CombatReward", Problems);
    }
    if (S.PerfomanceReward) {
        for (const ProgressLevel& L : S.PerfomanceReward->Levels) {
            // A level of the road may come without a prize; it is passed over before the optional
            // is read.
            if (!L.Reward) {
                continue;
            }
            if (L.Reward->Type != Lumo::ItemType::Resource && L.Reward->Type != Lumo::ItemType::LootBox) {
                Problems.push_back(Asset + ".PerfomanceReward: prize " + L.Reward->UID +
                                   " must be a resource or a loot box");
            }
            CheckGrantedItem(*L.Reward, C.Rewards, false, Asset + ".PerfomanceReward", Problems);
        }
    }
    // The reference may stand for boss settings, and the cast finds that out at run time. This
    // lets the arcade and boss duel checks share this function without a flag.
    if (const auto* Boss = dynamic_cast<const BossDuelCombatSettingsSO*>(&S)) {
        // The upper end is excluded, so 3 to 4 leaves just level 3, and 3 to 3 would leave no
        // level at all.
        if (Boss->AILevelInterval.y <= Boss->AILevelInterval.x) {
            Problems.push_back(Asset + ": AILevelInterval needs x < y (y excluded)");
        }
        // The step matters only when there are effects to apply, so a zero step with an empty
        // effect list passes.
        if (Boss->EnchanceHPPercentStep_BOSS <= 0 && !Boss->EnchanceEffects_BOSS.empty()) {
            Problems.push_back(Asset + ": EnchanceHPPercentStep_BOSS must be positive");
        }
        // Unlike the forbidden lists, the boss's own skills must be active ones.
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
    // Pairs each reference with its field name, so that one loop can check all four and still say
    // which one is unset. Pointers avoid copying the references.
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
            // The first star follows the pointer in the table and the second reaches the settings
            // held by the reference.
            Append(Problems, CheckCombatSettings(**Ref, C, RefName(Ref->Name)));
        }
    }
    // Equal neighbours are accepted: caps of 5, 5 and 9 pass, while 5, 4 and 9 are reported.
    if (!(Config.EasyCombatsCap <= Config.MediumCombatsCap &&
          Config.MediumCombatsCap <= Config.HardCombatsCap)) {
        Problems.push_back(Asset + ": the caps must rise from easy to hard");
    }
    return Problems;
}

// Goes down from difficulty to chapter to stage, counting each from 0: "chapter 1.0 stage 2" is
// the third stage of the first chapter in the second difficulty.
std::vector<std::string> CheckArcadeConfig(const ArcadeConfigSO& Config, const CombatCatalogues& C,
                                           const std::string& Asset) {
    std::vector<std::string> Problems;
    if (Config.AllDifficulties.empty()) {
        Problems.push_back(Asset + ": no difficulties");
    }
    for (size_t D = 0; D < Config.AllDifficulties.size(); ++D) {
        const Arcade& Difficulty = Config.AllDifficulties[D];
        const std::string DifficultyWhere = Asset + ": difficulty " + std::to_string(D);
        if (Difficulty.Chapters.empty()) {
            Problems.push_back(DifficultyWhere + " has no chapters");
        }
        CheckSprite(Difficulty.SpriteUID, DifficultyWhere, Problems);
        for (size_t Ch = 0; Ch < Difficulty.Chapters.size(); ++Ch) {
            const ArcadeChapter& Chapter = Difficulty.Chapters[Ch];
            const std::string ChapterWhere =
                Asset + ": chapter " + std::to_string(D) + "." + std::to_string(Ch);
            const int Stages = static_cast<int>(Chapter.Combats.size());
            // An empty chapter gets this line alone; the limits on the stage count are tested only
            // when there are stages.
            if (Chapter.Combats.empty()) {
                Problems.push_back(ChapterWhere + " has no stages");
            } else if (Stages < ArcadeChapter::MinStages || Stages > ArcadeChapter::MaxStages) {
                Problems.push_back(ChapterWhere + " has " + std::to_string(Stages) +
                                   " stages; a chapter has " + std::to_string(ArcadeChapter::MinStages) +
                                   " to " + std::to_string(ArcadeChapter::MaxStages));
            }
            // The test for emptiness must come first, since back() on an empty vector is
            // undefined.
            if (!Chapter.Combats.empty() && Chapter.Combats.back().SubMode != ECombatSubMode::BOSS) {
                Problems.push_back(ChapterWhere + ": its last stage must be a boss stage (SubMode BOSS)");
            }
            CheckSprite(Chapter.SpriteUID, ChapterWhere, Problems);
            for (size_t St = 0; St < Chapter.Combats.size(); ++St) {
                const ArcadeCombat& Stage = Chapter.Combats[St];
                const std::string Where = ChapterWhere + " stage " + std::to_string(St);
                if (Stage.Players.x < 1 || Stage.Players.y < Stage.Players.x) {
                    Problems.push_back(Where + ": Players needs 1 <= x <= y");
                }
                if (Stage.AILevelCoef < 0) {
                    Problems.push_back(Where + ": negative AILevelCoef");
                }
                // Tells apart why there are no settings: no name was given, or the name leads to
                // no file. A name whose file exists but did not load adds no line here.
                if (!Stage.CombatSettingsSO) {
                    const std::string& Name = Stage.CombatSettingsSO.Name;
                    std::error_code Ec;
                    if (Name.empty()) {
                        Problems.push_back(Where + ": CombatSettingsSO is not set");
                    } else if (!std::filesystem::exists(
                                   ConfigAssets::FileOf(ConfigAssets::ContentDir(), Name), Ec)) {
                        // The missing file has its own line; this one says who named it.
                        Problems.push_back(Where + ": CombatSettingsSO names " + Name +
                                           ", which does not exist");
                    }
                    // The checks below dereference the settings, so a stage without them must stop
                    // here. Its Players and AILevelCoef have been checked by then.
                    continue;
                }
                if (Stage.SubMode == ECombatSubMode::BOSS && Stage.Players.x != 1) {
                    Problems.push_back(Where + ": a boss stage starts with the user alone (Players.x = 1)");
                }
                CheckStageSettingsKind(Stage, Where, Problems);
                // The prefix joins the stage's place with the asset's name, so an asset shared by
                // two stages is reported once for each of them.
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
    if (!Config.CombatSettings) {
        if (Config.CombatSettings.Name.empty()) {
            Problems.push_back(Asset + ": CombatSettings are not set");
        }
        // Everything after this reads the settings. A named asset that did not load returns an
        // empty list here.
        return Problems;
    }
    if (!HasBossFields(*Config.CombatSettings)) {
        Problems.push_back(
            Asset + ": CombatSettings " + RefName(Config.CombatSettings.Name) +
            " has none of the boss settings' fields (AILevelInterval, AvailableActiveSkills, ...)");
    }
    // Stricter than the general rule of at least 1, which also runs below: a value of 1 gives this
    // line alone, and 0 gives both.
    if (Config.CombatSettings->ActiveMaxPlayers.x < 2) {
        Problems.push_back(Asset + ": the duel needs the user and the boss (ActiveMaxPlayers.x >= 2)");
    }
    Append(Problems, CheckCombatSettings(*Config.CombatSettings, C, RefName(Config.CombatSettings.Name)));
    return Problems;
}

} // namespace Orb::ContentChecks
