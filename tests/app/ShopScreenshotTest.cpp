// The offer's panel and the shop drawn by the SDL front end (offscreen) in English and Russian, with
// the test store's prices: every widget on screen, no interactive widgets on top of each other, no
// clipped or raw-key text. ORB_SHOP_SHOTS=<folder> keeps the PNGs for a look.

#include "app/DesktopStoreService.h"
#include "app/SdlFrontEnd.h"
#include "core/game/LobbyGameMode.h"
#include "core/game/OrbGameInstance.h"
#include "engine/platform/Platform.h"
#include "items/FUser.h"
#include "items/User.h"
#include "meta/SaleController.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/support/FlowSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "ui/SalesPanel.h"
#include "ui/UILobby.h"
#include "ui/UIShop.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Starts the game with a test price catalogue, then puts each active sale and the shop on screen
// in two languages and checks the drawn frame. The test opens and closes the dialogs through the
// world fixture. Check builds a front end of its own for each picture, runs frames on the
// fixture's engine and returns the problems found, so an empty list is a pass. The store is put in
// place before the game starts, and the lobby must be reached before its sales are used. Each
// dialog is closed and given time to go before the next one opens.
class ShopScreenshotTest : public Orb::test::WorldFixture {
protected:
    fs::path Dir() {
        const char* Keep = std::getenv("ORB_SHOP_SHOTS");
        const fs::path D = Keep ? fs::path(Keep) : Tmp.path();
        fs::create_directories(D);
        return D;
    }
    std::vector<std::string> Check(const std::string& Name) {
        app::SdlFrontEndConfig Config;
        Config.offscreen = true;
        Config.width = 540;
        Config.height = 960;
        app::SdlFrontEnd Front(Config);
        if (!Front.Ok()) {
            // The error becomes the only entry of the list, so the callers' emptiness check fails
            // and prints it.
            return {Front.Error()};
        }
        Front.resolveSprite = [Content = eng().contentDir()](const std::string& Address) {
            return app::test::ContentSprite(Content, Address);
        };
        // Forty frames of 1/60 s give the dialog about 0.67 s to settle. Only the last one, I ==
        // 39, is given a file name, and CheckScreen then looks at the state that frame left.
        for (int I = 0; I < 40; ++I) {
            engine::InputFrame Input;
            Front.Poll(eng(), Input);
            eng().input().Submit(Input);
            eng().Tick(1.f / 60.f);
            Front.Present(eng(), I == 39 ? Dir() / (Name + ".png") : fs::path());
        }
        return app::test::CheckScreen(eng(), Front);
    }
    Orb::test::TempDir Tmp{"orb-shop-shots"};
};

TEST_F(ShopScreenshotTest, TheOfferPanelAndTheShopFitInBothLanguages) {
    app::DesktopStoreSettings Store;
    Store.catalogFile = eng().contentDir() / "store" / "TestStore.json";
    engine::Platform::Get().store = std::make_shared<app::DesktopStoreService>(eng(), Store);
    world().StartGame();
    ASSERT_TRUE(Orb::test::ReachLobby(world()));
    Orb::LobbyGameMode& Lobby = *Orb::LobbyGameMode::I();
    // A player of some battles: the ads-free sale and the offers of that range.
    Orb::OrbGameInstance::GetUser()->UpdateStat(Orb::StatUID::TotalBattles, 12, true);
    Lobby.Sales->RunSchedule();
    ASSERT_GE(Lobby.Sales->ActiveSales.size(), 2u);
    world().StepSeconds(1.5); // the pop-up may come up by itself
    for (const auto Lang : {Lumo::Lang::en, Lumo::Lang::ru}) {
        Lumo::Locale::I()->ChangeLanguage(Lang);
        const std::string Code = Lang == Lumo::Lang::en ? "en" : "ru";
        // Iterates over a copy, so the loop stays valid if opening or closing a panel changes
        // ActiveSales.
        for (const Lumo::FSaleData& Sale : std::vector<Lumo::FSaleData>(Lobby.Sales->ActiveSales)) {
            SCOPED_TRACE(Code + " " + Sale.UID);
            Lobby.UILobby->OpenSalesPanel(Sale, 0, 0);
            world().StepSeconds(0.6);
            EXPECT_THAT(Check("sale_" + Code + "_" + Sale.UID), testing::IsEmpty());
            // The panel is found by its component, so any other sales panel, such as one that came
            // up by itself, is closed too.
            for (engine::GameObject* Panel : Lobby.UILobby->UIPanels->transform().Children()) {
                if (auto* P = Panel->GetComponent<Orb::SalesPanel>()) {
                    P->Close();
                }
            }
            world().StepSeconds(0.6);
        }
        SCOPED_TRACE(Code + " shop");
        Lobby.UILobby->OnUpperRessClick();
        world().StepSeconds(0.8);
        ASSERT_TRUE(Lobby.UILobby->Shop);
        EXPECT_THAT(Check("shop_" + Code), testing::IsEmpty());
        Lobby.UILobby->Shop->Close();
        world().StepSeconds(0.8);
        EXPECT_FALSE(Lobby.UILobby->Shop);
    }
}

} // namespace
