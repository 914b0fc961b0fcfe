#pragma once
// JSON over HTTPS to the game's backend, with a bearer token and an "api-version" header, through the
// platform's HTTP client. The server type picks the base address; OFFLINE sends nothing. Every
// answer is checked as JSON with a nesting limit before anyone sees it. The token is read from its
// setting on every request that needs it and lives in memory only; it is never logged, never put in
// an address and never sent to anything but an https:// address.
// Ping is the connectivity check the rewarded ads wait for; its target is the platform's.

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "services/ServerSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Lumo {

// The answer's body, or none after a connection failure.
using RequestResultCallback = std::function<void(const std::optional<std::string>& data)>;

struct ResponseData {
    bool IsNetworkError = false;
    std::string Data;
    long StatusCode = 0;
    bool DataReceived() const { return !IsNetworkError && !Data.empty(); }
    // "IsNetworkError: {0}, Data: {1}"
    std::string ToString() const;
};

struct TokenPayload {
    int64_t exp = 0; // seconds since 1970-01-01 00:00 UTC
};

class ServerConnection : public engine::Component {
public:
    // Routines: start them through a component (StartRoutine) or await them from another routine.
    // Either the callback or responseData (or neither) receives the outcome.
    virtual engine::Routine GetRequest(std::string uri, std::string ApiVersion, bool sendToken,
                                       RequestResultCallback callback,
                                       std::shared_ptr<ResponseData> responseData);
    // json, when given, is the raw body, sent as "application/json".
    virtual engine::Routine PostRequest(std::string uri, std::string ApiVersion, std::string json,
                                        bool sendToken, RequestResultCallback callback,
                                        std::shared_ptr<ResponseData> responseData);

    // Whether the internet can be reached; logs "Some problem with connection." when not. Nothing
    // happens without a callback.
    static void Ping(std::function<void(bool)> callback);

    // The deployment settings (read from the data folder when the component wakes).
    void Configure(const ServerSettings& settings);
    EServerType GetServerType() const { return ServerType; }

protected:
    void Awake() override;

    virtual engine::Routine RetrieveToken();
    // Keeps the token and reads its expiry; a token that cannot be read is dropped (logged, not shown).
    void SaveToken(const std::string& tokenBase64Str);
    // The token from its setting, or empty.
    std::string ReadConfiguredToken() const;

    EServerType ServerType = EServerType::OFFLINE;
    std::string LOCAL_SERVER_URL;
    std::string DEVELOPMENT_SERVER_URL;
    std::string RELEASE_SERVER_URL;
    int REQUEST_TIMEOUT = 3;
    std::string Token;
    engine::DateTime TokenEndTime; // local time
    std::filesystem::path LocalCaFile;
    engine::TlsTrust Trust = engine::TlsTrust::System();
    std::string TokenVariable;
    std::filesystem::path TokenFile;

private:
    enum class Verb { Get, Post };
    engine::Routine Request(Verb verb, std::string uri, std::string ApiVersion,
                            std::optional<std::string> json, bool sendToken, RequestResultCallback callback,
                            std::shared_ptr<ResponseData> responseData);
    std::string SERVER_URL() const;
    bool configured_ = false;
};

// The payload segment of a token in the JSON Web Token form, as standard Base64 padded with '=' to a
// multiple of 4 characters; none when the token has fewer than two segments.
std::optional<std::string> TokenPayloadBase64(const std::string& token);

} // namespace Lumo
