#pragma once
// An HTTPS server on 127.0.0.1 for the network tests: a test authority and certificates made at test
// time with the openssl command, and a one-request-at-a-time server on a free port that records what
// it was sent and answers with a set response.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orb::test {

// Certificates in a folder: "ca.pem" (the authority), "server" (by the CA for 127.0.0.1 and
// localhost), "self" (self-signed for 127.0.0.1), "wronghost" (by the CA for wrong.example).
// Each certificate NAME has NAME.pem and NAME.key.
class TestPki {
public:
    explicit TestPki(std::filesystem::path dir);
    bool Ok() const { return ok_; }
    std::filesystem::path CaFile() const { return dir_ / "ca.pem"; }
    std::filesystem::path Cert(const std::string& name) const { return dir_ / (name + ".pem"); }
    std::filesystem::path Key(const std::string& name) const { return dir_ / (name + ".key"); }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

struct RecordedRequest {
    std::string requestLine; // "GET /api/x HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(const std::string& name) const; // case-insensitive; empty when absent
};

class TlsTestServer {
public:
    // Serves with the given certificate; answers every request with the response below.
    TlsTestServer(const std::filesystem::path& cert, const std::filesystem::path& key);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool Ok() const { return port_ != 0; }
    int Port() const { return port_; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/api/"; }
    void Respond(int status, std::string body);
    std::vector<RecordedRequest> Requests() const;

private:
    void Serve();

    void* ctx_ = nullptr; // SSL_CTX*
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    std::vector<RecordedRequest> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 that accepts connections and never says a word (for time-outs).
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int UnusedPort();

} // namespace Orb::test
