// The server connection over real HTTPS on loopback: which certificates are trusted, what is sent,
// what reaches the log, and how failures and time-outs come back.

#include "services/ServerConnection.h"

#include "app/CurlHttpClient.h"
#include "app/HttpPumpSystem.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "tests/app/TlsTestServer.h"
#include "tests/support/Base64Url.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Orb {
namespace {

using engine::LogLevel;
using Lumo::EServerType;
using Lumo::ResponseData;
using Lumo::ServerConnection;
using Lumo::ServerSettings;

// The settings carry this name and not the token itself; SetUp stores the token under it, and a
// test can take it away again with unsetenv.
constexpr const char* kTokenVariable = "ORB_TEST_SERVER_TOKEN";

using Orb::test::Base64Url;

// A token in the JSON Web Token form that expires at the given Unix time.
std::string MakeToken(int64_t exp) {
    // Three parts joined by dots: header, claims and signature. The last is a constant, not
    // computed from the other two, so the token suits only code that reads or forwards it without
    // verifying the signature.
    return Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." +
           Base64Url(R"({"sub":"player","exp":)" + std::to_string(exp) + "}") +
           ".c2lnbmF0dXJlLW9mLXRoZS10ZXN0";
}

// Certificates are made once for the suite, while each test gets its own engine, HTTP client and
// connection component. The pump system holds the same client as the platform, so ticking the
// engine is enough to carry a request through to its answer.
class ServerConnectionNetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory comes first because the certificates are written into it.
        pkiDir_ = new test::TempDir("orb-pki");
        pki_ = new test::TestPki(pkiDir_->path());
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the directory goes after the object that was given its path.
        delete pki_;
        delete pkiDir_;
    }

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works with missing
        // certificates.
        ASSERT_TRUE(pki_->Ok()) << "the openssl command could not make the test certificates";
        http_ = std::make_shared<app::CurlHttpClient>();
        // The platform is shared by the whole process, so TearDown has to reset it.
        engine::Platform::Get().http = http_;
        world_.Eng->AddSystem<app::HttpPumpSystem>(http_);
        conn_ = world_.Eng->CreateObject("Server")->AddComponent<ServerConnection>();
        token_ = MakeToken(engine::DateTime::FromCivil(2026, 1, 2).ToUnixSeconds());
        setenv(kTokenVariable, token_.c_str(), 1);
    }
    void TearDown() override {
        // The variable and the platform both outlive the fixture; left as they are, they would
        // leak into the next test.
        unsetenv(kTokenVariable);
        engine::Platform::Get().Reset();
    }

    // Settings for a LOCAL server that trusts the test authority. The default time-out of 3
    // seconds is shorter than the 5 that RunToEnd waits, so a stuck request ends by its own
    // time-out before the loop gives up.
    ServerSettings Local(const std::string& baseUrl, int timeout = 3) const {
        ServerSettings s;
        s.ServerType = EServerType::LOCAL;
        s.LOCAL_SERVER_URL = baseUrl;
        s.LOCAL_CA_FILE = pki_->CaFile();
        s.REQUEST_TIMEOUT = timeout;
        s.TokenVariable = kTokenVariable;
        return s;
    }

    // Runs frames until the routine ends (at most a few seconds of real time).
    bool RunToEnd(engine::Routine routine, double maxSeconds = 5) {
        // Returns true once the routine has ended and false if the time ran out first, so callers
        // assert on the result before they look at the outcome.
        const engine::RoutineId id = conn_->StartRoutine(std::move(routine));
        // The limit is real time because the network is real. A frame advances the engine by about
        // 16.7 ms but sleeps only 2, so engine time can run up to about eight times faster.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (conn_->IsRoutineRunning(id)) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            world_.Eng->Tick(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The two fields tell three results apart: never called (an HTTP error or a bad answer),
    // called without data (a connection failure), and called with the body.
    struct Outcome {
        bool called = false;
        std::optional<std::string> data;
    };
    // The callback keeps a reference, so the Outcome has to live until the routine has ended or
    // been stopped.
    Lumo::RequestResultCallback Into(Outcome& o) {
        return [&o](const std::optional<std::string>& d) {
            o.called = true;
            o.data = d;
        };
    }

    static test::TempDir* pkiDir_;
    static test::TestPki* pki_;
    test::TestEngine world_{"orb-net"};
    std::shared_ptr<app::CurlHttpClient> http_;
    // Owned by the object created in world_, so this plain pointer is valid only as long as the
    // engine is.
    ServerConnection* conn_ = nullptr;
    std::string token_;
};

test::TempDir* ServerConnectionNetTest::pkiDir_ = nullptr;
test::TestPki* ServerConnectionNetTest::pki_ = nullptr;

TEST_F(ServerConnectionNetTest, OnlyTheConfiguredAuthorityIsTrustedAndTheTokenNeverReachesTheLog) {
    struct Case {
        const char* name;
        const char* cert; // empty: nothing listens
        EServerType type;
        bool accepted;
        const char* why; // part of the client's error text
    };
    const Case cases[] = {
        {"certificate by the development CA", "server", EServerType::LOCAL, true, ""},
        {"the development CA outside LOCAL", "server", EServerType::DEVELOPMENT, false, "certificate"},
        {"self-signed certificate", "self", EServerType::LOCAL, false, "certificate"},
        {"certificate for another host", "wronghost", EServerType::LOCAL, false, "host name"},
        {"nothing listens on the port", "", EServerType::LOCAL, false, ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<test::TlsTestServer> server;
        // An address where nothing listens; it stays in use only for the case without a
        // certificate and is otherwise replaced by the server's own.
        std::string base = "https://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/api/";
        if (*c.cert) {
            server = std::make_unique<test::TlsTestServer>(pki_->Cert(c.cert), pki_->Key(c.cert));
            ASSERT_TRUE(server->Ok()) << c.name;
            server->Respond(200, R"({"coins":5})");
            base = server->BaseUrl();
        }
        ServerSettings settings = Local(base);
        // Both URLs point at the same server, so the type alone decides the trust. The second case
        // shows it: the certificate accepted under LOCAL is refused under DEVELOPMENT, although
        // LOCAL_CA_FILE is still set.
        settings.ServerType = c.type;
        settings.DEVELOPMENT_SERVER_URL = base;
        conn_->Configure(settings);
        // Created after Configure, so the count of warnings below covers only the request.
        engine::LogCapture log;
        Outcome got;
        ASSERT_TRUE(RunToEnd(conn_->GetRequest("profile?id=7", "2", true, Into(got), nullptr))) << c.name;
        ASSERT_TRUE(got.called) << c.name;
        if (c.accepted) {
            ASSERT_TRUE(got.data.has_value()) << c.name;
            EXPECT_EQ(*got.data, R"({"coins":5})") << c.name;
            ASSERT_EQ(server->Requests().size(), 1u);
            const test::RecordedRequest r = server->Requests()[0];
            EXPECT_EQ(r.requestLine, "GET /api/profile?id=7 HTTP/1.1");
            EXPECT_EQ(r.Header("Authorization"), "Bearer " + token_);
            EXPECT_EQ(r.Header("api-version"), "2");
            EXPECT_EQ(log.CountAt(LogLevel::Warning), 0u) << c.name;
        } else {
            // The callback did run, as asserted above, but with no data: that is how a connection
            // failure reaches the caller.
            EXPECT_FALSE(got.data.has_value()) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't connect to the server: Error: ")) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, " uri = profile?id=7")) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why)) << c.name;
            if (server) {
                // The handshake fails before any HTTP is sent, so the Authorization header does
                // not leave the client either.
                EXPECT_TRUE(server->Requests().empty())
                    << c.name << ": a request went past a refused handshake";
            }
        }
        // Applies to accepted and refused cases alike. The search for the first 20 characters also
        // catches a token that was cut short before it was logged; they lie within its 36
        // character header part.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find(token_), std::string::npos) << c.name << ": " << line.text;
            EXPECT_EQ(line.context.find(token_), std::string::npos) << c.name << ": " << line.context;
            EXPECT_EQ(line.text.find(token_.substr(0, 20)), std::string::npos) << c.name << ": " << line.text;
        }
    }
}

// Here the exchange itself completes but the answer is unusable. Unlike a connection failure, this
// leaves the callback uncalled, and only the log and the ResponseData tell what happened.
TEST_F(ServerConnectionNetTest, HttpErrorsAndBadAnswersAreWarnedAndNothingIsCalledBack) {
    test::TlsTestServer server(pki_->Cert("server"), pki_->Key("server"));
    ASSERT_TRUE(server.Ok());
    conn_->Configure(Local(server.BaseUrl()));
    // 200 opening and 200 closing brackets balance, so this is well-formed JSON and can be refused
    // only for its depth.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* warning;
    };
    const Case cases[] = {
        {"not found", 404, R"({"error":"none"})", "Get request error. Error: HTTP 404"},
        {"server error", 500, "{}", "Get request error. Error: HTTP 500"},
        {"nested too deeply", 200, deep,
         "Get request error. Error: the answer is not JSON or nests too deeply"},
        {"not JSON", 200, "<html>", "Get request error. Error: the answer is not JSON or nests too deeply"},
    };
    for (const Case& c : cases) {
        server.Respond(c.status, c.body);
        engine::LogCapture log;
        Outcome got;
        ASSERT_TRUE(RunToEnd(conn_->GetRequest("x", "1", false, Into(got), nullptr))) << c.name;
        EXPECT_FALSE(got.called) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;

        // The same request again, now reported through ResponseData. A refused body keeps its
        // status of 200 while Data stays empty, so the status alone does not tell a caller that
        // the answer is usable.
        auto data = std::make_shared<ResponseData>();
        ASSERT_TRUE(RunToEnd(conn_->GetRequest("x", "1", false, nullptr, data))) << c.name;
        EXPECT_EQ(data->StatusCode, c.status) << c.name;
        EXPECT_FALSE(data->IsNetworkError) << c.name;
        EXPECT_TRUE(data->Data.empty()) << c.name;
    }
    // Without a token setting nothing at all is sent.
    unsetenv(kTokenVariable);
    // The server has already recorded the requests of the loop, so the check compares with this
    // count and not with zero.
    const size_t before = server.Requests().size();
    Outcome got;
    // The third argument asks for the token. With the variable gone the routine still ends
    // normally, but it neither sends anything nor calls back.
    ASSERT_TRUE(RunToEnd(conn_->GetRequest("x", "1", true, Into(got), nullptr)));
    EXPECT_FALSE(got.called);
    EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(ServerConnectionNetTest, PostSendsTheJsonBodyAndFillsTheResponseData) {
    test::TlsTestServer server(pki_->Cert("server"), pki_->Key("server"));
    ASSERT_TRUE(server.Ok());
    server.Respond(200, R"({"saved":true})");
    conn_->Configure(Local(server.BaseUrl()));
    auto data = std::make_shared<ResponseData>();
    // No callback is given, so the result can be read only from data, which is shared with the
    // routine and filled by the time it ends.
    ASSERT_TRUE(RunToEnd(conn_->PostRequest("save", "3", R"({"coins":12})", true, nullptr, data)));
    EXPECT_TRUE(data->DataReceived());
    EXPECT_EQ(data->Data, R"({"saved":true})");
    EXPECT_EQ(data->StatusCode, 200);
    // The flag is written as "False" with a capital, not in the C++ spelling.
    EXPECT_EQ(data->ToString(), R"(IsNetworkError: False, Data: {"saved":true})");
    ASSERT_EQ(server.Requests().size(), 1u);
    const test::RecordedRequest r = server.Requests()[0];
    EXPECT_EQ(r.requestLine, "POST /api/save HTTP/1.1");
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    EXPECT_EQ(r.Header("api-version"), "3");
    EXPECT_EQ(r.body, R"({"coins":12})");
}

TEST_F(ServerConnectionNetTest, AServerThatNeverAnswersTimesOutAsAConnectionFailure) {
    test::SilentServer silent;
    // A time-out of 1 second against the 4 that RunToEnd allows: the routine has to end through
    // the request's own limit.
    conn_->Configure(Local("https://127.0.0.1:" + std::to_string(silent.Port()) + "/api/", 1));
    engine::LogCapture log;
    auto data = std::make_shared<ResponseData>();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunToEnd(conn_->GetRequest("slow", "1", false, nullptr, data), 4));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    // A time-out looks the same to the caller as a refused connection: the network flag is set,
    // and the log has the same warning.
    EXPECT_TRUE(data->IsNetworkError);
    EXPECT_FALSE(data->DataReceived());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't connect to the server: Error: "));
}

TEST_F(ServerConnectionNetTest, StoppingTheRoutineReleasesTheRequest) {
    test::SilentServer silent;
    conn_->Configure(Local("https://127.0.0.1:" + std::to_string(silent.Port()) + "/api/", 3));
    Outcome got;
    // Started by hand instead of through RunToEnd, because the test needs the id to stop the
    // routine while its request is still open.
    const engine::RoutineId id =
        conn_->StartRoutine(conn_->GetRequest("slow", "1", false, Into(got), nullptr));
    // These frames do not sleep, so they take far less than the 3 second time-out, and the request
    // cannot have ended by itself.
    for (int i = 0; i < 5; ++i) {
        world_.Eng->Tick(1.f / 60.f);
    }
    // Proves that a request was really under way; without this, the zero below would say nothing
    // about stopping.
    EXPECT_EQ(http_->PendingCount(), 1u);
    conn_->StopRoutine(id);
    // One more frame passes before the count is read, so the release may take until the next tick
    // but no longer.
    world_.Eng->Tick(1.f / 60.f);
    EXPECT_EQ(http_->PendingCount(), 0u);
    EXPECT_FALSE(got.called);
}

TEST_F(ServerConnectionNetTest, PingIsTrueForAnyCompletedExchangeAndFalseOtherwise) {
    test::TlsTestServer server(pki_->Cert("server"), pki_->Key("server"));
    ASSERT_TRUE(server.Ok());
    struct Case {
        const char* name;
        std::string url;
        int status;
        bool reachable;
    };
    // Statuses 204 and 302 count as reachable and 503 does not. The last two cases never talk to
    // the server; their 200 only marks them for the check at the end of the loop.
    const Case cases[] = {
        {"a plain answer", server.BaseUrl(), 204, true},
        {"an unusual answer", server.BaseUrl(), 302, true},
        {"an HTTP error", server.BaseUrl(), 503, false},
        {"nothing listens", "https://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/", 200, false},
        {"no target configured", "", 200, false},
    };
    for (const Case& c : cases) {
        server.Respond(c.status, "");
        // The address and trust for the ping are part of the client's configuration, so each case
        // needs a new client. Ping is static and takes no client, which is why this one is
        // installed in the platform.
        auto client = std::make_shared<app::CurlHttpClient>(app::CurlHttpClientConfig{
            .connectivityUrl = c.url, .connectivityTrust = engine::TlsTrust::CaFile(pki_->CaFile())});
        engine::Platform::Get().http = client;
        engine::LogCapture log;
        std::optional<bool> result;
        ServerConnection::Ping([&](bool ok) { result = ok; });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // No pump system holds this client, so it has to be polled here or the callback would not
        // arrive.
        while (!result && std::chrono::steady_clock::now() < until) {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(*result, c.reachable) << c.name;
        // The warning has to appear exactly when the ping fails: missing on a failure or present
        // on a success are both errors.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Some problem with connection."), !c.reachable) << c.name;
        // Leaves out the cases that send the server nothing; for them back() would show an earlier
        // case's request.
        if (!c.url.empty() && c.status != 200) {
            // rfind with position 0 can match only at the start, so a result of 0 means that the
            // line begins with "HEAD ".
            EXPECT_EQ(server.Requests().back().requestLine.rfind("HEAD ", 0), 0u) << c.name;
        }
    }
}

// A LOCAL server with its own authority: the ping built from the settings reaches it as the requests
// do; with the system's authorities alone it would report every rewarded ad as offline.
TEST_F(ServerConnectionNetTest, ThePingTrustsTheConfiguredServersAuthority) {
    test::TlsTestServer server(pki_->Cert("server"), pki_->Key("server"));
    ASSERT_TRUE(server.Ok());
    server.Respond(204, "");
    ServerSettings s = Local(server.BaseUrl());
    s.PING_URL = server.BaseUrl();
    // Pings the same address with the given trust and a new client each time, so nothing from an
    // earlier connection can affect the result. No result within five seconds counts as false.
    auto Ping = [&](const engine::TlsTrust& trust) {
        auto client = std::make_shared<app::CurlHttpClient>(
            app::CurlHttpClientConfig{.connectivityUrl = s.PING_URL, .connectivityTrust = trust});
        engine::Platform::Get().http = client;
        std::optional<bool> result;
        ServerConnection::Ping([&](bool ok) { result = ok; });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!result && std::chrono::steady_clock::now() < until) {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result.value_or(false);
    };
    EXPECT_TRUE(ServerTrust(s).UsesCaFile());
    EXPECT_TRUE(Ping(ServerTrust(s)));
    // Server and address are unchanged, so the different outcome comes from the trust alone.
    EXPECT_FALSE(Ping(engine::TlsTrust::System()));
    s.ServerType = EServerType::RELEASE; // only a LOCAL server brings its own authority
    EXPECT_FALSE(ServerTrust(s).UsesCaFile());
}

TEST_F(ServerConnectionNetTest, AnAnswerLargerThanTheLimitIsDroppedAsAConnectionFailure) {
    test::TlsTestServer server(pki_->Cert("server"), pki_->Key("server"));
    ASSERT_TRUE(server.Ok());
    // 4096 digits and two brackets make 4098 bytes, four times the limit set below. The body is
    // valid JSON, so its size is the only reason to refuse it.
    server.Respond(200, "[" + std::string(4096, '1') + "]");
    // Replaces the client from SetUp, and the new one needs its own pump because the first pump
    // still holds the old client. The connection was created before the swap, so the test depends
    // on it using the platform's current client when it sends.
    http_ = std::make_shared<app::CurlHttpClient>(app::CurlHttpClientConfig{.maxResponseBytes = 1024});
    engine::Platform::Get().http = http_;
    world_.Eng->AddSystem<app::HttpPumpSystem>(http_);
    conn_->Configure(Local(server.BaseUrl()));
    engine::LogCapture log;
    auto data = std::make_shared<ResponseData>();
    ASSERT_TRUE(RunToEnd(conn_->GetRequest("big", "1", false, nullptr, data)));
    // The server answered with 200, yet the caller sees a network error and no part of the body.
    EXPECT_TRUE(data->IsNetworkError);
    EXPECT_TRUE(data->Data.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the answer is larger than 1024 bytes"));
}

TEST(CurlHttpClientTest, OnlyHttpsIsSpokenAndHeadersCannotBeSplit) {
    app::CurlHttpClient client;
    struct Case {
        const char* name = "";
        engine::HttpRequest request;
    };
    // In the last case the line break would end the api-version header and turn the rest of its
    // value into a header of its own.
    const Case cases[] = {
        {"plain http", {.url = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/"}},
        {"a file address", {.url = "file:///etc/passwd"}},
        {"a header with a line break",
         {.url = "https://127.0.0.1:1/", .headers = {{"api-version", "1\r\nAuthorization: Bearer x"}}}},
    };
    for (const Case& c : cases) {
        std::optional<engine::HttpResponse> got;
        // A refused request still completes through its callback, but not inside Send, so a caller
        // can finish its own setup before the answer comes.
        client.Send(c.request, [&](const engine::HttpResponse& r) { got = r; });
        EXPECT_FALSE(got.has_value()) << c.name << ": completions arrive on a later poll";
        // Allows at least 400 ms, 200 polls with 2 ms between them, and stops as soon as the
        // completion arrives.
        for (int i = 0; i < 200 && !got; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(got.has_value()) << c.name;
        // A refusal by the client itself is reported in the same way as a failed connection, so
        // callers need no separate path for it.
        EXPECT_TRUE(got->connectionError) << c.name;
        EXPECT_TRUE(got->body.empty()) << c.name;
    }
}

} // namespace
} // namespace Orb
