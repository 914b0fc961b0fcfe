#include "combat/modes/ArcadeConfigSO.h"

#include "core/EnumJson.h"
#include "engine/core/Log.h"
#include "items/JsonFields.h"

namespace Orb {

namespace {
constexpr EnumJson::Names<ECombatSubMode, 3> kSubModeNames{
    {{ECombatSubMode::NONE, "NONE"}, {ECombatSubMode::BOSS, "BOSS"}, {ECombatSubMode::TBA, "TBA"}}};

template <class T> const T* At(const std::vector<T>& List, int Index) {
    return Index >= 0 && static_cast<size_t>(Index) < List.size() ? &List[static_cast<size_t>(Index)]
                                                                  : nullptr;
}
} // namespace

const Arcade* ArcadeConfigSO::GetCurrentArcade(int DifficultyIndex) const {
    return At(AllDifficulties, DifficultyIndex);
}

const ArcadeChapter* ArcadeConfigSO::GetCurrentChapter(int DifficultyIndex, int ChapterIndex) const {
    const Arcade* Difficulty = GetCurrentArcade(DifficultyIndex);
    const ArcadeChapter* Chapter = Difficulty ? At(Difficulty->Chapters, ChapterIndex) : nullptr;
    if (!Chapter) {
        engine::Log::Error("Unable to find chapter with index: " + std::to_string(ChapterIndex));
    }
    return Chapter;
}

const ArcadeCombat* ArcadeConfigSO::GetCurrentCombat(int DifficultyIndex, int ChapterIndex,
                                                     int CombatIndex) const {
    const ArcadeChapter* Chapter = GetCurrentChapter(DifficultyIndex, ChapterIndex);
    if (!Chapter) {
        return nullptr;
    }
    const ArcadeCombat* Combat = At(Chapter->Combats, CombatIndex);
    if (!Combat) {
        engine::Log::Error("Unable to find Combat with index: " + std::to_string(CombatIndex));
    }
    return Combat;
}

void to_json(nlohmann::ordered_json& J, const ECombatSubMode& M) {
    J = EnumJson::ToJson(kSubModeNames, M);
}

void from_json(const nlohmann::ordered_json& J, ECombatSubMode& M) {
    M = EnumJson::FromJson(kSubModeNames, J, "ECombatSubMode");
}

void to_json(nlohmann::ordered_json& J, const ArcadeCombat& C) {
    J = nlohmann::ordered_json{{"Players", C.Players},
                               {"AILevelCoef", C.AILevelCoef},
                               {"MechPartLvl", C.MechPartLvl},
                               {"SubMode", C.SubMode},
                               {"CombatSettingsSO", C.CombatSettingsSO}};
}

void from_json(const nlohmann::ordered_json& J, ArcadeCombat& C) {
    ArcadeCombat Parsed;
    if (Lumo::JsonFields::IsRecord(J, "ArcadeCombat")) {
        Lumo::JsonFields::Read(J, "Players", Parsed.Players);
        ConfigJson::ReadFloat(J, "AILevelCoef", Parsed.AILevelCoef);
        Lumo::JsonFields::Read(J, "MechPartLvl", Parsed.MechPartLvl);
        EnumJson::Read(J, "SubMode", kSubModeNames, Parsed.SubMode);
        // The stage kind decides which settings type the asset is read as.
        if (Parsed.SubMode == ECombatSubMode::BOSS) {
            ReadConfigRef<BossDuelCombatSettingsSO>(J, "CombatSettingsSO", Parsed.CombatSettingsSO);
        } else {
            ReadConfigRef<ArcadeCombatSettingsSO>(J, "CombatSettingsSO", Parsed.CombatSettingsSO);
        }
    }
    C = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const ArcadeChapter& C) {
    J = nlohmann::ordered_json{{"SpriteUID", C.SpriteUID}, {"Combats", C.Combats}};
}

void from_json(const nlohmann::ordered_json& J, ArcadeChapter& C) {
    ArcadeChapter Parsed;
    if (Lumo::JsonFields::IsRecord(J, "ArcadeChapter")) {
        Lumo::JsonFields::Read(J, "SpriteUID", Parsed.SpriteUID);
        ConfigJson::ReadList(J, "Combats", Parsed.Combats);
    }
    C = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const Arcade& A) {
    J = nlohmann::ordered_json{{"SpriteUID", A.SpriteUID}, {"Chapters", A.Chapters}};
}

void from_json(const nlohmann::ordered_json& J, Arcade& A) {
    Arcade Parsed;
    if (Lumo::JsonFields::IsRecord(J, "Arcade")) {
        Lumo::JsonFields::Read(J, "SpriteUID", Parsed.SpriteUID);
        ConfigJson::ReadList(J, "Chapters", Parsed.Chapters);
    }
    A = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const ArcadeConfigSO& C) {
    J = nlohmann::ordered_json{{"AllDifficulties", C.AllDifficulties}};
}

void from_json(const nlohmann::ordered_json& J, ArcadeConfigSO& C) {
    ArcadeConfigSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "ArcadeConfigSO")) {
        ConfigJson::ReadList(J, "AllDifficulties", Parsed.AllDifficulties);
    }
    C = std::move(Parsed);
}

} // namespace Orb
