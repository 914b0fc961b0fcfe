// The weekly event's countdown: the week ends at the coming Sunday 00:00 UTC, a Sunday shows nothing,
// and the label counts down while the button is shown and goes when the week is over.

#include "engine/ui/UI.h"
#include "tests/support/TestEngine.h"
#include "ui/UIEventsButton.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

using engine::DateTime;

TEST(EventsButtonTest, TheWeekEndsAtTheComingSundayMidnightAndASundayShowsNoCountdown) {
    struct Case {
        DateTime Now;
        DateTime End;
        const char* Text; // nullptr: no countdown
    };
    const DateTime Sunday = DateTime::FromCivil(2027, 1, 10);
    const Case Cases[] = {
        {DateTime::FromCivil(2027, 1, 4, 10, 0, 0), Sunday, "ENDS IN 05d 14h"},   // Monday
        {DateTime::FromCivil(2027, 1, 6, 0, 0, 0), Sunday, "ENDS IN 04d 00h"},    // Wednesday midnight
        {DateTime::FromCivil(2027, 1, 9, 23, 59, 30), Sunday, "ENDS IN 00m 30s"}, // the last seconds
        {DateTime::FromCivil(2027, 1, 10, 0, 0, 0), Sunday, nullptr},             // Sunday: already over
        {DateTime::FromCivil(2027, 1, 10, 18, 0, 0), Sunday, nullptr},            // all Sunday long
        {DateTime::FromCivil(2027, 1, 11, 0, 0, 1), DateTime::FromCivil(2027, 1, 17), "ENDS IN 05d 23h"},
        {DateTime::FromCivil(2026, 12, 31, 12, 0, 0), DateTime::FromCivil(2027, 1, 3), "ENDS IN 02d 12h"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Now.Format("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(UIEventsButton::WeekEnd(C.Now), C.End);
        const std::optional<std::string> Text =
            UIEventsButton::CountdownText(UIEventsButton::WeekEnd(C.Now), C.Now);
        if (C.Text) {
            EXPECT_EQ(Text, std::optional<std::string>(C.Text));
        } else {
            EXPECT_FALSE(Text.has_value()) << *Text;
        }
    }
}

TEST(EventsButtonTest, TheLabelCountsDownWhileShownAndGoesWhenTheWeekIsOver) {
    test::TestEngine T("orb-events");
    T.Clock->SetUtc(DateTime::FromCivil(2027, 1, 9, 23, 59, 50)); // Saturday, ten seconds left
    engine::GameObject* Canvas = &engine::CreateCanvas("Main")->gameObject();
    engine::GameObject* Entry = engine::CreateUiObject("Events", Canvas);
    Entry->SetActive(false);
    auto* Button = Entry->AddComponent<UIEventsButton>();
    engine::Text* Label = engine::CreateText("Label", Entry, "", 24);
    Button->Label = engine::MakeRef(Label);
    Entry->SetActive(true);
    EXPECT_EQ(Label->text, "ENDS IN 00m 10s");
    const auto Wait = [&T](double Seconds) {
        T.Clock->Advance(engine::TimeSpan::FromSeconds(Seconds));
        T.Eng->Run(5, 0.25f);
    };
    Wait(3);
    EXPECT_EQ(Label->text, "ENDS IN 00m 07s");
    // Hidden, it stops; shown again, it reads the clock afresh.
    Entry->SetActive(false);
    T.Clock->Advance(engine::TimeSpan::FromSeconds(4));
    Entry->SetActive(true);
    EXPECT_EQ(Label->text, "ENDS IN 00m 03s");
    Wait(5);
    EXPECT_FALSE(Label->gameObject().ActiveSelf()) << Label->text;
}

} // namespace
} // namespace Orb
