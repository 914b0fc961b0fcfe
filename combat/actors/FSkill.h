#pragma once
// Skill records (named bundles of effects), the catalogue with its level-up offer draw and the card
// colours of each skill type.
// Content: configs/AllSkills.json {"Skills":[FSkill],"MaxActiveSkills","AColors","BColors","CColors",
// "DColors"}; FSkill fields in order: "UID","Type","UnlockLevel","Weight","MaxAmount","bActive",
// "Cooldown","Sprite","Effects"[FEffect]. "Type" is written by name ("A".."E"); numbers are accepted.
// Colours are "#RRGGBB[AA]" text, {"r","g","b","a"} or [r, g, b, a]; four per list: top-left,
// top-right, bottom-left, bottom-right.

#include "combat/actors/FEffect.h"
#include "core/ConfigJson.h"
#include "core/JsonRecord.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Orb {

struct FSkill {
    // D marks active skills for the active-skill limit; B, C and D have their own colours.
    enum class EType : int32_t { A = 0, B = 1, C = 2, D = 3, E = 4 };

    // Also the suffix of its title key "SID_SKILL_" + UID.
    std::string UID{};
    EType Type = EType::A;
    // First battle level at which it can be offered.
    int UnlockLevel = 0;
    // Relative chance in the offer; 0 excludes it.
    int Weight = 0;
    // Times one fighter may take it in a battle.
    int MaxAmount = 0;
    // A button on the combat screen instead of applying at once.
    bool bActive = false;
    // Seconds between uses of an active skill.
    float Cooldown = 0;
    // Icon name, loaded by address from the skill icon folder.
    std::string Sprite{};
    // Applied in order when the skill is used.
    std::vector<FEffect> Effects{};

    bool operator==(const FSkill&) const = default;
};

class AllSkillsSO {
public:
    std::vector<FSkill> Skills{};
    int MaxActiveSkills = 4;
    std::vector<engine::Color> AColors{};
    std::vector<engine::Color> BColors{};
    std::vector<engine::Color> CColors{};
    std::vector<engine::Color> DColors{};
    // UID -> skill, first of equal UIDs; built by OnEnable.
    std::map<std::string, FSkill> Table;

    // Builds Table; a repeated UID logs "Duplicated Skill! " + UID and keeps the first.
    void OnEnable();

    // The skill, or nullptr for an empty or unknown UID. Valid while this asset lives.
    const FSkill* Get(const std::string& uid) const;

    // Skills that may be offered, in catalogue order: not in Except, unlocked at Level (a negative
    // Level ignores unlocking), taken fewer than MaxAmount times, within the active-skill limit for
    // type D, and with a weight (a zero weight logs "Skill Weight is ZERO! -> Ignore skill " + UID).
    std::vector<FSkill> GetSkillsForLevel(int Level, const std::map<std::string, int>& OwnedSkills,
                                          const std::vector<std::string>& Except,
                                          int OwnedActiveSkillsAmount) const;

    // Up to Amount different candidates drawn by weight; empty for Amount < 1 or no catalogue.
    std::vector<FSkill> GetRandom(int Amount, int Level, const std::map<std::string, int>& OwnedSkills,
                                  const std::vector<std::string>& Except, int OwnedActiveSkillsAmount,
                                  engine::Random& Rng) const;
    // The same draw from the current engine's generator.
    std::vector<FSkill> GetRandom(int Amount, int Level, const std::map<std::string, int>& OwnedSkills,
                                  const std::vector<std::string>& Except, int OwnedActiveSkillsAmount) const;

    // Sum of the weights.
    static int GetTotalWeight(const std::vector<FSkill>& Skills);
    // Draws r in 0..TotalWeight; the first skill whose weight is at least the rest of r wins, so the
    // first has Weight + 1 chances in TotalWeight + 1 and each later one its weight. nullptr and
    // SkillIndex -1 for an empty list.
    static const FSkill* GetWeightedSkill(const std::vector<FSkill>& ChooseFrom, int TotalWeight,
                                          engine::Random& Rng, int& SkillIndex);

    // B -> BColors, C -> CColors, D -> DColors, any other type -> AColors.
    const std::vector<engine::Color>& GetColors(FSkill::EType Type) const;
};

void to_json(nlohmann::ordered_json& J, const FSkill::EType& T);
void from_json(const nlohmann::ordered_json& J, FSkill::EType& T);
constexpr auto JsonFieldsOf(const FSkill*) {
    using namespace Lumo::JsonFields;
    return Record("FSkill", Field("UID", &FSkill::UID), Field("Type", &FSkill::Type),
                  Field("UnlockLevel", &FSkill::UnlockLevel).Min(0), Field("Weight", &FSkill::Weight).Min(0),
                  Field("MaxAmount", &FSkill::MaxAmount).Min(0), Field("bActive", &FSkill::bActive),
                  Field("Cooldown", &FSkill::Cooldown).Min(0).Max(600), Field("Sprite", &FSkill::Sprite),
                  Field<List>("Effects", &FSkill::Effects));
}
constexpr auto JsonFieldsOf(const AllSkillsSO*) {
    using namespace Lumo::JsonFields;
    return Record("AllSkillsSO", Field<List>("Skills", &AllSkillsSO::Skills),
                  Field("MaxActiveSkills", &AllSkillsSO::MaxActiveSkills).Min(0),
                  Field<ConfigJson::Colors>("AColors", &AllSkillsSO::AColors),
                  Field<ConfigJson::Colors>("BColors", &AllSkillsSO::BColors),
                  Field<ConfigJson::Colors>("CColors", &AllSkillsSO::CColors),
                  Field<ConfigJson::Colors>("DColors", &AllSkillsSO::DColors));
}

} // namespace Orb
