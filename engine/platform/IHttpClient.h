#pragma once
// HTTP requests. Certificate and host verification are always on: a request either trusts the
// system's authorities or, for a development server, one given CA file. There is no way to turn
// verification off.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete, Head };

class TlsTrust {
public:
    // The system's certificate authorities.
    static TlsTrust System() { return TlsTrust{}; }
    // Only the authority in this file (for a development server with its own certificate).
    static TlsTrust CaFile(std::filesystem::path file) {
        TlsTrust t;
        t.caFile_ = std::move(file);
        return t;
    }
    bool UsesCaFile() const { return !caFile_.empty(); }
    const std::filesystem::path& CaFilePath() const { return caFile_; }

private:
    TlsTrust() = default;
    std::filesystem::path caFile_;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    float timeoutSeconds = 10;
    TlsTrust trust = TlsTrust::System();
};

struct HttpResponse {
    bool connectionError = false; // no exchange happened (no network, refused, timed out, bad certificate)
    std::string error;            // the reason, for connection errors
    long statusCode = 0;
    std::string body;
    bool IsHttpError() const { return !connectionError && statusCode >= 400; }
};

using HttpRequestId = uint64_t;

class IHttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;
    // onDone runs once on the main thread, unless the request is cancelled first.
    virtual HttpRequestId Send(HttpRequest request, Completion onDone) = 0;
    virtual void Cancel(HttpRequestId id) = 0;
    // Whether the internet can be reached at all; onDone runs once on the main thread.
    virtual void TestConnectivity(std::function<void(bool reachable)> onDone) = 0;
};

} // namespace engine
