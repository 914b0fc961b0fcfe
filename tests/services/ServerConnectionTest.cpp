// The server connection's own rules, with a scripted HTTP client: the offline type, the token's
// setting and expiry, the answers' conventions, the settings file and the cloud hook.

#include "services/ServerConnection.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "services/ACloudService.h"
#include "services/ServerSettings.h"
#include "tests/support/Base64Url.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orb {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Lumo::EServerType;
using Lumo::ResponseData;
using Lumo::ServerSettings;

// Answers every request at once with the set response and keeps what it was asked.
class ScriptedHttp final : public engine::IHttpClient {
public:
    // Given to every request until a test changes it. Its connectionError flag also decides what
    // TestConnectivity reports.
    engine::HttpResponse answer;
    std::vector<engine::HttpRequest> sent;
    // The completion runs inside the call, before the id is returned, so code under test must cope
    // with an answer that arrives at once. The ids are the number of requests so far and start at
    // 1.
    engine::HttpRequestId Send(engine::HttpRequest request, Completion onDone) override {
        sent.push_back(std::move(request));
        if (onDone) {
            onDone(answer);
        }
        return sent.size();
    }
    void Cancel(engine::HttpRequestId) override {}
    void TestConnectivity(std::function<void(bool)> onDone) override { onDone(!answer.connectionError); }
};

// Exposes the token state the request routines keep.
class OpenConnection : public Lumo::ServerConnection {
public:
    using ServerConnection::SaveToken;
    using ServerConnection::Token;
    using ServerConnection::TokenEndTime;
};

using Orb::test::Base64Url;

// Builds a three-part token whose payload holds the expiry. `extra` goes in right after the
// number, so it must start with a comma: an expiry of 100 with ,"n":"a" gives {"exp":100,"n":"a"}.
// The last part is fixed text and no real signature.
std::string Token(int64_t exp, const std::string& extra = "") {
    return Base64Url(R"({"alg":"HS256"})") + "." +
           Base64Url(R"({"exp":)" + std::to_string(exp) + extra + "}") + ".sig";
}

class ServerConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_ = std::make_shared<ScriptedHttp>();
        http_->answer.statusCode = 200;
        http_->answer.body = R"({"ok":1})";
        engine::Platform::Get().http = http_;
        conn_ = world_.Eng->CreateObject("Server")->AddComponent<OpenConnection>();
        settings_.ServerType = EServerType::RELEASE;
        settings_.RELEASE_SERVER_URL = "https://release.example/api/";
        settings_.TokenVariable = "";
        // Lies in the test's own temporary directory and does not exist until WriteTokenFile is
        // called, so the default state is a connection without a token.
        settings_.TokenFile = world_.Dir.path() / Lumo::kServerTokenFile;
        conn_->Configure(settings_);
    }
    // The platform is shared by the whole process; without the reset, the scripted client would
    // stay in place for later tests.
    void TearDown() override { engine::Platform::Get().Reset(); }

    // Ends the token with a newline, as an editor would. The tests expect the header without it,
    // so the reader has to strip it. The stream is closed at the end of its statement, before the
    // permissions are set.
    void WriteTokenFile(const std::string& token,
                        fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
        std::ofstream(settings_.TokenFile) << token << "\n";
        fs::permissions(settings_.TokenFile, perms);
    }

    // Drives a request routine for at most 10 frames and fails if it is still running. The fatal
    // check ends only this helper, so the calling test goes on with its own checks.
    void Run(engine::Routine routine) {
        const engine::RoutineId id = conn_->StartRoutine(std::move(routine));
        for (int i = 0; i < 10 && conn_->IsRoutineRunning(id); ++i) {
            world_.Eng->Tick(1.f / 60.f);
        }
        ASSERT_FALSE(conn_->IsRoutineRunning(id));
    }

    test::TestEngine world_{"orb-server"};
    std::shared_ptr<ScriptedHttp> http_;
    OpenConnection* conn_ = nullptr;
    ServerSettings settings_;
};

TEST_F(ServerConnectionTest, OfflineEndsAtOnceWithoutTouchingAnything) {
    settings_.ServerType = EServerType::OFFLINE;
    conn_->Configure(settings_);
    bool called = false;
    auto data = std::make_shared<ResponseData>();
    // A marker value: an offline request must leave even the caller's response object as it was,
    // so 77 has to survive both calls.
    data->StatusCode = 77;
    Run(conn_->GetRequest(
        "a", "1", false, [&](const auto&) { called = true; }, data));
    Run(conn_->PostRequest(
        "a", "1", "{}", false, [&](const auto&) { called = true; }, data));
    EXPECT_TRUE(http_->sent.empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(data->StatusCode, 77);
}

TEST_F(ServerConnectionTest, AConnectionFailureReachesTheCallbackOrTheResponseData) {
    http_->answer = {.connectionError = true, .error = "Could not connect"};
    engine::LogCapture log;
    // The outer optional says whether the callback ran, the inner one whether it was given data. A
    // connection failure must set the outer and leave the inner empty.
    std::optional<std::optional<std::string>> got;
    Run(conn_->GetRequest(
        "a", "1", false, [&](const auto& d) { got = d; }, nullptr));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Can't connect to the server: Error: Could not connect uri = a"));

    auto data = std::make_shared<ResponseData>();
    Run(conn_->PostRequest("b", "1", "", false, nullptr, data));
    EXPECT_TRUE(data->IsNetworkError);
    EXPECT_TRUE(data->Data.empty());
    EXPECT_FALSE(data->DataReceived());
    EXPECT_EQ(data->ToString(), "IsNetworkError: True, Data: ");
    // An empty json is a raw empty body without a content type.
    EXPECT_TRUE(http_->sent.back().headers.size() == 1 &&
                http_->sent.back().headers[0].first == "api-version");
}

TEST_F(ServerConnectionTest, TheRequestCarriesTheServerAddressTimeOutAndTrust) {
    struct Case {
        EServerType type;
        std::string expectedUrl;
        bool caFile;
    };
    settings_.LOCAL_SERVER_URL = "https://127.0.0.1:9/api/";
    settings_.DEVELOPMENT_SERVER_URL = "https://dev.example/api/";
    // Set for all three servers, to show that only the LOCAL type uses the extra certificate file.
    settings_.LOCAL_CA_FILE = "/tmp/dev-ca.pem";
    settings_.REQUEST_TIMEOUT = 7;
    // The request path is appended to the base address as it stands, "api/" plus "v" giving
    // "api/v", so each configured address has to end with a slash.
    const Case cases[] = {{EServerType::LOCAL, "https://127.0.0.1:9/api/v", true},
                          {EServerType::DEVELOPMENT, "https://dev.example/api/v", false},
                          {EServerType::RELEASE, "https://release.example/api/v", false}};
    for (const Case& c : cases) {
        settings_.ServerType = c.type;
        conn_->Configure(settings_);
        Run(conn_->GetRequest("v", "4", false, nullptr, nullptr));
        const engine::HttpRequest& r = http_->sent.back();
        EXPECT_EQ(r.url, c.expectedUrl);
        EXPECT_EQ(r.timeoutSeconds, 7.f);
        EXPECT_EQ(r.trust.UsesCaFile(), c.caFile) << c.expectedUrl;
    }
}

TEST_F(ServerConnectionTest, TheTokenComesFromItsSettingAndIsSentOnlyAsAHeaderOverHttps) {
    // The expiry has to be later than the test clock, otherwise the token would be dropped as
    // expired and the cases would fail for the wrong reason.
    const std::string token = Token(engine::DateTime::FromCivil(2026, 1, 1, 13).ToUnixSeconds());
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool sent;
        const char* warning;
    };
    const Case cases[] = {
        {"no setting", [] {}, false, "No server token is configured"},
        {"owner-only token file", [&] { WriteTokenFile(token); }, true, nullptr},
        {"token file others can read",
         [&] { WriteTokenFile(token, fs::perms::owner_read | fs::perms::others_read); }, false,
         "can be read by other users"},
        {"the variable wins over the file",
         [&] {
             // The file holds text that is no token, so a correct header proves that the variable
             // was used.
             WriteTokenFile("not-a-token");
             setenv("ORB_TEST_TOKEN", token.c_str(), 1);
             settings_.TokenVariable = "ORB_TEST_TOKEN";
         },
         true, nullptr},
        {"plain http address",
         [&] {
             WriteTokenFile(token);
             settings_.RELEASE_SERVER_URL = "http://release.example/api/";
         },
         false, "not https"},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case left behind. The file is removed and not just overwritten,
        // because the case with wide permissions leaves it without write access for its owner. A
        // variable left set would win over the file in the next case.
        fs::remove(settings_.TokenFile);
        unsetenv("ORB_TEST_TOKEN");
        settings_.TokenVariable.clear();
        settings_.RELEASE_SERVER_URL = "https://release.example/api/";
        c.setUp();
        conn_->Configure(settings_);
        http_->sent.clear();
        engine::LogCapture log;
        bool called = false;
        Run(conn_->GetRequest(
            "me", "1", true, [&](const auto&) { called = true; }, nullptr));
        // A request that needs a token and has none is neither sent nor reported to its callback.
        EXPECT_EQ(called, c.sent) << c.name;
        ASSERT_EQ(http_->sent.size(), c.sent ? 1u : 0u) << c.name;
        if (c.sent) {
            EXPECT_EQ(http_->sent[0].headers[0].first, "Authorization");
            EXPECT_EQ(http_->sent[0].headers[0].second, "Bearer " + token);
            EXPECT_EQ(http_->sent[0].url.find(token), std::string::npos);
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;
        }
        // Checked in every case, refused ones included: neither the text nor the context of a log
        // line may hold the token.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
            EXPECT_EQ(line.context.find(token), std::string::npos) << line.context;
        }
    }
    unsetenv("ORB_TEST_TOKEN");
}

TEST_F(ServerConnectionTest, TheTokensExpiryIsReadFromItsPayloadInLocalTime) {
    auto& clock = *world_.Clock;
    clock.SetLocalOffset(engine::TimeSpan::FromHours(3));
    const engine::DateTime expUtc = engine::DateTime::FromCivil(2026, 1, 1, 15);
    conn_->SaveToken(Token(expUtc.ToUnixSeconds()));
    // The payload gives the expiry in UTC and the connection keeps it in local time: 15:00 plus
    // the 3 h offset is 18:00.
    EXPECT_EQ(conn_->TokenEndTime, expUtc + engine::TimeSpan::FromHours(3));
    EXPECT_FALSE(conn_->Token.empty());

    // Payloads whose Base64url text needs one or two '=' of padding.
    for (const std::string& extra :
         {std::string(R"(,"n":"a")"), std::string(R"(,"n":"ab")"), std::string(R"(,"n":"abc")")}) {
        // The payload is 26, 27 or 28 bytes long, which calls for one, no or two '=' signs.
        // Base64url leaves them out, so they have to be restored before decoding.
        const std::string t = Token(expUtc.ToUnixSeconds(), extra);
        const auto padded = Lumo::TokenPayloadBase64(t);
        ASSERT_TRUE(padded.has_value());
        EXPECT_EQ(padded->size() % 4, 0u);
        conn_->SaveToken(t);
        EXPECT_EQ(conn_->TokenEndTime, expUtc + engine::TimeSpan::FromHours(3)) << t;
    }
    const std::string seventyEight(78, 'A');
    // 78 characters leave a remainder of 2 when divided by 4, so two signs are added to make 80.
    EXPECT_EQ(Lumo::TokenPayloadBase64("h." + seventyEight + ".s"), seventyEight + "==");

    // In order: no dot at all, characters outside the alphabet, a JSON array where an object is
    // needed, a hundred nested brackets, and a space with only two segments.
    const std::string unreadable[] = {"only-one-segment", "a.%%%%.b", "a." + Base64Url("[1,2]") + ".b",
                                      "a." + Base64Url(std::string(100, '[')) + ".b", "a b.c"};
    for (const std::string& bad : unreadable) {
        engine::LogCapture log;
        conn_->SaveToken(bad);
        // A readable token was saved just before the first of these, so a bad one must clear both
        // fields and not leave the old values in use.
        EXPECT_TRUE(conn_->Token.empty()) << bad;
        EXPECT_TRUE(conn_->TokenEndTime.IsZero()) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The server token cannot be read")) << bad;
    }
}

TEST_F(ServerConnectionTest, AnExpiredTokenIsDroppedAndTheSettingIsReadAgain) {
    const std::string first = Token(engine::DateTime::FromCivil(2026, 1, 1, 12, 30).ToUnixSeconds());
    const std::string second = Token(engine::DateTime::FromCivil(2026, 1, 1, 14).ToUnixSeconds());
    WriteTokenFile(first);
    Run(conn_->GetRequest("a", "1", true, nullptr, nullptr));
    EXPECT_EQ(conn_->Token, first);
    // Replaced while the first token is still held. The connection has no reason to read the file
    // again until that token has expired.
    WriteTokenFile(second);
    world_.Clock->Advance(engine::TimeSpan::FromHours(1)); // past the first one's expiry
    Run(conn_->GetRequest("a", "1", true, nullptr, nullptr));
    ASSERT_EQ(http_->sent.size(), 2u);
    EXPECT_EQ(http_->sent[1].headers[0].second, "Bearer " + second);
}

TEST_F(ServerConnectionTest, PingWarnsOnlyWhenTheNetworkIsNotReachable) {
    for (bool reachable : {true, false}) {
        http_->answer.connectionError = !reachable;
        engine::LogCapture log;
        std::optional<bool> got;
        Lumo::ServerConnection::Ping([&](bool ok) { got = ok; });
        // Made within the same log capture, so the single warning expected when offline also
        // proves that a call without a callback logs nothing.
        Lumo::ServerConnection::Ping(nullptr); // nothing happens without a callback
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, reachable);
        EXPECT_EQ(log.Count(LogLevel::Warning, "Some problem with connection."), reachable ? 0u : 1u);
    }
}

TEST_F(ServerConnectionTest, CloudLoadReportsFalseAtOnce) {
    auto* cloud = world_.Eng->CreateObject("Cloud")->AddComponent<Lumo::ACloudService>();
    std::vector<bool> results;
    engine::Connection c = cloud->EventOnCloudSaveLoaded.Add([&](bool r) { results.push_back(r); });
    cloud->CloudLoad();
    // Exactly one event, raised inside CloudLoad with no tick in between.
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(ServerSettingsTest, TheSettingsFileIsReadSafely) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        EServerType type;
        std::string localUrl;
        int timeout;
        const char* warning;
    };
    // The defaults are the OFFLINE type, an empty address and a time-out of 3. A file that cannot
    // be parsed falls back to all of them, while a single bad value falls back alone: the case
    // with time-out -1 keeps RELEASE and gets 3.
    const Case cases[] = {
        {"no file", std::nullopt, EServerType::OFFLINE, "", 3, nullptr},
        {"a full file",
         R"({"ServerType":"LOCAL","LOCAL_SERVER_URL":"https://127.0.0.1:8443/api/","REQUEST_TIMEOUT":5,"LOCAL_CA_FILE":"ca.pem"})",
         EServerType::LOCAL, "https://127.0.0.1:8443/api/", 5, nullptr},
        {"not JSON", "{ServerType", EServerType::OFFLINE, "", 3, "not a JSON object"},
        {"nested too deeply", std::string(100, '[') + std::string(100, ']'), EServerType::OFFLINE, "", 3,
         "not a JSON object"},
        {"unknown type", R"({"ServerType":"STAGING"})", EServerType::OFFLINE, "", 3, "Unknown server type"},
        {"bad time-out", R"({"ServerType":"RELEASE","REQUEST_TIMEOUT":-1})", EServerType::RELEASE, "", 3,
         "time-out"},
        {"a token in the file is ignored", R"({"ServerType":"RELEASE","Token":"secret.abc.def"})",
         EServerType::RELEASE, "", 3, "must not hold the token"},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so the case without a file cannot find one written
        // earlier.
        test::TempDir dir("orb-server-settings");
        if (c.file) {
            std::ofstream(dir.path() / Lumo::kServerSettingsFile) << *c.file;
        }
        engine::LogCapture log;
        const ServerSettings s = Lumo::LoadServerSettings(dir.path());
        EXPECT_EQ(s.ServerType, c.type) << c.name;
        EXPECT_EQ(s.LOCAL_SERVER_URL, c.localUrl) << c.name;
        EXPECT_EQ(s.REQUEST_TIMEOUT, c.timeout) << c.name;
        // The token's path is set next to the settings file in every case, even when there is no
        // settings file.
        EXPECT_EQ(s.TokenFile, dir.path() / Lumo::kServerTokenFile) << c.name;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;
        } else {
            EXPECT_EQ(log.CountAt(LogLevel::Warning), 0u) << c.name;
        }
        // The warning about a token in the settings file must not repeat its value.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        }
        if (c.type == EServerType::LOCAL) {
            // The file names only "ca.pem"; a relative path is resolved against the settings
            // directory, not the working directory.
            EXPECT_EQ(s.LOCAL_CA_FILE, dir.path() / "ca.pem");
        }
    }
}

} // namespace
} // namespace Orb
