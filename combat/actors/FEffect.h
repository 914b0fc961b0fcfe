#pragma once
// An effect record (buff, debuff, heal, damage over time, extra life, experience, trap ...) and the
// catalogue that holds them by UID. Behaviour lives in the effect objects made from ImplUID.
// Content: configs/AllEffects.json {"Data":[FEffect]}; FEffect fields in order: "UID", "ImplUID",
// "bTicking", "Duration", "bUnique", "FVals", "SVals".

#include "core/JsonRecord.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orb {

// The implementation keys an effect may name; anything else makes no effect object.
namespace EffectImpl {
inline constexpr std::string_view ADD_LIFE = "ADD_LIFE";
inline constexpr std::string_view ARMOR_MF = "ARMOR_MF";
inline constexpr std::string_view DMG_MF = "DMG_MF";
inline constexpr std::string_view ANIM_TRIGGER = "ANIM_TRIGGER";
inline constexpr std::string_view MAXHP_MF = "MAXHP_MF";
inline constexpr std::string_view SPEED_MF = "SPEED_MF";
inline constexpr std::string_view SPAWN_OBJECT = "SPAWN_OBJECT";
inline constexpr std::string_view ADD_SKILL = "ADD_SKILL";
inline constexpr std::string_view INVISIBILITY = "INVISIBILITY";
inline constexpr std::string_view ADD_XP = "ADD_XP";
inline constexpr std::string_view DELTA_HP = "DELTA_HP";
inline constexpr std::string_view RANGE_MF = "RANGE_MF";
inline constexpr std::string_view INSTANT_RELOADING = "INSTANT_RELOADING";
inline constexpr std::string_view RELOAD_MF = "RELOAD_MF";

inline constexpr std::array<std::string_view, 14> All{
    ADD_LIFE,  ARMOR_MF,     DMG_MF, ANIM_TRIGGER, MAXHP_MF, SPEED_MF,          SPAWN_OBJECT,
    ADD_SKILL, INVISIBILITY, ADD_XP, DELTA_HP,     RANGE_MF, INSTANT_RELOADING, RELOAD_MF};

bool IsKnown(std::string_view ImplUID);
} // namespace EffectImpl

struct FEffect {
    // Lookup, uniqueness and removal key.
    std::string UID{};
    // One of EffectImpl.
    std::string ImplUID{};
    // Ticks once a second while it lasts.
    bool bTicking = false;
    // Seconds; 0 or less is instant or permanent.
    float Duration = 0;
    // A second application while it lasts extends it instead of stacking.
    bool bUnique = false;
    std::vector<float> FVals{};
    std::vector<std::string> SVals{};

    bool operator==(const FEffect&) const = default;
};

class EffectsConfigSO {
public:
    std::vector<FEffect> Data{};
    // UID -> entry, first of equal UIDs; built by OnEnable.
    std::map<std::string, FEffect> Table;

    // Builds Table; a repeated UID logs "Duplicated effects UID! " + UID and keeps the first.
    void OnEnable();

    // The entry, or nullptr for an empty or unknown UID. Valid while this asset lives.
    const FEffect* Get(const std::string& uid) const;
};

constexpr auto JsonFieldsOf(const FEffect*) {
    using namespace Lumo::JsonFields;
    return Record("FEffect", Field("UID", &FEffect::UID), Field("ImplUID", &FEffect::ImplUID),
                  Field("bTicking", &FEffect::bTicking),
                  Field("Duration", &FEffect::Duration).Min(-1).Max(3600),
                  Field("bUnique", &FEffect::bUnique), Field<List>("FVals", &FEffect::FVals),
                  Field<List>("SVals", &FEffect::SVals));
}
constexpr auto JsonFieldsOf(const EffectsConfigSO*) {
    return Lumo::JsonFields::Record(
        "EffectsConfigSO", Lumo::JsonFields::Field<Lumo::JsonFields::List>("Data", &EffectsConfigSO::Data));
}

} // namespace Orb
