#pragma once
// The desktop HTTP client on libcurl's multi interface. Nothing blocks: Poll() (called once a frame
// by HttpPumpSystem) moves every transfer on and runs the completions of finished ones, so they
// arrive on the main thread. Only HTTPS is spoken; peer and host verification are always on, against
// the system's authorities or the one CA file a request names. No redirects are followed.

#include "engine/platform/IHttpClient.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace app {

struct CurlHttpClientConfig {
    // Where the connectivity test sends its HEAD request; empty: the test fails at once.
    std::string connectivityUrl;
    float connectivityTimeoutSeconds = 3;
    engine::TlsTrust connectivityTrust = engine::TlsTrust::System();
    // Answers larger than this are dropped as a connection error.
    size_t maxResponseBytes = 8u << 20;
};

class CurlHttpClient final : public engine::IHttpClient {
public:
    explicit CurlHttpClient(CurlHttpClientConfig config = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    engine::HttpRequestId Send(engine::HttpRequest request, Completion onDone) override;
    void Cancel(engine::HttpRequestId id) override;
    void TestConnectivity(std::function<void(bool reachable)> onDone) override;

    // Moves the transfers on and delivers the finished ones. Never blocks.
    void Poll();
    size_t PendingCount() const { return transfers_.size(); }

    struct Transfer; // one request in flight (defined in the source)

private:
    void Finish(engine::HttpRequestId id, int curlCode);

    CurlHttpClientConfig config_;
    void* multi_ = nullptr; // CURLM*
    std::map<engine::HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    engine::HttpRequestId nextId_ = 1;
};

} // namespace app
