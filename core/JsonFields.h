#pragma once
// Tolerant reading of saved and authored records: a missing or null field keeps its default,
// a field of the wrong type throws the JSON library's error for the caller to log. Numbers never go
// through an undefined conversion: an integer that does not fit, or a number beyond float range,
// throws instead of wrapping.

#include "engine/core/JsonLimits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Lumo::JsonFields {

// Throws when a record is not a JSON object; a null record reads as all defaults.
inline bool IsRecord(const nlohmann::ordered_json& J, const char* What) {
    if (J.is_null()) {
        return false;
    }
    if (!J.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(What) + " must be an object, not " + J.type_name(), &J);
    }
    return true;
}

[[noreturn]] inline void ThrowNotANumber(const nlohmann::ordered_json& V, const char* What) {
    throw nlohmann::ordered_json::type_error::create(
        302, std::string(What) + " must be a number, not " + V.type_name(), &V);
}

// Declared first so that nested containers (a list of optional records) find every overload.
template <class T> void ReadValue(const nlohmann::ordered_json& V, const char* What, std::vector<T>& Out);
template <class T>
void ReadValue(const nlohmann::ordered_json& V, const char* What, std::map<std::string, T>& Out);
template <class T> void ReadValue(const nlohmann::ordered_json& V, const char* What, std::optional<T>& Out);
template <class T> nlohmann::ordered_json WriteValue(const std::vector<T>& Values);
template <class T> nlohmann::ordered_json WriteValue(const std::map<std::string, T>& Values);
template <class T> nlohmann::ordered_json WriteValue(const std::optional<T>& Value);

// One value (a field or a list entry) into Out; What names it in errors.
template <class T> void ReadValue(const nlohmann::ordered_json& V, const char* What, T& Out) {
    (void)What;
    V.get_to(Out);
}

inline void ReadValue(const nlohmann::ordered_json& V, const char* What, int& Out) {
    constexpr double Lo = std::numeric_limits<int>::min();
    constexpr double Hi = std::numeric_limits<int>::max();
    if (V.is_number_unsigned()) {
        const auto N = V.get<uint64_t>();
        if (N <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            Out = static_cast<int>(N);
            return;
        }
    } else if (V.is_number_integer()) {
        const auto N = V.get<int64_t>();
        if (N >= Lo && N <= Hi) {
            Out = static_cast<int>(N);
            return;
        }
    } else if (V.is_number_float()) {
        const double D = V.get<double>();
        if (std::isfinite(D) && D == std::trunc(D) && D >= Lo && D <= Hi) {
            Out = static_cast<int>(D);
            return;
        }
    } else {
        ThrowNotANumber(V, What);
    }
    throw nlohmann::ordered_json::out_of_range::create(406, std::string(What) + " is not a 32-bit integer",
                                                       &V);
}

// Integers in the file are accepted; a number beyond float range throws.
inline void ReadValue(const nlohmann::ordered_json& V, const char* What, float& Out) {
    if (!V.is_number()) {
        ThrowNotANumber(V, What);
    }
    const double D = V.get<double>();
    if (!std::isfinite(D) || std::fabs(D) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw nlohmann::ordered_json::out_of_range::create(406, std::string(What) + " is out of float range",
                                                           &V);
    }
    Out = static_cast<float>(D);
}

inline void ReadValue(const nlohmann::ordered_json& V, const char* What, double& Out) {
    if (!V.is_number()) {
        ThrowNotANumber(V, What);
    }
    Out = V.get<double>();
}

template <class T> void ReadValue(const nlohmann::ordered_json& V, const char* What, std::vector<T>& Out) {
    if (!V.is_array()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(What) + " must be a list, not " + V.type_name(), &V);
    }
    std::vector<T> Parsed;
    Parsed.reserve(V.size());
    for (const auto& Entry : V) {
        T Value{};
        ReadValue(Entry, What, Value);
        Parsed.push_back(std::move(Value));
    }
    Out = std::move(Parsed);
}

template <class T>
void ReadValue(const nlohmann::ordered_json& V, const char* What, std::map<std::string, T>& Out) {
    if (!V.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(What) + " must be an object, not " + V.type_name(), &V);
    }
    std::map<std::string, T> Parsed;
    for (const auto& [Key, Entry] : V.items()) {
        T Value{};
        ReadValue(Entry, What, Value);
        Parsed.emplace(Key, std::move(Value));
    }
    Out = std::move(Parsed);
}

template <class T> void ReadValue(const nlohmann::ordered_json& V, const char* What, std::optional<T>& Out) {
    if (V.is_null()) {
        Out.reset();
        return;
    }
    T Value{};
    ReadValue(V, What, Value);
    Out = std::move(Value);
}

// The field Key of a record; missing or null keeps Out.
template <class T> void Read(const nlohmann::ordered_json& J, const char* Key, T& Out) {
    const auto It = J.find(Key);
    if (It != J.end() && !It->is_null()) {
        ReadValue(*It, Key, Out);
    }
}

// ---- Writing ----

// One value as it is written: floats in their shortest form (0.1, not 0.10000000149011612), lists and
// string maps entry by entry, an absent optional as null.
template <class T> nlohmann::ordered_json WriteValue(const T& Value) {
    return nlohmann::ordered_json(Value);
}

inline nlohmann::ordered_json WriteValue(float Value) {
    return engine::ShortestFloat(Value);
}

template <class T> nlohmann::ordered_json WriteValue(const std::vector<T>& Values) {
    nlohmann::ordered_json List = nlohmann::ordered_json::array();
    for (const T& V : Values) {
        List.push_back(WriteValue(V));
    }
    return List;
}

template <class T> nlohmann::ordered_json WriteValue(const std::map<std::string, T>& Values) {
    nlohmann::ordered_json Object = nlohmann::ordered_json::object();
    for (const auto& [Key, V] : Values) {
        Object[Key] = WriteValue(V);
    }
    return Object;
}

template <class T> nlohmann::ordered_json WriteValue(const std::optional<T>& Value) {
    return Value ? WriteValue(*Value) : nlohmann::ordered_json(nullptr);
}

} // namespace Lumo::JsonFields
