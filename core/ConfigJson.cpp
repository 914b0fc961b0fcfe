#include "core/ConfigJson.h"

#include <cstdio>

namespace Orb {

namespace {
template <class N> void ReadPair(const nlohmann::ordered_json& J, N& X, N& Y, const char* What) {
    if (J.is_array()) {
        if (J.size() != 2) {
            throw nlohmann::ordered_json::type_error::create(302, std::string(What) + " needs two numbers",
                                                             &J);
        }
        X = J[0].get<N>();
        Y = J[1].get<N>();
        return;
    }
    if (!Lumo::JsonFields::IsRecord(J, What)) {
        return;
    }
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
    Vector2Int Parsed;
    ReadPair(J, Parsed.x, Parsed.y, "Vector2Int");
    V = Parsed;
}

namespace ConfigJson {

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
    auto Byte = [](float V) { return engine::math::RoundToEven(engine::math::Clamp01(V) * 255.f); };
    nlohmann::ordered_json List = nlohmann::ordered_json::array();
    for (const engine::Color& C : Colors) {
        char Text[10];
        std::snprintf(Text, sizeof(Text), "#%02X%02X%02X%02X", Byte(C.r), Byte(C.g), Byte(C.b), Byte(C.a));
        List.push_back(Text);
    }
    return List;
}

} // namespace ConfigJson
} // namespace Orb
