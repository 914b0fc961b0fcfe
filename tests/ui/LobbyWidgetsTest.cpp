// The lobby's own widgets in a running game: the banner queue, rewards flying into the resource bar,
// and the mode choice with its locked modes and new-mode gems.

#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/FUser.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/ResVFX.h"
#include "ui/ShowHideElement.h"
#include "ui/UIChooseModeButton.h"
#include "ui/UIGameModePanel.h"
#include "ui/UIGameModeView.h"
#include "ui/UILobby.h"
#include "ui/UILobbyRess.h"
#include "ui/UINameEditPanel.h"
#include "ui/UIUserPanel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Orb {
namespace {

// Drives the lobby's widgets through the running game and compares what they show with what the
// player really owns. Rewards are the main thread: the inventory has the full amount at once,
// while the resource bar lags behind and catches up as icons land, so tests read both. The name
// tests go through the panel and the editor to one length rule, and the mode tests raise the
// battle count to lock or open modes. Lobby and Player look their objects up on each call, which
// matters because some tests restart the world and every earlier reference is then stale.
class LobbyWidgetsTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world().StartGame();
        ASSERT_TRUE(test::ReachLobby(world()));
    }
    static UILobby& Lobby() { return *LobbyGameMode::I()->UILobby; }
    static User& Player() { return *OrbGameInstance::I()->Usr; }
    // A resource the player has never had is not in the inventory and counts as 0.
    static int Amount(const char* UID) {
        const Lumo::Item* I = Player().Inv->GetUserItem("Resource", UID);
        return I ? I->Amount : 0;
    }
    // Mode is the index into the panel's views; the tests below use 1 for the arcade and 2 for the
    // boss duel.
    static UIGameModeView& View(int Mode) { return *Lobby().GameModePanel->Views[static_cast<size_t>(Mode)]; }
    static void SetBattles(float Battles) { Player().UpdateStat(StatUID::TotalBattles, Battles, true); }
    // Every value the label shows while the flight lands, in order.
    std::vector<int> FlyAndWatch(const Lumo::Item& Reward) {
        // The grant comes before the flight because the last icon to land shows the inventory's
        // amount. The label still has the old amount at this point, and that becomes the first
        // entry of Seen.
        Player().Inv->Add(Reward, false);
        Lobby().SetResVFXForItem({540, 700}, Reward);
        engine::Text& Label = *Lobby().LobbyRess->LabelFor(Reward.UID);
        std::vector<int> Seen{std::stoi(Label.text)};
        for (int I = 0; I < 180; ++I) {
            world().Step();
            // Only changes are kept, so two icons landing in one frame would merge into a single
            // entry; the exact lists expected below therefore also prove that the landings are
            // spread out.
            if (const int Now = std::stoi(Label.text); Now != Seen.back()) {
                Seen.push_back(Now);
            }
        }
        return Seen;
    }
};

TEST_F(LobbyWidgetsTest, AFourthBannerReusesTheOldestWithTheNewestText) {
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::NO_ADS);
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::NO_RES);
    Lobby().ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, 90);
    world().Step(2); // the banners are made by the asset loader
    ASSERT_EQ(Lobby().InfoPanels.size(), 3u);
    // Kept as plain pointers to tell the banners apart: reuse has to move the same object to the
    // back of the list, not make a new one.
    const Lumo::InfoPanel* Oldest = Lobby().InfoPanels.front().Get();
    const Lumo::InfoPanel* Second = Lobby().InfoPanels[1].Get();

    Lobby().ShowInfoPanel(Lumo::InfoPanelType::COMING_SOON, -1, "SID_PLAY_MORE");
    ASSERT_EQ(Lobby().InfoPanels.size(), 3u);
    EXPECT_EQ(Lobby().InfoPanels.back().Get(), Oldest);
    EXPECT_EQ(Oldest->Description->text, "PLAY MORE");
    EXPECT_EQ(Lobby().InfoPanels.front().Get(), Second);
    // Second has become the front of the list, so it is the next to be reused.
    Lobby().ShowEffectPanel("DASH");
    EXPECT_EQ(Lobby().InfoPanels.back().Get(), Second);
    EXPECT_EQ(Second->Description->text, "DASH");
    // The reused banners are drawn over the others, and every banner goes away after its 1.2 s.
    EXPECT_EQ(Lobby().BannerLayer->transform().Children().back(), &Second->gameObject());
    world().StepSeconds(Lumo::InfoPanel::kShowSeconds + 1);
    // The banners are hidden rather than removed, so they are still in the list here and can be
    // used again.
    for (const auto& Banner : Lobby().InfoPanels) {
        EXPECT_FALSE(Banner->SHE->gameObject().ActiveSelf());
    }
}

// Icons is the amount capped at 12, and Delta is the amount divided by Icons with the remainder
// dropped: 30 gives 12 icons of 2, 13 gives 12 of 1, and 100 gives 12 of 8. Zero and negative
// amounts give no icons and a delta of 0, so nothing is divided by zero.
TEST_F(LobbyWidgetsTest, ARewardIsSplitIntoAtMostTwelveIcons) {
    struct Case {
        int Amount, Icons, Delta;
    };
    for (const Case& C : {Case{30, 12, 2}, Case{5, 5, 1}, Case{12, 12, 1}, Case{13, 12, 1}, Case{100, 12, 8},
                          Case{1, 1, 1}, Case{0, 0, 0}, Case{-3, 0, 0}}) {
        const ResVFX::Plan P = ResVFX::PlanFor(C.Amount);
        EXPECT_EQ(P.Icons, C.Icons) << C.Amount;
        EXPECT_EQ(P.Delta, C.Delta) << C.Amount;
    }
}

TEST_F(LobbyWidgetsTest, ThirtyCoinsCountUpByTwoAndEndOnTheRealAmount) {
    const int Before = Amount("SOFT");
    const std::vector<int> Seen = FlyAndWatch(Lumo::Item("Resource", "SOFT", 30));
    std::vector<int> Expected;
    for (int I = 0; I <= 11; ++I) {
        Expected.push_back(Before + 2 * I); // eleven landings of 2 ...
    }
    // Twelve icons of 2 make only 24, so the last landing jumps by 8, from 22 to 30, and takes up
    // the remainder.
    Expected.push_back(Before + 30); // ... and the twelfth shows the inventory's amount
    EXPECT_EQ(Seen, Expected);
    EXPECT_EQ(Lobby().FlyLayer->transform().Children().size(), 0u); // every icon is gone
}

TEST_F(LobbyWidgetsTest, FiveGemsFlyAsFiveIconsOfOne) {
    const int Before = Amount("HARD");
    // Below the cap each icon is worth 1, so nothing is left over and the last landing is a step
    // like the others.
    EXPECT_EQ(FlyAndWatch(Lumo::Item("Resource", "HARD", 5)),
              (std::vector<int>{Before, Before + 1, Before + 2, Before + 3, Before + 4, Before + 5}));
}

TEST_F(LobbyWidgetsTest, ANegativeAmountIsNotCorrectAndFliesNothing) {
    engine::LogCapture Log;
    // Called directly, since FlyAndWatch would first add the -4 to the inventory.
    Lobby().SetResVFXForItem({540, 700}, Lumo::Item("Resource", "SOFT", -4));
    world().Step(2);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Not correct"));
    EXPECT_EQ(Lobby().FlyLayer->transform().Children().size(), 0u);
}

TEST_F(LobbyWidgetsTest, BackFromABattleTheWonAmountsFlyInStarsFirst) {
    const std::vector<Lumo::Item> Won{
        Lumo::Item("Resource", "SOFT", 30), Lumo::Item("LootBox", "CommonBox", 1),
        Lumo::Item("Resource", "HARD", 5), Lumo::Item("Resource", "RATING", 12)};
    // Checked on its own first: the order comes from the resource, not from the list, where the
    // coins stand first and the stars last.
    EXPECT_EQ(UILobby::FlyingOrder(Won),
              (std::vector<Lumo::Item>{Won[3], Won[0], Won[2]})); // stars, coins, gems; the box has its slot
    // As the battle's end does it: granted at once, remembered for the lobby.
    for (const Lumo::Item& I : Won) {
        if (I.Type == "Resource") {
            Player().Inv->Add(I, true);
        }
    }
    OrbGameInstance::I()->LastReward = Won;
    // Read after the grant, so both already include the won 30 and 5.
    const int Soft = Amount("SOFT"), Hard = Amount("HARD");
    Lobby().ShowCombatReward();
    EXPECT_TRUE(OrbGameInstance::I()->LastReward.empty()); // shown once
    world().Step();
    // The bar is set back by the won amounts, so that the landing icons can count up to what the
    // inventory already holds.
    EXPECT_EQ(Lobby().LobbyRess->Soft, Soft - 30);
    EXPECT_EQ(Lobby().LobbyRess->Hard, Hard - 5);
    std::vector<std::string> Flown;
    // The limit of 300 steps ends the loop if the show never finishes; the checks below then
    // report it.
    for (int I = 0; I < 300 && Lobby().IsShowingCombatReward(); ++I) {
        for (engine::GameObject* Child : Lobby().FlyLayer->transform().Children()) {
            const auto* Vfx = Child->GetComponent<ResVFX>();
            // Notes each resource when its first icon appears. Many icons share one UID and
            // flights may overlap, so the search through Flown keeps a resource from being listed
            // twice.
            if (Vfx && (Flown.empty() || Flown.back() != Vfx->Item.UID) &&
                std::find(Flown.begin(), Flown.end(), Vfx->Item.UID) == Flown.end()) {
                Flown.push_back(Vfx->Item.UID);
            }
        }
        world().Step();
    }
    EXPECT_EQ(Flown, (std::vector<std::string>{"RATING", "SOFT", "HARD"}));
    // Leaves time for icons still in the air; the bar is exact only after the last has landed.
    world().StepSeconds(1);
    EXPECT_EQ(Lobby().LobbyRess->Soft, Soft);
    EXPECT_EQ(Lobby().LobbyRess->Hard, Hard);
}

// Control characters are removed before the count, so a name that is long enough as typed can
// still be refused: the one with a newline, a tab and \x01 shrinks to Abc, which is 3 characters.
// Counting bytes instead would refuse the five emoji, which take 20.
TEST_F(LobbyWidgetsTest, ANameTakesFiveToFifteenCharactersNotBytes) {
    struct Case {
        const char* Why;
        std::string Name;
        bool bTaken;
    };
    const Case Cases[] = {
        {"4 characters", "Abcd", false},
        {"5 characters", "Abcde", true},
        {"15 characters", "Abcdefghijklmno", true},
        {"16 characters", "Abcdefghijklmnop", false},
        {"empty", "", false},
        {"500 characters", std::string(500, 'x'), false},
        {"Cyrillic, 6 characters in 12 bytes", "Дракон", true},
        {"emoji, 5 characters in 20 bytes",
         "\xF0\x9F\x90\xBA\xF0\x9F\x90\xBA\xF0\x9F\x90\xBA\xF0\x9F\x90\xBA\xF0\x9F\x90\xBA", true},
        {"right-to-left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xD7\x99", true},
        {"control characters are dropped first", "Ab\n\tc\x01", false},
        {"control characters around a good name", "\nRover\t", true},
    };
    UIUserPanel& Panel = *Lobby().UIUserPanel;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Why);
        const std::string Before = Player().Data.Name;
        engine::LogCapture Log;
        EXPECT_EQ(Panel.OnEndEditName(C.Name), C.bTaken);
        // A refusal is logged and an accepted name is not, so the log must always be the opposite
        // of the result.
        EXPECT_EQ(Log.Contains(engine::LogLevel::Error, "Wrong name"), !C.bTaken);
        if (!C.bTaken) {
            EXPECT_EQ(Player().Data.Name, Before);
        }
        // The field follows the stored name either way, so a refused text does not stay on screen.
        EXPECT_EQ(Panel.NameField->text, Player().Data.Name);
    }
    // This rests on the order of the table: its last entry is accepted and stored without its
    // newline and tab.
    EXPECT_EQ(Player().Data.Name, "Rover");
    OrbGameInstance::Save();
    world().Restart();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    // The panel is looked up again, because the one used above belonged to the world before the
    // restart.
    EXPECT_EQ(Lobby().UIUserPanel->NameField->text, "Rover");
}

TEST_F(LobbyWidgetsTest, TheNameEditorTypesLettersAndEndsThroughTheRule) {
    ASSERT_TRUE(world().ClickButton(&Lobby().UIUserPanel->NameButton->gameObject()));
    UINameEditPanel& Edit = *Lobby().NameEditPanel;
    ASSERT_TRUE(Edit.gameObject().ActiveSelf());
    // The editor opens with the current name, and its six letters are why six erases follow.
    EXPECT_EQ(Edit.Typed(), "Player");
    for (int I = 0; I < 6; ++I) {
        Edit.Erase();
    }
    Edit.Type("Я");
    Edit.Erase(); // one character, both bytes
    EXPECT_EQ(Edit.Typed(), "");
    // Typing past the limit is ignored, so 20 letters leave 15, and the 12 erases below bring that
    // to 3.
    for (int I = 0; I < 20; ++I) {
        Edit.Type("Ж");
    }
    EXPECT_EQ(Utf8Length(Edit.Typed()), UINameEditPanel::MaxCharacters);
    for (int I = 0; I < 12; ++I) {
        Edit.Erase();
    }
    ASSERT_TRUE(world().ClickButton(&Edit.OkButton->gameObject())); // 3 characters: refused, stays open
    EXPECT_TRUE(Edit.gameObject().ActiveSelf());
    EXPECT_EQ(Player().Data.Name, "Player");
    // Three letters and two more make 5, the shortest name the rule takes.
    Edit.Type("AB");
    ASSERT_TRUE(world().ClickButton(&Edit.OkButton->gameObject()));
    EXPECT_FALSE(Edit.gameObject().ActiveSelf());
    EXPECT_EQ(Player().Data.Name, "ЖЖЖAB");
    EXPECT_EQ(Lobby().UIUserPanel->NameField->text, "ЖЖЖAB");
}

TEST_F(LobbyWidgetsTest, ALockedModeCountsItsBattles) {
    SetBattles(2.5f); // the boss duel asks for 5
    Lobby().ShowGameModePanel();
    world().StepSeconds(1);
    EXPECT_TRUE(View(2).IsLocked());
    EXPECT_EQ(View(2).ReqText->text, "2/5 battles");
    // The bar uses the exact count, 2.5 / 5 = 0.5, while the text shows a whole number.
    EXPECT_FLOAT_EQ(View(2).FillImage->fillAmount, 0.5f);
    // Halves go to the even number: 3.5 is shown as 4, while the 2.5 above is shown as 2. Only the
    // first three characters are compared, so the wording after them is free.
    EXPECT_EQ(UIGameModeView::LockedText(3.5f, 5).substr(0, 3), "4/5");
    // A tap on it only says to play more.
    ASSERT_TRUE(world().ClickButton(&View(2).Button->gameObject()));
    world().Step(); // the banner is made by the asset loader
    ASSERT_FALSE(Lobby().InfoPanels.empty());
    EXPECT_EQ(Lobby().InfoPanels.back()->Description->text, "PLAY MORE");
    // The tap must not select the locked mode.
    EXPECT_EQ(OrbGameInstance::GetSelectedGameMode(), ECombatMode::QUICK_MATCH);
}

TEST_F(LobbyWidgetsTest, ANewlyOpenedModeGivesItsGemsOnceThenItCanBeChosen) {
    SetBattles(3); // the arcade opens at 3
    // The battle count outlives the restart, so the lobby is entered with the arcade already open
    // and its gems unclaimed.
    world().Restart();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    EXPECT_TRUE(Lobby().ChooseModeButton->NewGMOpened->ActiveSelf());
    // Read after the restart and before the first tap, as the base for every later gem check.
    const int Hard = Amount("HARD");
    Lobby().ShowGameModePanel();
    world().StepSeconds(1);
    ASSERT_FALSE(View(1).IsLocked());
    ASSERT_TRUE(View(1).NewGMOpened->ActiveSelf());

    ASSERT_TRUE(world().ClickButton(&View(1).Button->gameObject()));
    EXPECT_EQ(Amount("HARD"), Hard + 5);
    EXPECT_EQ(Lobby().LobbyRess->Hard, Hard); // the gems fly in first
    // This saved mark, named after the mode's index, records that the gems were paid.
    EXPECT_EQ(eng().prefs().GetInt("Mode_1"), 1);
    EXPECT_FALSE(View(1).NewGMOpened->ActiveSelf());
    EXPECT_FALSE(Lobby().ChooseModeButton->NewGMOpened->ActiveSelf());           // no other mode is new
    EXPECT_EQ(OrbGameInstance::GetSelectedGameMode(), ECombatMode::QUICK_MATCH); // the tap only paid
    // Time for the five gems to land, after which the label agrees with the inventory.
    world().StepSeconds(2);
    EXPECT_EQ(Lobby().LobbyRess->HardAmountLabel->text, std::to_string(Hard + 5));

    // The next tap chooses it; the choice and the gems are saved, and the gems never come twice.
    ASSERT_TRUE(world().ClickButton(&View(1).Button->gameObject()));
    EXPECT_EQ(OrbGameInstance::GetSelectedGameMode(), ECombatMode::ARCADE);
    // The choice is saved as the mode's index, which is how the arcade is still selected after the
    // restart below.
    EXPECT_EQ(eng().prefs().GetInt("ModeChosen"), 1);
    EXPECT_EQ(Lobby().ChooseModeButton->Text->text, "ARCADE");
    world().StepSeconds(1);
    EXPECT_FALSE(Lobby().GameModePanel->gameObject().ActiveSelf());
    world().Restart();
    world().StartGame();
    ASSERT_TRUE(test::ReachLobby(world()));
    // Still one payment of 5: neither the second tap nor the restart has added more.
    EXPECT_EQ(Amount("HARD"), Hard + 5);
    EXPECT_EQ(OrbGameInstance::GetSelectedGameMode(), ECombatMode::ARCADE);
    EXPECT_FALSE(Lobby().ChooseModeButton->NewGMOpened->ActiveSelf());
}

} // namespace
} // namespace Orb
