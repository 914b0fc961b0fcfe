#include "core/ConfigJson.h"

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

} // namespace ConfigJson
} // namespace Orb
