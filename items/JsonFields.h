#pragma once
// Tolerant reading of saved and authored records: a missing or null field keeps its default,
// a field of the wrong type throws the JSON library's error for the caller to log.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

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

template <class T> void Read(const nlohmann::ordered_json& J, const char* Key, T& Out) {
    const auto It = J.find(Key);
    if (It != J.end() && !It->is_null()) {
        It->get_to(Out);
    }
}

// Integers are range-checked: a corrupt number must not wrap or cast out of range.
inline void Read(const nlohmann::ordered_json& J, const char* Key, int& Out) {
    const auto It = J.find(Key);
    if (It == J.end() || It->is_null()) {
        return;
    }
    const auto& V = *It;
    constexpr double Lo = std::numeric_limits<int>::min();
    constexpr double Hi = std::numeric_limits<int>::max();
    if (V.is_number_integer() && !V.is_number_unsigned()) {
        const auto N = V.get<int64_t>();
        if (N >= Lo && N <= Hi) {
            Out = static_cast<int>(N);
            return;
        }
    } else if (V.is_number_unsigned()) {
        const auto N = V.get<uint64_t>();
        if (N <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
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
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(Key) + " must be a number, not " + V.type_name(), &V);
    }
    throw nlohmann::ordered_json::out_of_range::create(406, std::string(Key) + " is not a 32-bit integer",
                                                       &V);
}

} // namespace Lumo::JsonFields
