#include "services/ServerConnection.h"

#include "engine/Engine.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/BoundedJson.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Lumo {

namespace fs = std::filesystem;
using engine::Log;

namespace {

// 16384 bytes; a larger token file is refused before it is read.
constexpr std::uintmax_t kMaxTokenBytes = std::uintmax_t{16} * 1024;

// A JSON Web Token is Base64url segments joined by '.'; anything else (spaces, line breaks, quotes)
// could change the header it is put in.
bool IsTokenText(const std::string& t) {
    for (char c : t) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.' || c == '=';
        if (!ok) {
            return false;
        }
    }
    // An empty text passes the loop, so it is refused here.
    return !t.empty();
}

// A token file often ends in a line break, which IsTokenText would reject; "abc\n" becomes "abc".
// Blanks inside the text are kept.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Owned jointly by the routine and the HTTP callback, so an answer that arrives after the routine
// was stopped still has somewhere to write.
struct PendingRequest {
    bool done = false;
    engine::HttpResponse response;
};

// Cancels the request if the routine is stopped before the answer came.
struct RequestRelease {
    std::shared_ptr<engine::IHttpClient> http;
    engine::HttpRequestId id = 0;
    std::shared_ptr<PendingRequest> pending;
    RequestRelease(std::shared_ptr<engine::IHttpClient> client, engine::HttpRequestId request,
                   std::shared_ptr<PendingRequest> state)
        : http(std::move(client)), id(request), pending(std::move(state)) {}
    // Not copyable, because the end of a copy would cancel a request that is still being waited
    // for.
    RequestRelease(const RequestRelease&) = delete;
    RequestRelease& operator=(const RequestRelease&) = delete;
    ~RequestRelease() {
        if (http && !pending->done) {
            http->Cancel(id);
        }
    }
};

} // namespace

std::string ResponseData::ToString() const {
    return std::string("IsNetworkError: ") + (IsNetworkError ? "True" : "False") + ", Data: " + Data;
}

// For "h.QUI.s" the dots are at 1 and 5, so the payload is "QUI". The URL alphabet's '-' and '_'
// become '+' and '/', and one '=' pads it to "QUI=". Without a second dot the payload runs to the
// end of the token.
std::optional<std::string> TokenPayloadBase64(const std::string& token) {
    const auto dot = token.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    const auto end = token.find('.', dot + 1);
    std::string payload = token.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
    for (char& c : payload) {
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    while (payload.size() % 4 != 0) {
        payload.push_back('=');
    }
    return payload;
}

void ServerConnection::Awake() {
    // Settings given through Configure before waking win over the file in the data folder.
    if (!configured_) {
        Configure(LoadServerSettings(engine().config().dataDir));
    }
}

void ServerConnection::Configure(const ServerSettings& s) {
    configured_ = true;
    ServerType = s.ServerType;
    LOCAL_SERVER_URL = s.LOCAL_SERVER_URL;
    DEVELOPMENT_SERVER_URL = s.DEVELOPMENT_SERVER_URL;
    RELEASE_SERVER_URL = s.RELEASE_SERVER_URL;
    REQUEST_TIMEOUT = s.REQUEST_TIMEOUT;
    LocalCaFile = s.LOCAL_CA_FILE;
    Trust = ServerTrust(s);
    TokenVariable = s.TokenVariable;
    TokenFile = s.TokenFile;
}

std::string ServerConnection::SERVER_URL() const {
    switch (ServerType) {
    case EServerType::LOCAL:
        return LOCAL_SERVER_URL;
    case EServerType::DEVELOPMENT:
        return DEVELOPMENT_SERVER_URL;
    case EServerType::RELEASE:
        return RELEASE_SERVER_URL;
    case EServerType::OFFLINE:
        break;
    }
    return {};
}

// Awaited routines and awaiters are named locals: with temporaries inside the co_await expressions,
// the GCC 12 build freed the request's shared state twice (seen under ASan).

engine::Routine ServerConnection::GetRequest(std::string uri, std::string ApiVersion, bool sendToken,
                                             RequestResultCallback callback,
                                             std::shared_ptr<ResponseData> responseData) {
    engine::Routine request = Request(Verb::Get, std::move(uri), std::move(ApiVersion), std::nullopt,
                                      sendToken, std::move(callback), std::move(responseData));
    co_await request;
}

engine::Routine ServerConnection::PostRequest(std::string uri, std::string ApiVersion, std::string json,
                                              bool sendToken, RequestResultCallback callback,
                                              std::shared_ptr<ResponseData> responseData) {
    engine::Routine request = Request(Verb::Post, std::move(uri), std::move(ApiVersion), std::move(json),
                                      sendToken, std::move(callback), std::move(responseData));
    co_await request;
}

engine::Routine ServerConnection::Request(Verb verb, std::string uri, std::string ApiVersion,
                                          std::optional<std::string> json, bool sendToken,
                                          RequestResultCallback callback,
                                          std::shared_ptr<ResponseData> responseData) {
    if (ServerType == EServerType::OFFLINE) {
        co_return;
    }
    engine::HttpRequest request;
    request.method = verb == Verb::Get ? engine::HttpMethod::Get : engine::HttpMethod::Post;
    request.url = SERVER_URL() + uri;
    if (verb == Verb::Post && json) {
        request.body = *json;
        if (!json->empty()) {
            request.headers.emplace_back("Content-Type", "application/json");
        }
    }
    request.trust = Trust;
    if (sendToken) {
        engine::Routine token = RetrieveToken();
        co_await token;
        if (Token.empty()) {
            co_return;
        }
        if (request.url.rfind("https://", 0) != 0) {
            Log::Warning("The server address is not https; the token is not sent. uri = " + uri);
            co_return;
        }
        request.headers.emplace_back("Authorization", "Bearer " + Token);
    }
    request.timeoutSeconds = static_cast<float>(REQUEST_TIMEOUT);
    request.headers.emplace_back("api-version", ApiVersion);

    std::shared_ptr<engine::IHttpClient> http = engine::Platform::Get().http;
    auto pending = std::make_shared<PendingRequest>();
    const engine::HttpRequestId id = http->Send(std::move(request), [pending](const engine::HttpResponse& r) {
        pending->response = r;
        pending->done = true;
    });
    RequestRelease release{http, id, pending};
    if (!pending->done) {
        const PendingRequest* state = pending.get();
        auto answered = engine::WaitUntil([state] { return state->done; });
        co_await answered;
    }
    const engine::HttpResponse& r = pending->response;
    if (responseData) {
        responseData->StatusCode = r.statusCode;
    }
    const char* failure = verb == Verb::Get ? "Get request error. Error: " : "Post request error. Error: ";
    if (r.connectionError) {
        Log::Warning("Can't connect to the server: Error: " + r.error + " uri = " + uri);
        if (callback) {
            callback(std::nullopt);
        } else if (responseData) {
            responseData->IsNetworkError = true;
        }
        co_return;
    }
    if (r.IsHttpError()) {
        Log::Warning(failure + ("HTTP " + std::to_string(r.statusCode)));
        co_return;
    }
    if (!r.body.empty() && !ParseBoundedJson(r.body)) {
        Log::Warning(failure + std::string("the answer is not JSON or nests too deeply"));
        co_return;
    }
    if (callback) {
        callback(r.body);
    } else if (responseData) {
        responseData->Data = r.body;
    }
}

// Waits one frame, then reads the setting again, so a token replaced on disk is used from the next
// request on.
engine::Routine ServerConnection::RetrieveToken() {
    co_await engine::NextFrame();
    if (engine().clock().LocalNow() >= TokenEndTime) {
        Token.clear();
        TokenEndTime = {};
    }
    SaveToken(ReadConfiguredToken());
}

std::string ServerConnection::ReadConfiguredToken() const {
    if (!TokenVariable.empty()) {
        // A variable that is set but empty falls through to the file. One holding only blanks does
        // not: it yields an empty token.
        if (const char* value = std::getenv(TokenVariable.c_str()); value && *value) {
            return Trimmed(value);
        }
    }
    if (TokenFile.empty()) {
        return {};
    }
    std::error_code ec;
    const fs::file_status st = fs::status(TokenFile, ec);
    if (ec || !fs::is_regular_file(st)) {
        Log::Warning("No server token is configured", TokenFile.string());
        return {};
    }
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    // Any permission bit for group or others rules the file out: mode 0640 leaves 0040 after the
    // mask and is refused, 0600 leaves nothing.
    if ((st.permissions() & others) != fs::perms::none) {
        Log::Warning("The server token file can be read by other users; it is not used (chmod 600)",
                     TokenFile.string());
        return {};
    }
    // The size call comes first because it sets ec, which the second half tests.
    if (fs::file_size(TokenFile, ec) > kMaxTokenBytes || ec) {
        Log::Warning("The server token file is too large; it is not used", TokenFile.string());
        return {};
    }
    std::ifstream in(TokenFile, std::ios::binary);
    return Trimmed(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void ServerConnection::SaveToken(const std::string& tokenBase64Str) {
    Token = tokenBase64Str;
    if (Token.empty()) {
        return;
    }
    // Clears both members together, so no expiry is left behind for a token that is gone. Only the
    // reason is logged.
    auto drop = [this](const char* why) {
        Token.clear();
        TokenEndTime = {};
        Log::Error(std::string("The server token cannot be read: ") + why);
    };
    // Checked before anything else is done with the text, since it later goes into a header.
    if (!IsTokenText(Token)) {
        drop("it holds characters a token does not have");
        return;
    }
    const std::optional<std::string> payload = TokenPayloadBase64(Token);
    if (!payload) {
        drop("it has fewer than two segments");
        return;
    }
    const auto bytes = engine::Base64::Decode(*payload);
    if (!bytes) {
        drop("its payload is not Base64");
        return;
    }
    const auto j = ParseBoundedJson(std::string(bytes->begin(), bytes->end()));
    // The order matters: the key is read only once the value is known to be an object that
    // contains it. An expiry given as text or as a fraction is refused.
    if (!j || !j->is_object() || !j->contains("exp") || !(*j)["exp"].is_number_integer()) {
        drop("its payload has no expiry");
        return;
    }
    TokenPayload p{(*j)["exp"].get<int64_t>()};
    const engine::Clock& clock = engine().clock();
    // The expiry is UTC but is compared with LocalNow, so the current offset is added. At UTC+2 an
    // exp of 3600 (01:00 UTC) becomes 03:00.
    TokenEndTime = engine::DateTime::FromUnixSeconds(p.exp) + (clock.LocalNow() - clock.UtcNow());
}

// The callback is moved into the handler and runs when the platform reports its result.
void ServerConnection::Ping(std::function<void(bool)> callback) {
    if (!callback) {
        return;
    }
    engine::Platform::Get().http->TestConnectivity([callback = std::move(callback)](bool reachable) {
        if (!reachable) {
            Log::Warning("Some problem with connection.");
        }
        callback(reachable);
    });
}

} // namespace Lumo
