/*
 * Converts two-number vectors and colours between authored JSON and their in-memory types. Both
 * vector kinds share one pair reader that takes a list or a record; colours are read from text, a
 * list or an object and written back as text. Values are parsed into a local and assigned to the
 * caller's target last, so a throw halfway leaves the target as it was. The readers that look up a
 * key also leave the target alone when the field is missing or null.
 */
#include "core/ConfigJson.h"

#include <cstdio>

namespace Orb {

namespace {
// A list must hold exactly two entries: [1, 2, 3] throws instead of losing the 3. X may already be
// set when reading Y throws, so callers pass a local and copy it afterwards.
template <class N> void ReadPair(const nlohmann::ordered_json& J, N& X, N& Y, const char* What) {
    if (J.is_array()) {
        if (J.size() != 2) {
            throw nlohmann::ordered_json::type_error::create(302, std::string(What) + " needs two numbers",
                                                             &J);
        }
        Lumo::JsonFields::ReadValue(J[0], What, X);
        Lumo::JsonFields::ReadValue(J[1], What, Y);
        return;
    }
    if (!Lumo::JsonFields::IsRecord(J, What)) {
        return;
    }
    // ReadFloat takes a float&, which an int cannot bind to, so the branch has to be chosen at
    // compile time.
    if constexpr (std::is_same_v<N, int>) {
        Lumo::JsonFields::Read(J, "x", X);
        Lumo::JsonFields::Read(J, "y", Y);
    } else {
        ConfigJson::ReadFloat(J, "x", X);
        ConfigJson::ReadFloat(J, "y", Y);
    }
}
} // namespace

void to_json(nlohmann::ordered_json& J, const Vector2Int& V) {
    J = nlohmann::ordered_json{{"x", V.x}, {"y", V.y}};
}

void from_json(const nlohmann::ordered_json& J, Vector2Int& V) {
    // Starts from {0, 0} and not from V, so nothing of V's old value survives a successful read.
    Vector2Int Parsed;
    ReadPair(J, Parsed.x, Parsed.y, "Vector2Int");
    V = Parsed;
}

namespace ConfigJson {

namespace {
engine::Color ColorFromJson(const nlohmann::ordered_json& J) {
    engine::Color C;
    if (J.is_string()) {
        if (!engine::Color::FromHex(J.get_ref<const std::string&>().c_str(), C)) {
            throw nlohmann::ordered_json::type_error::create(
                302, "'" + J.get_ref<const std::string&>() + "' is not a #RRGGBB colour", &J);
        }
        return C;
    }
    // A list of another length falls through to the throw at the end. With three entries, alpha
    // keeps the default of engine::Color.
    if (J.is_array() && (J.size() == 3 || J.size() == 4)) {
        Lumo::JsonFields::ReadValue(J[0], "colour", C.r);
        Lumo::JsonFields::ReadValue(J[1], "colour", C.g);
        Lumo::JsonFields::ReadValue(J[2], "colour", C.b);
        if (J.size() == 4) {
            Lumo::JsonFields::ReadValue(J[3], "colour", C.a);
        }
        return C;
    }
    if (J.is_object()) {
        ReadFloat(J, "r", C.r);
        ReadFloat(J, "g", C.g);
        ReadFloat(J, "b", C.b);
        ReadFloat(J, "a", C.a);
        return C;
    }
    throw nlohmann::ordered_json::type_error::create(
        302, std::string("a colour must be text, a list or an object, not ") + J.type_name(), &J);
}

} // namespace

void Colors::Read(const nlohmann::ordered_json& J, const char* Key, std::vector<engine::Color>& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (!It->is_array()) {
        throw nlohmann::ordered_json::type_error::create(302, std::string(Key) + " must be a list", &*It);
    }
    std::vector<engine::Color> Parsed;
    for (const auto& Entry : *It) {
        // Dropping a null moves later entries down: in ["#FF0000", null, "#00FF00"] the green ends
        // up at index 1, which matters for lists indexed by rarity.
        if (!Entry.is_null()) {
            Parsed.push_back(ColorFromJson(Entry));
        }
    }
    Out = std::move(Parsed);
}

void Vec2::Read(const nlohmann::ordered_json& J, const char* Key, engine::Vec2& Out) {
    ReadVec2(J, Key, Out);
}

void ReadVec2(const nlohmann::ordered_json& J, const char* Key, engine::Vec2& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    engine::Vec2 Parsed;
    ReadPair(*It, Parsed.x, Parsed.y, Key);
    Out = Parsed;
}

nlohmann::ordered_json Vec2ToJson(engine::Vec2 V) {
    return nlohmann::ordered_json{{"x", V.x}, {"y", V.y}};
}

nlohmann::ordered_json ColorsToJson(const std::vector<engine::Color>& Colors) {
    // Clamping first keeps a channel within 0 to 255, so it fits two hex digits: 0.5 becomes
    // 127.5, rounds to 128 and prints as 80.
    auto Byte = [](float V) { return engine::math::RoundToEven(engine::math::Clamp01(V) * 255.f); };
    nlohmann::ordered_json List = nlohmann::ordered_json::array();
    for (const engine::Color& C : Colors) {
        // One '#', eight hex digits and the terminating zero make ten characters.
        char Text[10];
        std::snprintf(Text, sizeof(Text), "#%02X%02X%02X%02X", Byte(C.r), Byte(C.g), Byte(C.b), Byte(C.a));
        List.push_back(Text);
    }
    return List;
}

} // namespace ConfigJson
} // namespace Orb
