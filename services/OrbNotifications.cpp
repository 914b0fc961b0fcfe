/*
 * Schedules the game's reminders when the player leaves and withdraws them on return. Init has to
 * run first: it builds the ordered list of texts that ScheduleRetention reads by position, and the
 * base class passes no pause on before it. On leaving, the retention, box and task reminders are
 * worked out in turn from the clock and the game instance's controllers, and all go out through
 * CreateAndSchedule. The retention texts stay in the language Init found, while box and task texts
 * are looked up at each leaving.
 */
#include "services/OrbNotifications.h"

#include "core/Persistence.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/INotificationsService.h"
#include "meta/ATaskMaster.h"
#include "meta/FLootBox.h"
#include "meta/LootBoxController.h"
#include "services/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Orb {

namespace {

// These ids must stay inside the range OnForegrounding cancels and apart from 1-5, OtherBoxId and
// TasksId, or one reminder would replace or outlive another.
constexpr std::array<std::pair<std::string_view, int>, 6> kChestIds{{{Lumo::LootBoxUID::Supply1, 6},
                                                                     {Lumo::LootBoxUID::CommonBox, 7},
                                                                     {Lumo::LootBoxUID::UncommonBox, 8},
                                                                     {Lumo::LootBoxUID::RareBox, 9},
                                                                     {Lumo::LootBoxUID::EpicBox, 10},
                                                                     {Lumo::LootBoxUID::LegendaryBox, 11}}};

// Days after today (local midnight) of the retention reminders 1-4.
constexpr std::array<int, 4> kRetentionDays{1, 2, 3, 7};

// The lambda takes an unsigned char because toupper is undefined for negative values, which the
// bytes of non-ASCII text would be where char is signed.
std::string Upper(std::string Text) {
    // ASCII only: Cyrillic box names are authored in capitals already.
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Text;
}

std::string FormatSlots(std::string Text, const std::vector<std::string>& Args) {
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string Slot = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted argument, so an argument that contains its own
        // slot cannot loop forever. With the arguments 2 and 3, "{0} of {1}" becomes "2 of 3".
        for (size_t At = Text.find(Slot); At != std::string::npos;
             At = Text.find(Slot, At + Args[i].size())) {
            Text.replace(At, Slot.size(), Args[i]);
        }
    }
    return Text;
}

// One of the '|'-separated alternatives.
std::string PickAlternative(const std::string& Text, engine::Random& Rng) {
    std::vector<std::string> Parts;
    size_t Start = 0;
    for (size_t Bar = Text.find('|'); Bar != std::string::npos; Bar = Text.find('|', Start)) {
        Parts.push_back(Text.substr(Start, Bar - Start));
        Start = Bar + 1;
    }
    // The piece after the last bar is added even when it is the whole text, so Parts has at least
    // one element to draw from; "a|b|c" gives three.
    Parts.push_back(Text.substr(Start));
    return Parts[static_cast<size_t>(Rng.Range(0, static_cast<int>(Parts.size())))];
}

} // namespace

void OrbNotifications::Init() {
    if (Day <= 1) {
        Day = 2;
    }
    engine().prefs().SetInt(StreakKey, Day);
    const std::string Title1 = FormatSlots(Lumo::Locale::GetText("SID_NOTIF_DAY1_T"),
                                           {std::to_string(Day), std::to_string(Day + 1)});
    // The order is a contract with ScheduleRetention: title and body in pairs, days 1, 2, 3 and 7
    // at indexes 0 to 7, the 8-hour reminder at 8 and 9. Only the first title has slots filled,
    // with Day and the day after it.
    std::vector<std::string> Texts{Title1};
    for (const char* Key :
         {"SID_NOTIF_DAY1_D", "SID_NOTIF_DAY2_T", "SID_NOTIF_DAY2_D", "SID_NOTIF_DAY3_T", "SID_NOTIF_DAY3_D",
          "SID_NOTIF_DAY7_T", "SID_NOTIF_DAY7_D", "SID_NOTIF_8HOURS_T", "SID_NOTIF_8HOURS_D"}) {
        Texts.push_back(Lumo::Locale::GetText(Key));
    }
    Initialize(ChannelId, std::move(Texts));
}

int OrbNotifications::ChestId(std::string_view BoxUID) {
    for (const auto& [UID, ID] : kChestIds) {
        if (UID == BoxUID) {
            return ID;
        }
    }
    return OtherBoxId;
}

std::vector<ChestNotification> OrbNotifications::CollectChestNotifications() const {
    std::vector<ChestNotification> Out;
    if (!Initialized || !OrbGameInstance::Exist() || !OrbGameInstance::I()->LBController) {
        return Out;
    }
    Lumo::LootBoxController& Boxes = *OrbGameInstance::I()->LBController;
    const engine::DateTime UtcNow = engine().clock().UtcNow();
    // Box times are kept in UTC but delivery times are local, so this offset is added to each end.
    // With local time three hours ahead, a box ending at 13:30 UTC is announced at 16:30.
    const engine::TimeSpan ToLocal = engine().clock().LocalNow() - UtcNow;
    // Bodies are drawn apart from the engine's generator, which belongs to the battles.
    engine::Random Rng(static_cast<uint64_t>(UtcNow.Microseconds()));
    bool bReady = false;
    for (int Slot = 0; Slot < Boxes.SlotCount(); ++Slot) {
        const Lumo::FLootBox* Box = Boxes.GetMyBox(Slot);
        if (!Box || Box->UID.empty()) {
            continue;
        }
        if (Box->State == Lumo::FLootBox::EState::READY_TO_OPEN) {
            bReady = true;
            continue;
        }
        if (Box->State != Lumo::FLootBox::EState::OPENING) {
            continue;
        }
        // TimeLabel counts as the moment the opening began and MaxAmount as its length in seconds.
        const engine::DateTime EndsUtc = Box->TimeLabel.AddSeconds(Box->OpenConditions.MaxAmount);
        if (EndsUtc <= UtcNow) {
            bReady = true; // finished already: the tick has not caught up
            continue;
        }
        const std::string Name = Upper(Lumo::Locale::GetText("SID_" + Box->UID));
        Out.push_back({Box->UID, EndsUtc + ToLocal,
                       FormatSlots(Lumo::Locale::GetText("SID_NOTIF_CHEST_T"), {Name}),
                       PickAlternative(Lumo::Locale::GetText("SID_NOTIF_CHEST_D"), Rng)});
    }
    // One notice covers all waiting boxes, however many there are; its empty UID makes
    // OnBackgrounding use OtherBoxId.
    if (bReady) {
        Out.push_back({"", engine().clock().LocalNow().AddHours(1),
                       Lumo::Locale::GetText("SID_NOTIF_CHEST_ANY_T"),
                       Lumo::Locale::GetText("SID_NOTIF_CHEST_ANY_D")});
    }
    return Out;
}

void OrbNotifications::OnBackgrounding() {
    if (engine::INotificationsService* S = Service()) {
        S->OnBackground();
    }
    const engine::DateTime LocalNow = engine().clock().LocalNow();
    ScheduleRetention(LocalNow);
    for (const ChestNotification& N : CollectChestNotifications()) {
        CreateAndSchedule(N.UID.empty() ? OtherBoxId : ChestId(N.UID), N.Title, N.Body, N.DT);
    }
    ScheduleTasks(LocalNow);
}

void OrbNotifications::ScheduleRetention(engine::DateTime LocalNow) {
    // The loop below reads up to index 7, so at least eight texts are needed; the 8-hour pair is
    // checked separately.
    if (!Initialized || NotificationTexts.size() <= 7) {
        engine::Log::Error("Cant show notifications!");
        return;
    }
    // Counting from midnight makes the hour of leaving irrelevant: for a player who leaves on the
    // 5th at 23:00 and whose usual hour is 18, reminder 1 falls on the 6th at 18:00 and reminder 4
    // on the 12th at 18:00.
    const engine::DateTime Today = LocalNow.Date();
    const int Hour = Lumo::Persistence::GetMostVisitedTime();
    for (size_t i = 0; i < kRetentionDays.size(); ++i) {
        CreateAndSchedule(static_cast<int>(i) + 1, NotificationTexts[2 * i], NotificationTexts[2 * i + 1],
                          Today.AddDays(kRetentionDays[i]).AddHours(Hour));
    }
    if (NotificationTexts.size() >= 10) {
        CreateAndSchedule(5, NotificationTexts[8], NotificationTexts[9], LocalNow.AddHours(8));
    }
}

void OrbNotifications::ScheduleTasks(engine::DateTime LocalNow) {
    if (!OrbGameInstance::Exist() || !OrbGameInstance::I()->TMaster) {
        return;
    }
    const Lumo::ATaskMaster& Tasks = *OrbGameInstance::I()->TMaster;
    // Without a started task master and a dated task set there is nothing to judge the next set
    // by, so no reminder is made.
    if (!Tasks.IsStarted() || Tasks.SaveData.Created.IsZero()) {
        return;
    }
    const bool bToday = Lumo::ATaskMaster::IsSetOfToday(Tasks.SaveData.Created, engine().clock().UtcNow());
    // Starts from 10:00 today and moves on a day if today's set already exists. With an older set,
    // leaving at 08:00 gives 10:00 today; leaving at 14:00 finds that hour past, and the loop
    // moves it to tomorrow. Exactly 10:00 also counts as past.
    engine::DateTime When = LocalNow.Date().AddHours(TasksHour);
    if (bToday) {
        When = When.AddDays(1);
    }
    while (When <= LocalNow) {
        When = When.AddDays(1);
    }
    CreateAndSchedule(TasksId, Lumo::Locale::GetText("SID_NOTIF_TASKS_T"),
                      Lumo::Locale::GetText("SID_NOTIF_TASKS_D"), When);
}

void OrbNotifications::OnForegrounding() {
    // Withdraws the box and task reminders, ids 6 to 13; the loop at the end takes ids 1 to 5, so
    // every id that OnBackgrounding can schedule is covered.
    for (int ID = 6; ID <= TasksId; ++ID) {
        Cancel(ID);
    }
    if (engine::INotificationsService* S = Service()) {
        S->OnForeground();
    }
    // Records the hour of this return with Persistence, which ScheduleRetention asks for the usual
    // hour.
    Lumo::Persistence::AddVisitedTime(engine().clock().LocalNow());
    for (const int ID : {5, 1, 2, 3, 4}) {
        Cancel(ID);
    }
}

} // namespace Orb
