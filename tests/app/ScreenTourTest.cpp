// Every screen a player meets in a round, in English and Russian, portrait, very tall, wide, and the
// smallest and largest windows: the autopilot plays terms -> lobby -> search -> battle (HUD, skill
// choice, revive, end screen, boxes) -> lobby, and each screen, once it has settled, passes the screen
// check (on screen, no overlapping buttons, no clipped or raw-key text, readable contrast, opaque
// dialogs); the same for a rich player with a long name. ORB_TOUR_SHOTS=<folder> keeps the PNGs.

#include "app/DesktopAdsService.h"
#include "app/SdlFrontEnd.h"
#include "combat/modes/MatchSearchController.h"
#include "combat/modes/UIMatchSearch.h"
#include "core/Configs.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "core/tools/Autopilot.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "items/Inventory.h"
#include "items/User.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/WorldFixture.h"
#include "ui/BigPanel.h"
#include "ui/Panel.h"
#include "ui/UILoaderBetween.h"
#include "ui/UIEvoFormRewardView.h"
#include "ui/UILobby.h"
#include "ui/UISkillSelect.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* Name;
    int Width, Height;
};

constexpr Shape kShapes[] = {
    {"portrait", 540, 960}, {"tall", 540, 1200}, {"wide", 960, 600}, {"smallest", 320, 480}};
// The largest window draws sixteen times the pixels of the portrait one: in Russian only, whose texts
// are the longer.
constexpr Shape kLargest[] = {{"largest", 2160, 3840}};
constexpr Shape kRichShapes[] = {{"portrait", 540, 960}, {"smallest", 320, 480}, {"wide", 960, 600}};

// Who plays: a new player, or one with a billion of each currency and a 60-character name (a save
// from before names had a limit), so every counter and name is at its longest.
enum class Player { New, Rich };

// What the player is looking at: the scene, the panels shown on it and the overlays above them.
std::string ScreenOf(engine::Engine& Eng) {
    std::set<std::string> Shown;
    for (Lumo::Panel* P : Eng.ObjectsOfType<Lumo::Panel>()) {
        if (P->IsPanelShown && P->gameObject().ActiveInHierarchy()) {
            Shown.insert(P->gameObject().Name());
        }
    }
    for (Orb::UISkillSelect* S : Eng.ObjectsOfType<Orb::UISkillSelect>()) {
        if (S->IsOpen()) {
            Shown.insert("SkillChoice");
        }
    }
    if (auto* Search = Eng.FindObjectOfType<Orb::UIMatchSearch>();
        Search && Search->gameObject().ActiveInHierarchy()) {
        Shown.insert("Search");
    }
    if (engine::GameObject* Ad = Eng.Find("TestAd"); Ad && Ad->ActiveInHierarchy()) {
        Shown.insert("TestAd");
    }
    // The cover between scenes, while it is up or fading.
    for (Lumo::UILoaderBetween* Cover : Eng.ObjectsOfType<Lumo::UILoaderBetween>()) {
        if (Cover->CanvasGroup && Cover->CanvasGroup->alpha > 0.01f &&
            Cover->gameObject().ActiveInHierarchy()) {
            Shown.insert("Cover" + std::to_string(static_cast<int>(Cover->CanvasGroup->alpha * 4)));
        }
    }
    std::string Screen = Eng.scenes().ActiveSceneName();
    for (const std::string& Name : Shown) {
        Screen += " + " + Name;
    }
    return Screen;
}

class ScreenTourTest : public Orb::test::WorldFixture,
                       public testing::WithParamInterface<std::tuple<const char*, Shape, Player>> {
protected:
    // The language, and the rich player's saves made by a first run; the game is not started yet.
    void Prepare(const char* Lang, Player Who) {
        eng().platform().preferredLocales = {Lang};
        if (Who == Player::New) {
            return;
        }
        world().StartGame();
        ASSERT_TRUE(Orb::test::ReachLobby(world()));
        Orb::User& U = *Orb::OrbGameInstance::I()->Usr;
        U.Data.Name = std::string(60, 'W');
        for (const char* Currency : {"SOFT", "HARD"}) {
            U.Inv->Add(Lumo::Item("Resource", Currency, 1'000'000'000), true);
        }
        world().Restart(true);
        eng().platform().preferredLocales = {Lang};
    }
};

TEST_P(ScreenTourTest, EveryScreenOfARoundPassesTheScreenCheck) {
    const auto& [Lang, S, Who] = GetParam();
    const char* Keep = std::getenv("ORB_TOUR_SHOTS");
    ASSERT_NO_FATAL_FAILURE(Prepare(Lang, Who));
    eng().platform().ads = std::make_shared<app::DesktopAdsService>(eng(), app::DesktopAdsSettings{});

    app::SdlFrontEndConfig Config;
    Config.offscreen = true;
    Config.width = S.Width;
    Config.height = S.Height;
    app::SdlFrontEnd Front(Config);
    ASSERT_TRUE(Front.Ok()) << Front.Error();
    Front.resolveSprite = [Content = eng().contentDir()](const std::string& Address) {
        return app::test::ContentSprite(Content, Address);
    };

    world().StartGame();
    Orb::Autopilot::Options Options;
    Options.roundTrips = 1;
    Orb::Autopilot Pilot(Options);
    std::string Current;
    int StableFrames = 0;
    std::set<std::string> Checked;
    std::map<std::string, std::vector<std::string>> Problems;
    constexpr int kSettleFrames = 50; // show animations are over
    for (int Frame = 0; Frame < 60 * 300 && !Pilot.Done() && !Pilot.Failed(); ++Frame) {
        engine::InputFrame Input;
        Front.Poll(eng(), Input);
        Pilot.Tick(eng());
        world().Step();
        const std::string Screen = ScreenOf(eng());
        StableFrames = Screen == Current ? StableFrames + 1 : 0;
        Current = Screen;
        if (StableFrames != kSettleFrames || !Checked.insert(Screen).second) {
            continue;
        }
        fs::path Shot;
        if (Keep) {
            fs::create_directories(Keep);
            std::string File = std::string(Lang) + "_" + S.Name + (Who == Player::Rich ? "_rich_" : "_") +
                               std::to_string(Checked.size()) + ".png";
            Shot = fs::path(Keep) / File;
        }
        ASSERT_TRUE(Front.Present(eng(), Shot));
        std::vector<std::string> Found = app::test::CheckScreen(eng(), Front);
        if (!Found.empty()) {
            Problems[Screen] = std::move(Found);
        }
    }
    ASSERT_TRUE(Pilot.Done()) << Pilot.Status();
    std::string Seen;
    for (const std::string& Screen : Checked) {
        Seen += "\n  " + Screen;
    }
    RecordProperty("screens", Seen);
    std::cout << "Screens checked:" << Seen << "\n";
    EXPECT_GE(Checked.size(), 5u) << "the round showed too few screens to be a tour";
    for (const auto& [Screen, Found] : Problems) {
        ADD_FAILURE() << Screen << ":\n  " << testing::PrintToString(Found);
    }
}

// The lobby's own screens, each opened as its button would and checked once it has settled: the mode
// choice, the form inventory, the rating road, the tasks, the shop, the arcade chapters, the settings,
// the battle record, the match search, a won form's upgrade, a box's panel and the rate-the-game prompt.
TEST_P(ScreenTourTest, EveryLobbyScreenPassesTheScreenCheck) {
    const auto& [Lang, S, Who] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare(Lang, Who));
    app::SdlFrontEndConfig Config;
    Config.offscreen = true;
    Config.width = S.Width;
    Config.height = S.Height;
    app::SdlFrontEnd Front(Config);
    ASSERT_TRUE(Front.Ok()) << Front.Error();
    Front.resolveSprite = [Content = eng().contentDir()](const std::string& Address) {
        return app::test::ContentSprite(Content, Address);
    };
    const auto Frames = [&](int N) {
        for (int I = 0; I < N; ++I) {
            engine::InputFrame Input;
            Front.Poll(eng(), Input);
            eng().input().Submit(Input);
            world().Step();
        }
    };
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Frames(60);
    Orb::UILobby& Lobby = *Orb::LobbyGameMode::I()->UILobby;
    const char* Keep = std::getenv("ORB_TOUR_SHOTS");
    const std::pair<const char*, std::function<void()>> Screens[] = {
        {"ModeChoice", [&] { Lobby.ShowGameModePanel(); }},
        {"FormInventory", [&] { Lobby.OpenHeroInventory(); }},
        {"Stats", [&] { Lobby.ShowStatsPanel(); }},
        {"Search", [&] { Orb::LobbyGameMode::I()->PlayButtonClicked(); }},
        {"RatingRoad", [&] { Lobby.ShowRoadmap(); }},
        {"Tasks", [&] { Lobby.ShowTasksPanel(); }},
        {"Shop", [&] { Lobby.OnUpperRessClick(); }},
        {"Arcade", [&] { Lobby.ShowArcadePanel(); }},
        {"Settings", [&] { Lobby.OnSettingsClick(); }},
        {"BoxPanel", [&] { Lobby.ShowLootboxPanel(0); }},
        {"NewReward",
         [&] {
             // The views grow in one after another: let them all arrive.
             Lobby.ShowNewRewardPanel(
                 {{"Resource", "HARD", 120}, {"Resource", "SOFT", 2500}, {"EvoForm", "WOLF_1", 3}});
             Frames(100);
         }},
        {"OpenedBox",
         [&] {
             const std::optional<Lumo::FLootBox> Box = Orb::Configs::GetBoxToOpen("RareBox");
             ASSERT_TRUE(Box.has_value());
             Lobby.ShowOpenedBoxReward(*Box, {{"Resource", "SOFT", 150},
                                              {"Resource", "HARD", 5},
                                              {"EvoForm", "WOLF_1", 2},
                                              {"EvoForm", "BEAR_1", 1}});
             Frames(240); // the chest bursts open, then the items pop up in turn
         }},
        {"UpgradePopup",
         [&] {
             // A won form's card, tapped.
             Lobby.ShowNewRewardPanel({{"EvoForm", "WOLF_1", 3}});
             Frames(100);
             // The reward's card, not a daily deal's of the shop built earlier.
             for (Orb::UIEvoFormRewardView* Card : eng().ObjectsOfType<Orb::UIEvoFormRewardView>()) {
                 if (Card->gameObject().ActiveInHierarchy() && Card->GetItem().Amount == 3) {
                     Lobby.ShowUpgradePopup(*Card);
                     break;
                 }
             }
         }},
        {"ShopBoxPanel",
         [&] {
             const std::optional<Lumo::FLootBox> Box = Orb::Configs::GetBoxToOpen("RareBox");
             ASSERT_TRUE(Box.has_value());
             Lobby.ShowBuyLootboxPanel(*Box, {"Resource", "HARD", 20}, [](int) {});
         }},
    };
    std::map<std::string, std::vector<std::string>> Problems;
    for (const auto& [Name, Open] : Screens) {
        Open();
        Frames(70);
        fs::path Shot;
        if (Keep) {
            fs::create_directories(Keep);
            Shot = fs::path(Keep) / (std::string("lobby_") + Lang + "_" + S.Name +
                                     (Who == Player::Rich ? "_rich_" : "_") + Name + ".png");
        }
        ASSERT_TRUE(Front.Present(eng(), Shot));
        if (std::vector<std::string> Found = app::test::CheckScreen(eng(), Front); !Found.empty()) {
            Problems[Name] = std::move(Found);
        }
        // Closed as its close button would, before the next one opens; the inventory has its own way out.
        if (std::string(Name) == "FormInventory") {
            Lobby.CloseHeroInventory();
        }
        if (std::string(Name) == "Search") {
            Orb::LobbyGameMode::I()->MSearch->Cancel();
        }
        for (Lumo::Panel* P : eng().ObjectsOfType<Lumo::Panel>()) {
            if (P->IsPanelShown) {
                P->Close();
            }
        }
        for (Orb::BigPanel* P : eng().ObjectsOfType<Orb::BigPanel>()) {
            if (P->IsOpened) {
                P->Close();
            }
        }
        Frames(60);
    }
    for (const auto& [Screen, Found] : Problems) {
        ADD_FAILURE() << Screen << ":\n  " << testing::PrintToString(Found);
    }
}

std::string TourName(const testing::TestParamInfo<ScreenTourTest::ParamType>& Info) {
    return std::string(std::get<0>(Info.param)) + "_" + std::get<1>(Info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, ScreenTourTest,
                         testing::Combine(testing::Values("en", "ru"), testing::ValuesIn(kShapes),
                                          testing::Values(Player::New)),
                         TourName);
INSTANTIATE_TEST_SUITE_P(LargestWindow, ScreenTourTest,
                         testing::Combine(testing::Values("ru"), testing::ValuesIn(kLargest),
                                          testing::Values(Player::New)),
                         TourName);
INSTANTIATE_TEST_SUITE_P(RichPlayerWithALongName, ScreenTourTest,
                         testing::Combine(testing::Values("en", "ru"), testing::ValuesIn(kRichShapes),
                                          testing::Values(Player::Rich)),
                         TourName);

} // namespace
