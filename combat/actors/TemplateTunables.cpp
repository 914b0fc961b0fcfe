/*
 * Loads a template's JSON settings and copies single values out of them. A failed read yields
 * null, and a key lookup on null finds nothing, so a caller can hand the result straight to the
 * readers and keep its defaults.
 */
#include "combat/actors/TemplateTunables.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace Orb::TemplateTunables {

using Json = nlohmann::ordered_json;

Json Read(const std::filesystem::path& ContentDir, const std::string& Address) {
    const std::filesystem::path File = ContentDir / "templates" / (Address + ".json");
    std::ifstream In(File, std::ios::binary);
    if (!In) {
        engine::Log::Warning("No tunables for " + Address + "; its defaults hold", File.string());
        return nullptr;
    }
    std::stringstream Text;
    Text << In.rdbuf();
    // The false argument turns exceptions off, so bad syntax comes back as a discarded value for
    // the next check to catch.
    Json J = Json::parse(Text.str(), nullptr, false);
    if (J.is_discarded() || !J.is_object()) {
        engine::Log::Error("Malformed tunables for " + Address + "; its defaults hold", File.string());
        return nullptr;
    }
    return J;
}

void ReadString(const Json& J, const char* Key, std::string& Out) {
    const auto It = J.find(Key);
    if (It != J.end() && It->is_string()) {
        Out = It->get<std::string>();
    }
}

void ReadColor(const Json& J, const char* Key, engine::Color& Out) {
    std::string Text;
    ReadString(J, Key, Text);
    if (!Text.empty() && !engine::Color::FromHex(Text.c_str(), Out)) {
        engine::Log::Error(std::string("Not a colour: ") + Key, Text);
    }
}

} // namespace Orb::TemplateTunables
