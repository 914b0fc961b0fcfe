#pragma once
// Reading an object template's tunables file (content/templates/<Address>.json): a missing or
// malformed file is logged and the code's defaults hold.

#include "engine/core/Math.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace Orb::TemplateTunables {

// The file's object, or null (logged) when it is missing or malformed.
nlohmann::ordered_json Read(const std::filesystem::path& ContentDir, const std::string& Address);
// Each leaves Out as it is when the key is absent or of another type.
void ReadString(const nlohmann::ordered_json& J, const char* Key, std::string& Out);
// "#RRGGBBAA"; a text that is not a colour is logged.
void ReadColor(const nlohmann::ordered_json& J, const char* Key, engine::Color& Out);

} // namespace Orb::TemplateTunables
