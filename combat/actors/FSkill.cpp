/*
 * Indexes skills by UID and draws the weighted skill offer. Get answers from Table, so OnEnable
 * has to run first, while the offer reads the Skills list directly and works without the table.
 * GetRandom filters the catalogue once, then in each round sums the remaining weights, lets
 * GetWeightedSkill pick an index and moves that skill into the offer. The overload without a
 * generator only chooses one and passes the call on.
 */
#include "combat/actors/FSkill.h"

#include "core/ConfigJson.h"
#include "core/EnumJson.h"
#include "core/JsonFields.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Orb {

namespace {
constexpr EnumJson::Names<FSkill::EType, 5> kTypeNames{{{FSkill::EType::A, "A"},
                                                        {FSkill::EType::B, "B"},
                                                        {FSkill::EType::C, "C"},
                                                        {FSkill::EType::D, "D"},
                                                        {FSkill::EType::E, "E"}}};

// Draws made with no engine running (tools, content checks): this thread's own seeded generator.
engine::Random& FallbackRandom() {
    // The fixed seed gives each thread the same sequence in every run, and a generator per thread
    // needs no lock.
    thread_local engine::Random Rng(1);
    return Rng;
}
} // namespace

void AllSkillsSO::OnEnable() {
    Table.clear();
    for (const FSkill& S : Skills) {
        if (!Table.emplace(S.UID, S).second) {
            engine::Log::Error("Duplicated Skill! " + S.UID);
        }
    }
}

const FSkill* AllSkillsSO::Get(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = Table.find(uid);
    return It == Table.end() ? nullptr : &It->second;
}

std::vector<FSkill> AllSkillsSO::GetSkillsForLevel(int Level, const std::map<std::string, int>& OwnedSkills,
                                                   const std::vector<std::string>& Except,
                                                   int OwnedActiveSkillsAmount) const {
    std::vector<FSkill> Candidates;
    for (const FSkill& S : Skills) {
        if (std::find(Except.begin(), Except.end(), S.UID) != Except.end()) {
            continue;
        }
        if (Level >= 0 && Level < S.UnlockLevel) {
            continue;
        }
        if (const auto Owned = OwnedSkills.find(S.UID);
            Owned != OwnedSkills.end() && Owned->second >= S.MaxAmount) {
            continue;
        }
        if (S.Type == FSkill::EType::D && OwnedActiveSkillsAmount >= MaxActiveSkills) {
            continue;
        }
        // Tested last, so the warning appears only for a skill that passed the other filters.
        if (S.Weight == 0) {
            engine::Log::Warning("Skill Weight is ZERO! -> Ignore skill " + S.UID);
            continue;
        }
        Candidates.push_back(S);
    }
    return Candidates;
}

std::vector<FSkill> AllSkillsSO::GetRandom(int Amount, int Level,
                                           const std::map<std::string, int>& OwnedSkills,
                                           const std::vector<std::string>& Except,
                                           int OwnedActiveSkillsAmount, engine::Random& Rng) const {
    std::vector<FSkill> Offer;
    if (Amount < 1) {
        return Offer;
    }
    std::vector<FSkill> Candidates = GetSkillsForLevel(Level, OwnedSkills, Except, OwnedActiveSkillsAmount);
    // Drawing without replacement: the weights are summed again each round because the chosen
    // skill has left the list. The loop ends early when candidates run out, so the offer can be
    // shorter than Amount.
    for (int Round = 0; Round < Amount && !Candidates.empty(); ++Round) {
        int Index = -1;
        if (GetWeightedSkill(Candidates, GetTotalWeight(Candidates), Rng, Index) != nullptr) {
            // The skill is moved out before the erase, which then removes only the emptied
            // element. The index is used since the returned pointer is const and could not be
            // moved from.
            Offer.push_back(std::move(Candidates[static_cast<size_t>(Index)]));
            Candidates.erase(Candidates.begin() + Index);
        }
    }
    return Offer;
}

std::vector<FSkill> AllSkillsSO::GetRandom(int Amount, int Level,
                                           const std::map<std::string, int>& OwnedSkills,
                                           const std::vector<std::string>& Except,
                                           int OwnedActiveSkillsAmount) const {
    engine::Random& Rng =
        engine::Engine::HasCurrent() ? engine::Engine::Current().random() : FallbackRandom();
    return GetRandom(Amount, Level, OwnedSkills, Except, OwnedActiveSkillsAmount, Rng);
}

int AllSkillsSO::GetTotalWeight(const std::vector<FSkill>& List) {
    int Total = 0;
    for (const FSkill& S : List) {
        Total += S.Weight;
    }
    return Total;
}

const FSkill* AllSkillsSO::GetWeightedSkill(const std::vector<FSkill>& ChooseFrom, int TotalWeight,
                                            engine::Random& Rng, int& SkillIndex) {
    SkillIndex = -1;
    if (ChooseFrom.empty()) {
        return nullptr;
    }
    // With weights 3 and 2 the total is 5 and R is 0 to 5. Values 0 to 3 pick the first skill; 4
    // and 5 leave 1 and 2 after the subtraction and pick the second.
    int R = Rng.Range(0, TotalWeight + 1);
    for (size_t I = 0; I < ChooseFrom.size(); ++I) {
        if (ChooseFrom[I].Weight >= R) {
            SkillIndex = static_cast<int>(I);
            return &ChooseFrom[I];
        }
        R -= ChooseFrom[I].Weight;
    }
    // Reached only when R exceeds the sum of the weights, which takes a TotalWeight larger than
    // that sum.
    return nullptr;
}

const std::vector<engine::Color>& AllSkillsSO::GetColors(FSkill::EType Type) const {
    switch (Type) {
    case FSkill::EType::B:
        return BColors;
    case FSkill::EType::C:
        return CColors;
    case FSkill::EType::D:
        return DColors;
    default:
        return AColors;
    }
}

void to_json(nlohmann::ordered_json& J, const FSkill::EType& T) {
    J = EnumJson::ToJson(kTypeNames, T);
}

void from_json(const nlohmann::ordered_json& J, FSkill::EType& T) {
    T = EnumJson::FromJson(kTypeNames, J, "FSkill.EType");
}

} // namespace Orb
