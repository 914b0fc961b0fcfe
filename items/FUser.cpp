#include "items/FUser.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Orb {

using Json = nlohmann::ordered_json;

float Stats::Get(const std::string& uid) const {
    const auto It = Data.find(uid);
    return It == Data.end() ? 0.f : It->second;
}

float Stats::Update(const std::string& uid, float delta, bool bSet) {
    if (uid.empty()) {
        return 0.f;
    }
    const auto It = Data.find(uid);
    const float Old = It == Data.end() ? 0.f : It->second;
    const float New = bSet || It == Data.end() ? delta : Old + delta;
    // A value that is not finite cannot be saved (it would be written as null and lost).
    if (!std::isfinite(New)) {
        engine::Log::Error("Statistic " + uid + " would not be a finite number; it keeps its value");
        return Old;
    }
    Data[uid] = New;
    return New;
}

FUser FUser::NewUser() {
    FUser User;
    User.Name = DefaultName;
    User.StatsData.Data = {
        {StatUID::QMTotalBattles, 0.f}, {StatUID::QMTotalWins, 0.f}, {StatUID::QMTotalKills, 0.f}};
    User.CurrentActiveEvoBranch = 0;
    return User;
}

bool FUser::IsAcceptableName(const std::string& name) {
    size_t Characters = 0;
    for (const char C : name) {
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) {
            ++Characters;
        }
    }
    return Characters >= MinNameLength && Characters <= MaxNameLength;
}

std::string FUser::ShownName(const std::string& name) {
    size_t Characters = 0;
    for (size_t I = 0; I < name.size(); ++I) {
        if ((static_cast<unsigned char>(name[I]) & 0xC0) != 0x80 && ++Characters > MaxNameLength) {
            return name.substr(0, I) + "\u2026";
        }
    }
    return name;
}

Json StatValues::Write(const std::map<std::string, float>& Values) {
    Json Data = Json::object();
    for (const auto& [Uid, Value] : Values) {
        // A whole number stays a float ("3.0"): nlohmann writes doubles with a fraction.
        Data[Uid] = engine::ShortestFloat(Value);
    }
    return Data;
}

void StatValues::Read(const Json& J, const char* Key, std::map<std::string, float>& Out) {
    Out.clear();
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (!It->is_object()) {
        throw Json::type_error::create(
            302, std::string("Stats Data must be an object, not ") + It->type_name(), &*It);
    }
    for (const auto& [Uid, Value] : It->items()) {
        // A value that was not a finite number when saved comes back as null.
        if (Value.is_null()) {
            continue;
        }
        if (!Value.is_number()) {
            throw Json::type_error::create(302, "statistic " + Uid + " must be a number", &Value);
        }
        Lumo::JsonFields::ReadValue(Value, "statistic", Out[Uid]);
    }
}

} // namespace Orb
