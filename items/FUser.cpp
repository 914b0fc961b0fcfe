#include "items/FUser.h"

#include "items/JsonFields.h"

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
    auto [It, bInserted] = Data.try_emplace(uid, delta);
    if (!bInserted) {
        It->second = bSet ? delta : It->second + delta;
    }
    return It->second;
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

void to_json(Json& j, const Stats& s) {
    j = Json::object();
    Json Data = Json::object();
    for (const auto& [Uid, Value] : s.Data) {
        // Stored as floats even when whole, as the profile has always been written.
        Data[Uid] = static_cast<double>(Value);
    }
    j["Data"] = std::move(Data);
}

void from_json(const Json& j, Stats& s) {
    s.Data.clear();
    if (!Lumo::JsonFields::IsRecord(j, "Stats")) {
        return;
    }
    const auto It = j.find("Data");
    if (It == j.end() || It->is_null()) {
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
        s.Data[Uid] = Value.get<float>();
    }
}

void to_json(Json& j, const FUser& u) {
    j = Json{
        {"Name", u.Name}, {"StatsData", u.StatsData}, {"CurrentActiveEvoBranch", u.CurrentActiveEvoBranch}};
}

void from_json(const Json& j, FUser& u) {
    if (!Lumo::JsonFields::IsRecord(j, "FUser")) {
        throw Json::type_error::create(302, "FUser must be an object, not null", &j);
    }
    const auto StatsIt = j.find("StatsData");
    if (StatsIt == j.end() || StatsIt->is_null()) {
        throw Json::out_of_range::create(403, "FUser has no StatsData", &j);
    }
    FUser Read;
    Read.Name.clear();
    Lumo::JsonFields::Read(j, "Name", Read.Name);
    StatsIt->get_to(Read.StatsData);
    Lumo::JsonFields::Read(j, "CurrentActiveEvoBranch", Read.CurrentActiveEvoBranch);
    u = std::move(Read);
}

} // namespace Orb
