#include "services/ServerSettings.h"

#include "engine/core/Log.h"
#include "services/BoundedJson.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Lumo {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxSettingsBytes = std::uintmax_t{64} * 1024;
// The position is the numeric value of EServerType, used in both directions by casts, so the order
// must follow the enum.
constexpr std::array<const char*, 4> kTypeNames{"OFFLINE", "LOCAL", "DEVELOPMENT", "RELEASE"};

void ReadText(const nlohmann::json& j, const char* key, std::string& field) {
    // Has to come first: reading a missing key of a const JSON object with [] is undefined.
    if (!j.contains(key)) {
        return;
    }
    if (j[key].is_string()) {
        field = j[key].get<std::string>();
    } else {
        engine::Log::Warning("Server setting is not a text, the default is kept", key);
    }
}

} // namespace

const char* ServerTypeName(EServerType type) {
    const auto i = static_cast<size_t>(type);
    // A value outside the table is named "OFFLINE" instead of reading past its end.
    return i < kTypeNames.size() ? kTypeNames[i] : "OFFLINE";
}

ServerSettings LoadServerSettings(const fs::path& dataDir) {
    ServerSettings s;
    if (!dataDir.empty()) {
        // Set before the file is looked for, so the token path is there even without a settings
        // file.
        s.TokenFile = dataDir / kServerTokenFile;
    }
    if (dataDir.empty()) {
        return s;
    }
    const fs::path file = dataDir / kServerSettingsFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return s;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxSettingsBytes) {
        engine::Log::Warning("Server settings cannot be read, the game stays offline", file.string());
        return s;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto j = ParseBoundedJson(text);
    // Tested before the JSON result, so a file that could not be opened is reported as unreadable
    // and not as malformed.
    if (!in.good() && !in.eof()) {
        engine::Log::Warning("Server settings cannot be read, the game stays offline", file.string());
        return s;
    }
    if (!j || !j->is_object()) {
        engine::Log::Warning("Server settings are not a JSON object, the game stays offline", file.string());
        return s;
    }
    if (j->contains("ServerType")) {
        const auto& t = (*j)["ServerType"];
        bool known = false;
        if (t.is_string()) {
            for (size_t i = 0; i < kTypeNames.size(); ++i) {
                // The match is exact: "DEVELOPMENT" gives index 2, while "development" stays
                // unknown and keeps the default.
                if (t.get<std::string>() == kTypeNames[i]) {
                    s.ServerType = static_cast<EServerType>(i);
                    known = true;
                }
            }
        }
        if (!known) {
            engine::Log::Warning("Unknown server type, the game stays offline", t.dump());
        }
    }
    ReadText(*j, "LOCAL_SERVER_URL", s.LOCAL_SERVER_URL);
    ReadText(*j, "DEVELOPMENT_SERVER_URL", s.DEVELOPMENT_SERVER_URL);
    ReadText(*j, "RELEASE_SERVER_URL", s.RELEASE_SERVER_URL);
    ReadText(*j, "PING_URL", s.PING_URL);
    if (j->contains("REQUEST_TIMEOUT")) {
        const auto& t = (*j)["REQUEST_TIMEOUT"];
        // Compared as 64-bit before narrowing, so 4294967297 is refused instead of wrapping to 1.
        // 1 and 600 are accepted; 0, 601 and 2.5 are not.
        if (t.is_number_integer() && t.get<int64_t>() > 0 && t.get<int64_t>() <= 600) {
            s.REQUEST_TIMEOUT = t.get<int>();
        } else {
            engine::Log::Warning("Server time-out must be 1 to 600 seconds, the default is kept", t.dump());
        }
    }
    std::string ca;
    ReadText(*j, "LOCAL_CA_FILE", ca);
    if (!ca.empty()) {
        const fs::path p(ca);
        // A relative path counts from the data folder, not the working directory: "ca.pem" under
        // "/data" becomes "/data/ca.pem".
        s.LOCAL_CA_FILE = p.is_absolute() ? p : dataDir / p;
    }
    if (j->contains("Token")) {
        // A token does not belong in a settings file that is copied around; it is never read from here.
        engine::Log::Warning("Server settings must not hold the token; it is ignored", file.string());
    }
    return s;
}

engine::TlsTrust ServerTrust(const ServerSettings& s) {
    if (s.ServerType == EServerType::LOCAL && !s.LOCAL_CA_FILE.empty()) {
        return engine::TlsTrust::CaFile(s.LOCAL_CA_FILE);
    }
    return engine::TlsTrust::System();
}

} // namespace Lumo
