// The reminders scheduled when the app goes to the background and cancelled when it comes back: the
// retention days at the favourite hour, one per opening box by kind, the waiting box, the new tasks,
// and none in the past.

#include "services/OrbNotifications.h"

#include "core/Persistence.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingNotificationsService.h"
#include "tests/meta/TasksWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace engine {
void PrintTo(const DateTime& D, std::ostream* Os) {
    *Os << D.Format("yyyy-MM-dd HH:mm");
}
} // namespace engine

namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;
using EState = Lumo::FLootBox::EState;

// Local time is UTC + 3 h. Monday 2026-01-05.
const TimeSpan kOffset = TimeSpan::FromHours(3);
DateTime Local(int Day, int Hour, int Minute = 0) {
    return DateTime::FromCivil(2026, 1, Day, Hour, Minute, 0);
}

class OrbNotificationsTest : public testing::Test {
protected:
    void SetUp() override {
        W.BoxConfig->StoreSettings.SimultaneousOpeningBoxesCount = 3;
        W.Clock->SetLocalOffset(kOffset);
        SetLocal(Local(5, 12));
        W.BeginWithTasks();
        Install();
    }
    void Install() {
        Service = std::make_shared<engine::RecordingNotificationsService>();
        engine::Platform::Get().notifications = Service;
        Notifs = W.Game->gameObject().AddComponent<Orb::OrbNotifications>();
    }
    void SetLocal(DateTime L) { W.Clock->SetUtc(L - kOffset); }
    // Counts visits at 19:00 on three days, then comes back to Monday.
    void PlaysAtSeven() {
        for (int Day : {1, 2, 3}) {
            SetLocal(Local(Day, 19, 10));
            Lumo::Persistence::AddVisitedTime(W.Clock->LocalNow());
        }
        ASSERT_EQ(Lumo::Persistence::GetMostVisitedTime(), 19);
    }
    int Started(const char* UID) {
        const Lumo::Item Added = W.Usr->Inv->Add(Lumo::Item("LootBox", UID, 1), false);
        W.Boxes->BoxAction(Added.MaxAmount, 0);
        W.Boxes->BoxAction(Added.MaxAmount, 0);
        EXPECT_EQ(W.State(Added.MaxAmount), EState::OPENING);
        return Added.MaxAmount;
    }
    std::map<int, DateTime> Times() const {
        std::map<int, DateTime> Out;
        for (const auto& [ID, N] : Service->scheduled) {
            Out[ID] = N.deliveryTime;
        }
        return Out;
    }
    Orb::test::TasksWorld W;
    std::shared_ptr<engine::RecordingNotificationsService> Service;
    Orb::OrbNotifications* Notifs = nullptr;
};

TEST_F(OrbNotificationsTest, LeavingOnMondayEveningSchedulesTheWholeTable) {
    PlaysAtSeven();
    SetLocal(Local(5, 21, 30));
    const int Common = Started("CommonBox"); // 3600 s
    ASSERT_NE(Common, -1);
    SetLocal(Local(5, 21, 50));
    const int Rare = Started("RareBox"); // 7200 s
    ASSERT_NE(Rare, -1);
    SetLocal(Local(5, 21, 55));
    W.Boxes->OpenSlot(0); // the supply box starts again: 600 s
    Notifs->Init();
    SetLocal(Local(5, 22));
    W.Eng->SetApplicationPaused(true);

    const std::map<int, DateTime> Expected = {
        {1, Local(6, 19)},  {2, Local(7, 19)},    {3, Local(8, 19)},     {4, Local(12, 19)},
        {5, Local(6, 6)},   {6, Local(5, 22, 5)}, {7, Local(5, 22, 30)}, {9, Local(5, 23, 50)},
        {13, Local(6, 10)}, // the set is today's: tomorrow's set
    };
    EXPECT_EQ(Times(), Expected);
    EXPECT_TRUE(Service->inBackground);
    const engine::LocalNotification& Rare9 = Service->scheduled.at(9);
    EXPECT_EQ(Rare9.title, "SID_NOTIF_CHEST_T"); // no language table in this world: the keys
    EXPECT_EQ(Rare9.channelId, "orbarena");
    EXPECT_EQ(Rare9.smallIcon, "ic_stat_mail");
    EXPECT_EQ(Rare9.largeIcon, "big");
    EXPECT_EQ(Rare9.accent, (engine::Color{0.f, 179.f / 255.f, 2.f / 255.f, 1.f}));
    EXPECT_EQ(Service->scheduled.at(1).title, "SID_NOTIF_DAY1_T");
    EXPECT_EQ(Service->scheduled.at(4).text, "SID_NOTIF_DAY7_D");
    EXPECT_EQ(Service->scheduled.at(13).title, "SID_NOTIF_TASKS_T");
    ASSERT_EQ(Service->channels.size(), 1u);
    EXPECT_EQ(Service->channels[0].name, "Game Channel");
    EXPECT_EQ(Service->channels[0].importance, engine::NotificationImportance::High);
    EXPECT_EQ(W.Eng->prefs().GetInt("DSTREAK", 0), 2);

    // Coming back cancels everything and counts the visit.
    SetLocal(Local(5, 23));
    W.Eng->SetApplicationPaused(false);
    EXPECT_TRUE(Service->scheduled.empty());
    EXPECT_FALSE(Service->inBackground);
    EXPECT_EQ(Lumo::Persistence::GetLastActiveTime(), Local(5, 23));
}

TEST_F(OrbNotificationsTest, AWaitingBoxAndAnUnknownKindShareTheLastIdAndTheWaitingOneStays) {
    Notifs->Init();
    // The supply box is ready at once for a new player; a box of a kind without its own id opens.
    ASSERT_EQ(W.State(0), EState::READY_TO_OPEN);
    Started("BrokenBox");
    SetLocal(Local(5, 13));
    W.Eng->SetApplicationPaused(true);
    ASSERT_EQ(Service->scheduled.count(12), 1u);
    EXPECT_EQ(Service->scheduled.at(12).deliveryTime, Local(5, 14));
    EXPECT_EQ(Service->scheduled.at(12).title, "SID_NOTIF_CHEST_ANY_T");
    EXPECT_EQ(Service->scheduled.count(6), 0u);
}

TEST_F(OrbNotificationsTest, NoReminderIsEverInThePast) {
    Notifs->Init();
    W.Boxes->OpenSlot(0);
    // The supply box finished while the tick was stopped (a battle): it counts as waiting.
    W.Boxes->ToggleTickCoroutine(false);
    // A day passes in the running game: the set is yesterday's, and today's 10:00 is gone.
    struct Case {
        DateTime Leave;
        DateTime Tasks;
    };
    for (const Case& C : {Case{Local(6, 22), Local(7, 10)}, Case{Local(6, 8), Local(6, 10)}}) {
        SetLocal(C.Leave);
        W.Eng->SetApplicationPaused(true);
        EXPECT_EQ(Service->scheduled.at(13).deliveryTime, C.Tasks);
        for (const auto& [ID, N] : Service->scheduled) {
            EXPECT_GT(N.deliveryTime, C.Leave) << ID;
        }
        EXPECT_EQ(Service->scheduled.count(6), 0u);
        EXPECT_EQ(Service->scheduled.count(12), 1u);
        W.Eng->SetApplicationPaused(false);
    }
}

TEST_F(OrbNotificationsTest, NothingHappensBeforeInitAndASecondInitIsAnError) {
    W.Eng->SetApplicationPaused(true);
    W.Eng->SetApplicationPaused(false);
    EXPECT_TRUE(Service->calls.empty());
    LogCapture Log;
    Notifs->CreateAndSchedule(1, "T", "B", Local(9, 9));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Must call Initialize() first."));
    Notifs->Day = 0;
    Notifs->Init();
    EXPECT_EQ(Notifs->Day, 2);
    Notifs->Init();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "NotificationsManager already initialized."));
    EXPECT_EQ(Service->channels.size(), 1u);
    // Texts too short for the retention reminders.
    Notifs->NotificationTexts.resize(6);
    W.Eng->SetApplicationPaused(true);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Cant show notifications!"));
    EXPECT_EQ(Service->scheduled.count(1), 0u);
    EXPECT_EQ(Service->scheduled.count(13), 1u);
}

TEST(NotificationsText, EscapesInABodyBecomeTheCharacters) {
    EXPECT_EQ(Lumo::NotificationsManager::Unescape(R"(one\ntwo\Nthree\tend\)"), "one\ntwo\nthree\tend\\");
}

} // namespace
