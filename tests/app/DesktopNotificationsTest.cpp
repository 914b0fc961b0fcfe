// The desktop's reminders: the schedule file in the data folder follows every call, a due reminder
// is shown only while the game is in the background and leaves the schedule, a desktop without a
// notification service is said once in the log; and the window's life cycle reaches the game.

#include "app/DesktopNotificationsService.h"
#include "app/SdlInput.h"
#include "engine/core/Log.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using engine::DateTime;
using engine::LocalNotification;

// The id is what the service matches on: scheduling a second reminder with the same id replaces
// the first. The title is what tells the reminders apart in the checks.
LocalNotification Reminder(int Id, DateTime When, std::string Title = "Title") {
    LocalNotification N;
    N.id = Id;
    N.channelId = "orbarena";
    N.title = std::move(Title);
    N.text = "Body";
    N.deliveryTime = When;
    return N;
}

// Parsing throws when the file is absent, empty or malformed, so a schedule that was not written
// fails the test here.
nlohmann::json ReadFile(const std::filesystem::path& File) {
    std::ifstream In(File);
    return nlohmann::json::parse(In);
}

// A fixed moment, handed to Pump by each test, keeps due times and the expected file text
// independent of the machine's clock.
const DateTime kNoon = DateTime::FromCivil(2026, 3, 2, 12, 0, 0);

TEST(DesktopNotifications, TheFileListsTheScheduleByTimeAndDueOnesAreShownOnlyInTheBackground) {
    Orb::test::TempDir Dir("orb-notify");
    std::vector<std::string> Shown;
    app::DesktopNotificationsService S(Dir.path() / app::DesktopNotificationsService::kFileName,
                                       [&Shown](const LocalNotification& N, std::string&) {
                                           // Returning true reports the reminder as displayed; the
                                           // list then holds the titles in the order they were
                                           // shown.
                                           Shown.push_back(N.title);
                                           return true;
                                       });
    S.RegisterChannel(
        {"orbarena", "Game Channel", "Generic notifications", engine::NotificationImportance::High});
    S.OnBackground();
    S.Schedule(Reminder(2, kNoon.AddHours(5), "later"));
    S.Schedule(Reminder(1, kNoon.AddHours(1), "sooner"));
    // Id 2 again, now at 15:00 instead of 17:00: the file must hold two entries, not three, with
    // id 1 at 13:00 listed first although it was scheduled second.
    S.Schedule(Reminder(2, kNoon.AddHours(3), "replaced"));
    nlohmann::json J = ReadFile(S.File());
    EXPECT_EQ(J["state"], "background");
    ASSERT_EQ(J["scheduled"].size(), 2u);
    EXPECT_EQ(J["scheduled"][0]["title"], "sooner");
    EXPECT_EQ(J["scheduled"][0]["delivery"], "2026-03-02 13:00:00");
    EXPECT_EQ(J["scheduled"][1]["title"], "replaced");

    // 12:59 is a minute short of the first reminder, and 13:00 below is exactly its time: a
    // reminder counts as due from that very moment.
    S.Pump(kNoon.AddMinutes(59));
    EXPECT_TRUE(Shown.empty());
    S.Pump(kNoon.AddHours(1));
    EXPECT_EQ(Shown, std::vector<std::string>{"sooner"});
    // J is a parsed copy, so the file is read again after the calls that change it. The shown
    // reminder has moved from "scheduled" to "delivered", leaving only id 2.
    J = ReadFile(S.File());
    ASSERT_EQ(J["scheduled"].size(), 1u);
    ASSERT_EQ(J["delivered"].size(), 1u);

    // Back in the foreground nothing is shown, even when due; cancelled ones leave the file.
    S.OnForeground();
    // 18:00 is three hours past the remaining reminder's time, so only the foreground state can
    // hold it back.
    S.Pump(kNoon.AddHours(6));
    EXPECT_EQ(Shown.size(), 1u);
    S.Cancel(2);
    J = ReadFile(S.File());
    EXPECT_EQ(J["state"], "foreground");
    EXPECT_TRUE(J["scheduled"].empty());
}

TEST(DesktopNotifications, ADesktopWithoutANotificationServiceIsSaidOnce) {
    Orb::test::TempDir Dir("orb-notify");
    int Tries = 0;
    app::DesktopNotificationsService S(Dir.path() / "n.json",
                                       [&Tries](const LocalNotification&, std::string& Error) {
                                           // A display that fails returns false and puts its
                                           // reason in Error; the counter shows how often the
                                           // service still tries.
                                           ++Tries;
                                           Error = "no daemon";
                                           return false;
                                       });
    engine::LogCapture Log;
    S.OnBackground();
    S.Schedule(Reminder(1, kNoon));
    // Both reminders fall due at the same moment, so a single Pump meets both. One try and one
    // warning mean that the second is not attempted once the first has failed.
    S.Schedule(Reminder(2, kNoon));
    S.Pump(kNoon);
    EXPECT_EQ(Tries, 1);
    EXPECT_EQ(Log.CountAt(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(S.DisplayWorks());
    // A failed display does not keep reminders waiting: both leave the schedule and are listed as
    // delivered, so they are not tried again at the next Pump.
    EXPECT_TRUE(S.scheduled.empty());
    EXPECT_EQ(S.Delivered().size(), 2u);
}

TEST(DesktopNotifications, MinimisingAndRestoringTheWindowPauseAndResumeTheGame) {
    // The event queue alone is enough here; no window or video driver is needed. The inner scope
    // ends the engine and the input before SDL_Quit runs.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        engine::Engine Eng{engine::EngineConfig{}};
        app::SdlInput Input;
        std::vector<bool> Pauses;
        // Pauses records each call as it comes from the input, before the engine decides whether
        // it changes anything.
        Input.onPause = [&](bool bPaused) {
            Pauses.push_back(bPaused);
            Eng.SetApplicationPaused(bPaused);
        };
        int Raised = 0;
        auto C = Eng.onApplicationPause.Add([&Raised](bool) { ++Raised; });
        auto Window = [](Uint8 Kind) {
            SDL_Event E{};
            E.type = SDL_WINDOWEVENT;
            E.window.event = Kind;
            return E;
        };
        auto App = [](Uint32 Type) {
            SDL_Event E{};
            E.type = Type;
            return E;
        };
        for (SDL_Event E : {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
                            App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND),
                            App(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_FOCUS_LOST)}) {
            // SDL copies the event into its queue, so the loop variable's address is fine. The
            // result is 1 when queued, 0 when filtered out and negative on an error.
            ASSERT_EQ(SDL_PushEvent(&E), 1) << SDL_GetError();
        }
        engine::InputFrame F;
        // One Poll drains all six events, in the order they were pushed.
        Input.Poll(Eng, nullptr, 100, 200, F);
        // Minimised gives true, restored false, each of the two background events true, foreground
        // false, and the lost focus nothing. The engine ignores the repeated true, so these five
        // calls raise its event four times.
        EXPECT_EQ(Pauses, (std::vector<bool>{true, false, true, true, false}));
        EXPECT_EQ(Raised, 4); // once per change
        EXPECT_FALSE(Eng.applicationPaused());
    }
    SDL_Quit();
}

} // namespace

namespace {

class WindowRemindersTest : public Orb::test::WorldFixture {};

// The whole way a player meets it: the game in the lobby, the window minimised (the front end's
// event), the schedule file listing the reminders; the window back, the file empty.
TEST_F(WindowRemindersTest, MinimisingTheWindowWritesTheRemindersAndRestoringItClearsThem) {
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    // Shared with the platform below, so the test can still ask it for the file's path.
    auto Service = std::make_shared<app::DesktopNotificationsService>(
        world().DataDir() / app::DesktopNotificationsService::kFileName,
        [](const LocalNotification&, std::string&) { return true; });
    eng().platform().notifications = Service;
    // The front end's input, as the window's event loop runs it.
    app::SdlInput Input;
    Input.onPause = [this](bool bPaused) { eng().SetApplicationPaused(bPaused); };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The destructor balances the SDL_InitSubSystem call even when a later assertion returns early
    // from the test.
    struct EventsDone {
        ~EventsDone() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    } Done;
    // Takes a window event the whole way: queue, Poll, onPause, engine. The two steps afterwards
    // give the game time to react before the file is read. A failed assertion in here leaves only
    // the lambda, not the test.
    auto Cycle = [&](Uint8 Kind) {
        SDL_Event E{};
        E.type = SDL_WINDOWEVENT;
        E.window.event = Kind;
        ASSERT_EQ(SDL_PushEvent(&E), 1) << SDL_GetError();
        engine::InputFrame F;
        Input.Poll(eng(), nullptr, 540, 960, F);
        world().Step(2);
    };
    Cycle(SDL_WINDOWEVENT_MINIMIZED);
    nlohmann::json J = ReadFile(Service->File());
    EXPECT_EQ(J["state"], "background");
    std::set<int> Ids;
    for (const auto& N : J["scheduled"]) {
        Ids.insert(N["id"].get<int>());
        // A title starting with "SID_" would be an untranslated text key.
        EXPECT_FALSE(N["title"].get<std::string>().starts_with("SID_")) << N;
    }
    // The retention days, 8 hours, the waiting supply box and the new tasks.
    EXPECT_EQ(Ids, (std::set<int>{1, 2, 3, 4, 5, 12, 13}));
    Cycle(SDL_WINDOWEVENT_RESTORED);
    J = ReadFile(Service->File());
    EXPECT_EQ(J["state"], "foreground");
    EXPECT_TRUE(J["scheduled"].empty());
}

} // namespace
