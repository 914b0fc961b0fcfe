#pragma once
// Date-times inside JSON records are ISO 8601 text ("2026-01-01T12:00:00.0000000Z"). Text that is not
// ISO 8601 throws the JSON library's type error, which the record's reader logs.

#include "engine/time/DateTime.h"

#include <nlohmann/json.hpp>
#include <string>

namespace nlohmann {

template <> struct adl_serializer<engine::DateTime> {
    template <class BasicJson> static void to_json(BasicJson& J, const engine::DateTime& D) {
        J = D.ToIso8601();
    }

    template <class BasicJson> static void from_json(const BasicJson& J, engine::DateTime& D) {
        if (!J.is_string()) {
            throw BasicJson::type_error::create(
                302, std::string("date-time must be a string, not ") + J.type_name(), &J);
        }
        const auto Parsed = engine::DateTime::FromIso8601(J.template get_ref<const std::string&>());
        if (!Parsed) {
            throw BasicJson::type_error::create(302, "date-time is not ISO 8601 text", &J);
        }
        D = *Parsed;
    }
};

} // namespace nlohmann
