// The reminders reach a real desktop notification daemon: a private session bus, dunst on it, the game
// in the lobby sent to the background, the clock moved past the 8-hour reminder, and the daemon's own
// history then holds the reminder's title and text as the game wrote them. Skipped where dunst, the bus
// daemon or a display is missing (scripts/packages.txt installs them).

#include "app/DesktopNotificationsService.h"
#include "services/Locale.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool OnPath(const std::string& Program) {
    return std::system(("command -v " + Program + " >/dev/null 2>&1").c_str()) == 0;
}

// Sets an environment variable for the test's life, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* Name, const std::string& Value) : name_(Name) {
        if (const char* Old = std::getenv(Name)) {
            old_ = Old;
        }
        setenv(Name, Value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A child process started here and ended (SIGTERM, then reaped) when the test leaves.
class Child {
public:
    explicit Child(std::vector<std::string> Args) {
        std::vector<char*> Argv;
        for (std::string& A : Args) {
            Argv.push_back(A.data());
        }
        Argv.push_back(nullptr);
        if (posix_spawnp(&pid_, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) {
            pid_ = -1;
        }
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int Status = 0;
            waitpid(pid_, &Status, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// What a shell command prints (its exit status must be 0).
std::optional<std::string> Output(const std::string& Command) {
    FILE* Pipe = popen((Command + " 2>/dev/null").c_str(), "r");
    if (!Pipe) {
        return std::nullopt;
    }
    std::string Out;
    std::array<char, 4096> Chunk{};
    size_t Read = 0;
    while ((Read = fread(Chunk.data(), 1, Chunk.size(), Pipe)) > 0) {
        Out.append(Chunk.data(), Read);
    }
    return pclose(Pipe) == 0 ? std::optional<std::string>(Out) : std::nullopt;
}

bool WaitFor(const std::function<bool()>& Ready) {
    for (int i = 0; i < 100; ++i) {
        if (Ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class DesktopNotificationsDaemonTest : public Orb::test::WorldFixture {};

TEST_F(DesktopNotificationsDaemonTest, TheEightHourReminderReachesTheDesktopDaemon) {
    for (const char* Program : {"dbus-daemon", "dbus-send", "dunst", "dunstctl"}) {
        if (!OnPath(Program)) {
            GTEST_SKIP() << Program << " is not installed";
        }
    }
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display for the notification daemon";
    }
    Orb::test::TempDir Dir("orb-notify-daemon");
    const std::string Bus = "unix:path=" + (Dir.path() / "bus").string();
    {
        // Reminders stay until closed, so the test reads them from the daemon's history.
        std::ofstream Rc(Dir.path() / "dunstrc");
        Rc << "[global]\n    monitor = 0\n[urgency_normal]\n    timeout = 0\n";
    }
    // Everything from here talks to the private bus only (libnotify connects on first use).
    const ScopedEnv OnBus("DBUS_SESSION_BUS_ADDRESS", Bus);
    Child BusDaemon({"dbus-daemon", "--session", "--nofork", "--address=" + Bus});
    ASSERT_TRUE(BusDaemon.Started());
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(Dir.path() / "bus"); }));
    Child Daemon({"dunst", "-config", (Dir.path() / "dunstrc").string()});
    ASSERT_TRUE(Daemon.Started());
    // Owned without asking the bus to start one itself.
    ASSERT_TRUE(WaitFor([] {
        const auto Reply = Output("dbus-send --session --print-reply --dest=org.freedesktop.DBus "
                                  "/org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "
                                  "string:org.freedesktop.Notifications");
        return Reply && Reply->find("boolean true") != std::string::npos;
    })) << "dunst did not take the notifications name";

    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    auto Service = std::make_shared<app::DesktopNotificationsService>(
        world().DataDir() / app::DesktopNotificationsService::kFileName);
    eng().platform().notifications = Service;
    eng().AddSystem<app::NotificationsPumpSystem>(Service);

    eng().SetApplicationPaused(true);
    world().Step(2);
    ASSERT_FALSE(Service->scheduled.empty());
    EXPECT_TRUE(Service->Delivered().empty());
    world().clock().Advance(engine::TimeSpan::FromHours(8) + engine::TimeSpan::FromMinutes(1));
    world().Step(2);

    const std::string Title = Lumo::Locale::GetText("SID_NOTIF_8HOURS_T");
    const std::string Body = Lumo::Locale::GetText("SID_NOTIF_8HOURS_D");
    EXPECT_TRUE(Service->DisplayWorks());
    bool bShown = false;
    for (const engine::LocalNotification& N : Service->Delivered()) {
        bShown = bShown || (N.id == 5 && N.title == Title);
    }
    EXPECT_TRUE(bShown);

    // The daemon's side: closed reminders move to its history, which it prints as JSON.
    ASSERT_TRUE(Output("dunstctl close-all").has_value());
    std::optional<nlohmann::json> History;
    ASSERT_TRUE(WaitFor([&] {
        const auto Text = Output("dunstctl history");
        if (!Text) {
            return false;
        }
        History = nlohmann::json::parse(*Text, nullptr, false);
        return !History->is_discarded() && History->contains("data") && !(*History)["data"].empty() &&
               !(*History)["data"][0].empty();
    })) << "the daemon's history stayed empty";
    bool bReached = false;
    std::set<std::string> Summaries;
    for (const auto& Entry : (*History)["data"][0]) {
        Summaries.insert(Entry["summary"]["data"].get<std::string>());
        const std::string Summary = Entry["summary"]["data"].get<std::string>();
        const std::string Text = Entry["body"]["data"].get<std::string>();
        const std::string App = Entry["appname"]["data"].get<std::string>();
        if (Summary == Title) {
            bReached = true;
            EXPECT_EQ(Text, Body);
            EXPECT_EQ(App, "Orb Arena");
        }
    }
    EXPECT_TRUE(bReached) << History->dump();
    // So did every other reminder that fell due (the waiting box's, an hour after leaving).
    for (const engine::LocalNotification& N : Service->Delivered()) {
        EXPECT_TRUE(Summaries.contains(N.title)) << N.id << " " << N.title;
    }
}

} // namespace
