// The lobby's offer button hides while no offer runs; once an offer starts it shows again and its time
// left keeps counting down.

#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "meta/SaleController.h"
#include "tests/meta/LootBoxWorld.h"
#include "ui/UISalesButton.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

// Sets up a single offer that needs five battles, attaches the button while that offer cannot run
// yet, then meets the condition and checks that the button returns with a countdown that moves.
TEST(SalesButtonTest, AButtonShownAfterHidingCountsDownAgain) {
    engine::LogCapture Log;
    test::LootBoxWorld W;
    W.Begin();
    auto Sales = std::make_shared<SalesSO>();
    Lumo::FSaleData Coins;
    Coins.UID = "COINS";
    Coins.Priority = 1;
    Coins.MinCombats = 5;
    Coins.MaxCombats = -1;
    Coins.Duration = 21600;
    Coins.SalesContent = {Lumo::Item("Resource", "SOFT", 3000)};
    Coins.Cost = Lumo::Item("Resource", "HARD", 50);
    Sales->AllSales = {Coins};
    Sales->OnEnable();
    W.Registry->AllSales = Sales;
    auto* Controller = W.Eng->CreateObject("Sales")->AddComponent<SaleController>();
    Controller->BeginPlay();
    Controller->RunSchedule();

    engine::GameObject* Canvas = &engine::CreateCanvas("Main")->gameObject();
    engine::GameObject* Entry = engine::CreateUiObject("Entry", Canvas);
    UISalesButton* Button = UISalesButton::Attach(*Entry);
    Button->Init(*Controller);
    ASSERT_FALSE(Entry->ActiveSelf()) << "no offer yet";

    // Five battles meet MinCombats, and running the schedule again lets the controller notice it
    // and start the offer.
    W.Usr->UpdateStat(StatUID::TotalBattles, 5, true);
    Controller->RunSchedule();
    ASSERT_TRUE(Entry->ActiveSelf());
    const std::string Before = Button->TimerText->text;
    W.Wait(120);
    EXPECT_NE(Button->TimerText->text, Before) << "the time left froze at " << Before;
    // The capture was opened before the world was built, so a warning from the hidden phase would
    // be found here as well as one from showing the button.
    EXPECT_FALSE(Log.Contains(engine::LogLevel::Warning, "Routine not started"));
}

} // namespace
} // namespace Orb
