#include "combat/actors/FSkill.h"

#include "core/ConfigJson.h"
#include "core/EnumJson.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "items/JsonFields.h"

#include <algorithm>

namespace Orb {

namespace {
constexpr EnumJson::Names<FSkill::EType, 5> kTypeNames{{{FSkill::EType::A, "A"},
                                                        {FSkill::EType::B, "B"},
                                                        {FSkill::EType::C, "C"},
                                                        {FSkill::EType::D, "D"},
                                                        {FSkill::EType::E, "E"}}};

engine::Color ColorFromJson(const nlohmann::ordered_json& J) {
    engine::Color C;
    if (J.is_string()) {
        if (!engine::Color::FromHex(J.get_ref<const std::string&>().c_str(), C)) {
            throw nlohmann::ordered_json::type_error::create(302, "colour text must be #RRGGBB or #RRGGBBAA",
                                                             &J);
        }
        return C;
    }
    if (J.is_array() && (J.size() == 3 || J.size() == 4)) {
        C.r = J[0].get<float>();
        C.g = J[1].get<float>();
        C.b = J[2].get<float>();
        C.a = J.size() == 4 ? J[3].get<float>() : 1.f;
        return C;
    }
    if (J.is_object()) {
        ConfigJson::ReadFloat(J, "r", C.r);
        ConfigJson::ReadFloat(J, "g", C.g);
        ConfigJson::ReadFloat(J, "b", C.b);
        ConfigJson::ReadFloat(J, "a", C.a);
        return C;
    }
    throw nlohmann::ordered_json::type_error::create(
        302, std::string("a colour must be text, a list or an object, not ") + J.type_name(), &J);
}

void ReadColors(const nlohmann::ordered_json& J, const char* Key, std::vector<engine::Color>& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (!It->is_array()) {
        throw nlohmann::ordered_json::type_error::create(302, std::string(Key) + " must be a list", &*It);
    }
    std::vector<engine::Color> Parsed;
    for (const auto& Entry : *It) {
        Parsed.push_back(ColorFromJson(Entry));
    }
    Out = std::move(Parsed);
}

// Draws made with no engine running (tools, content checks): this thread's own seeded generator.
engine::Random& FallbackRandom() {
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
    for (int Round = 0; Round < Amount && !Candidates.empty(); ++Round) {
        int Index = -1;
        if (GetWeightedSkill(Candidates, GetTotalWeight(Candidates), Rng, Index) != nullptr) {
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
    int R = Rng.Range(0, TotalWeight + 1);
    for (size_t I = 0; I < ChooseFrom.size(); ++I) {
        if (ChooseFrom[I].Weight >= R) {
            SkillIndex = static_cast<int>(I);
            return &ChooseFrom[I];
        }
        R -= ChooseFrom[I].Weight;
    }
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

void to_json(nlohmann::ordered_json& J, const FSkill& S) {
    J = nlohmann::ordered_json{
        {"UID", S.UID},           {"Type", S.Type},           {"UnlockLevel", S.UnlockLevel},
        {"Weight", S.Weight},     {"MaxAmount", S.MaxAmount}, {"bActive", S.bActive},
        {"Cooldown", S.Cooldown}, {"Sprite", S.Sprite},       {"Effects", S.Effects}};
}

void from_json(const nlohmann::ordered_json& J, FSkill& S) {
    FSkill Parsed;
    if (Lumo::JsonFields::IsRecord(J, "FSkill")) {
        Lumo::JsonFields::Read(J, "UID", Parsed.UID);
        EnumJson::Read(J, "Type", kTypeNames, Parsed.Type);
        Lumo::JsonFields::Read(J, "UnlockLevel", Parsed.UnlockLevel);
        Lumo::JsonFields::Read(J, "Weight", Parsed.Weight);
        Lumo::JsonFields::Read(J, "MaxAmount", Parsed.MaxAmount);
        Lumo::JsonFields::Read(J, "bActive", Parsed.bActive);
        ConfigJson::ReadFloat(J, "Cooldown", Parsed.Cooldown);
        Lumo::JsonFields::Read(J, "Sprite", Parsed.Sprite);
        ConfigJson::ReadList(J, "Effects", Parsed.Effects);
    }
    S = std::move(Parsed);
}

void to_json(nlohmann::ordered_json& J, const AllSkillsSO& S) {
    J = nlohmann::ordered_json{{"Skills", S.Skills},
                               {"MaxActiveSkills", S.MaxActiveSkills},
                               {"AColors", ConfigJson::ColorsToJson(S.AColors)},
                               {"BColors", ConfigJson::ColorsToJson(S.BColors)},
                               {"CColors", ConfigJson::ColorsToJson(S.CColors)},
                               {"DColors", ConfigJson::ColorsToJson(S.DColors)}};
}

void from_json(const nlohmann::ordered_json& J, AllSkillsSO& S) {
    AllSkillsSO Parsed;
    if (Lumo::JsonFields::IsRecord(J, "AllSkillsSO")) {
        ConfigJson::ReadList(J, "Skills", Parsed.Skills);
        Lumo::JsonFields::Read(J, "MaxActiveSkills", Parsed.MaxActiveSkills);
        ReadColors(J, "AColors", Parsed.AColors);
        ReadColors(J, "BColors", Parsed.BColors);
        ReadColors(J, "CColors", Parsed.CColors);
        ReadColors(J, "DColors", Parsed.DColors);
    }
    S = std::move(Parsed);
}

} // namespace Orb
