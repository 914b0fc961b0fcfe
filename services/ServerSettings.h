#pragma once
// The deployment settings of the game's backend: which server the build talks to, their base
// addresses, the request time-out, the development server's CA file and the page the connectivity
// ping asks. They are read from "server.json" in the data folder; without it the game stays offline.
// The bearer token is not among them: it is read on each request from $ORB_SERVER_TOKEN or the file
// "server_token" in the data folder (owner-only permissions), and is never written anywhere.
//   {"ServerType":"LOCAL","LOCAL_SERVER_URL":"https://127.0.0.1:8443/api/","LOCAL_CA_FILE":"dev-ca.pem"}

#include "engine/platform/IHttpClient.h"

#include <filesystem>
#include <string>

namespace Lumo {

enum class EServerType : int { OFFLINE = 0, LOCAL = 1, DEVELOPMENT = 2, RELEASE = 3 };

inline constexpr const char* kServerSettingsFile = "server.json";
inline constexpr const char* kServerTokenFile = "server_token";
inline constexpr const char* kServerTokenVariable = "ORB_SERVER_TOKEN";
inline constexpr const char* kDefaultPingUrl = "https://connectivitycheck.gstatic.com/generate_204";

struct ServerSettings {
    EServerType ServerType = EServerType::OFFLINE;
    std::string LOCAL_SERVER_URL;
    std::string DEVELOPMENT_SERVER_URL;
    std::string RELEASE_SERVER_URL;
    int REQUEST_TIMEOUT = 3; // seconds
    // The authority the LOCAL server's certificate is issued by; relative paths are in the data folder.
    std::filesystem::path LOCAL_CA_FILE;
    std::string PING_URL = kDefaultPingUrl;
    // Where the token is read from; empty entries are skipped.
    std::string TokenVariable = kServerTokenVariable;
    std::filesystem::path TokenFile;
};

// The settings in dataDir/server.json over the defaults. A missing file is the default; an unreadable
// or malformed one is logged and the default (offline) is used; a bad field is logged and skipped.
ServerSettings LoadServerSettings(const std::filesystem::path& dataDir);

const char* ServerTypeName(EServerType type);

// The authorities a connection to the configured server trusts: a LOCAL server with a CA file is
// trusted through that file (verification stays on); every other server through the system's. The
// connectivity ping uses the same, so it reaches a LOCAL server the requests reach.
engine::TlsTrust ServerTrust(const ServerSettings& s);

} // namespace Lumo
