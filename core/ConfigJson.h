#pragma once
// Reading helpers shared by the configuration assets' from_json functions.

#include "core/JsonFields.h"
#include "engine/core/Math.h"
#include "items/Item.h"

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace Orb {

// A 2D integer vector of authored settings (fighter counts, level intervals).
struct Vector2Int {
    int x = 0;
    int y = 0;
    bool operator==(const Vector2Int&) const = default;
};

// Written as {"x":..,"y":..}; [x, y] is accepted when read.
void to_json(nlohmann::ordered_json& J, const Vector2Int& V);
void from_json(const nlohmann::ordered_json& J, Vector2Int& V);

} // namespace Orb

namespace Orb::ConfigJson {

// {"x":..,"y":..} or [x, y] into an engine vector; missing keeps Out.
void ReadVec2(const nlohmann::ordered_json& J, const char* Key, engine::Vec2& Out);
nlohmann::ordered_json Vec2ToJson(engine::Vec2 V);

// Colours as "#RRGGBBAA" texts, the form they are authored in.
nlohmann::ordered_json ColorsToJson(const std::vector<engine::Color>& Colors);

// Field codecs (core/JsonRecord.h). A colour list: "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] or
// {"r","g","b","a"} entries, null entries dropped; written as "#RRGGBBAA" texts.
struct Colors {
    static void Read(const nlohmann::ordered_json& J, const char* Key, std::vector<engine::Color>& Out);
    static nlohmann::ordered_json Write(const std::vector<engine::Color>& Value) {
        return ColorsToJson(Value);
    }
};

// An engine vector written as {"x","y"}; [x, y] is accepted.
struct Vec2 {
    static void Read(const nlohmann::ordered_json& J, const char* Key, engine::Vec2& Out);
    static nlohmann::ordered_json Write(engine::Vec2 Value) { return Vec2ToJson(Value); }
};

// A list field whose null entries (unset slots of an authored list) are dropped; missing keeps Out.
template <class T> void ReadList(const nlohmann::ordered_json& J, const char* Key, std::vector<T>& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    if (!It->is_array()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(Key) + " must be a list, not " + It->type_name(), &*It);
    }
    std::vector<T> Parsed;
    Parsed.reserve(It->size());
    for (const auto& Entry : *It) {
        if (!Entry.is_null()) {
            T Value{};
            Lumo::JsonFields::ReadValue(Entry, Key, Value);
            Parsed.push_back(std::move(Value));
        }
    }
    Out = std::move(Parsed);
}

// A float field; integers in the file are accepted, numbers beyond float range throw.
inline void ReadFloat(const nlohmann::ordered_json& J, const char* Key, float& Out) {
    Lumo::JsonFields::Read(J, Key, Out);
}

} // namespace Orb::ConfigJson
