#pragma once
// Enumerations in records: written by name for people editing content, read back from a name or from
// the number (saved records and older content use numbers).
//
//   constexpr EnumJson::Names<EType, 2> kTypeNames{{{EType::MELEE, "MELEE"}, {EType::RANGE, "RANGE"}}};
//   EnumJson::Read(J, "Type", kTypeNames, Out);
//
// An unknown name or number throws the JSON library's error, which the asset reader logs.

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Orb::EnumJson {

template <class E, std::size_t N> using Names = std::array<std::pair<E, std::string_view>, N>;

// The name of Value, empty when the table has none.
template <class E, std::size_t N> std::string_view NameOf(const Names<E, N>& Table, E Value) {
    for (const auto& [V, Name] : Table) {
        if (V == Value) {
            return Name;
        }
    }
    return {};
}

// Writes the name, or the number when the value has no name.
template <class E, std::size_t N> nlohmann::ordered_json ToJson(const Names<E, N>& Table, E Value) {
    const std::string_view Name = NameOf(Table, Value);
    if (Name.empty()) {
        return static_cast<std::underlying_type_t<E>>(Value);
    }
    return std::string(Name);
}

// Reads a name or a number that the table lists.
template <class E, std::size_t N>
E FromJson(const Names<E, N>& Table, const nlohmann::ordered_json& J, std::string_view What) {
    if (J.is_string()) {
        const auto& Text = J.get_ref<const std::string&>();
        for (const auto& [V, Name] : Table) {
            if (Name == Text) {
                return V;
            }
        }
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(What) + ": unknown name \"" + Text + "\"", &J);
    }
    if (J.is_number_integer()) {
        const auto Number = J.get<long long>();
        for (const auto& [V, Name] : Table) {
            if (static_cast<long long>(V) == Number) {
                return V;
            }
        }
        throw nlohmann::ordered_json::out_of_range::create(
            406, std::string(What) + ": unknown value " + std::to_string(Number), &J);
    }
    throw nlohmann::ordered_json::type_error::create(
        302, std::string(What) + " must be a name or a number, not " + J.type_name(), &J);
}

// A field of a record; missing or null keeps Out.
template <class E, std::size_t N>
void Read(const nlohmann::ordered_json& J, const char* Key, const Names<E, N>& Table, E& Out) {
    const auto It = J.find(Key);
    if (It != J.end() && !It->is_null()) {
        Out = FromJson(Table, *It, Key);
    }
}

} // namespace Orb::EnumJson
