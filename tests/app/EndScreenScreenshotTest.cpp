// The end of a battle drawn by the SDL front end: the end screen while the reward flies in (stars and
// coins on their way from the slider's tip to the counters above it), then the totals; the small shop
// over the revive offer. Runs offscreen, so it needs no display (set ORB_KEEP_SCREENSHOT_END to a
// folder to keep the PNGs).

#include "app/DesktopStoreService.h"
#include "app/SdlFrontEnd.h"
#include "app/TestStorePanel.h"
#include "combat/modes/CombatRewardGrant.h"
#include "core/CombatSettingsSO.h"
#include "engine/assets/AssetLoader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFactory.h"
#include "services/Locale.h"
#include "tests/app/OffscreenFrontEnd.h"
#include "tests/app/ScreenChecks.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/TempDir.h"
#include "ui/CombatUI.h"
#include "ui/RevivePanel.h"
#include "ui/UICombatEnd.h"
#include "ui/UICombatEndSlider.h"
#include "ui/UIShopItem.h"
#include "ui/UISmallShopPanel.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using Lumo::Item;

// Each test builds its panels in W's engine, lets time pass with Frames, and then reads the
// widgets' state or the pixels of the last frame.
class EndScreenScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        W.Begin();
        // The small shop's templates are registered before a test can open that panel.
        Orb::UISmallShopPanel::RegisterTemplates(W.Eng->AddSystem<engine::AssetLoader>());
        if (!W.Eng->GetSystem<engine::UISystem>()) {
            W.Eng->AddSystem<engine::UISystem>(); // taps reach the widgets
        }
        Orb::InstallRewardedAds(std::make_shared<Orb::test::FakeRewardedAd>());
        Loc = W.Eng->CreateObject("Locale")->AddComponent<Lumo::Locale>();
        bool Ready = false;
        // Subscribed before Init, so the signal cannot be missed even if loading finishes at once.
        engine::Connection C = Loc->OnInitDone.Add([&](bool) { Ready = true; });
        Loc->Init();
        // At most 120 ticks, two seconds of game time, so a locale that never finishes fails the
        // assertion below instead of hanging the test.
        for (int I = 0; I < 120 && !Ready; ++I) {
            W.Eng->Tick(1.f / 60.f);
        }
        ASSERT_TRUE(Ready);
        Front = app::test::OpenOffscreen(W.Eng->contentDir());
        ASSERT_TRUE(Front->Ok()) << Front->Error();
    }
    // One full frame: the input is submitted before the tick so that this tick sees it, the
    // picture is drawn after the tick, and Pixels receives the result. A failed assertion returns
    // from this helper only, and the test itself goes on.
    void Frame(const fs::path& Shot = {}) {
        engine::InputFrame In;
        ASSERT_TRUE(Front->Poll(*W.Eng, In));
        W.Eng->input().Submit(In);
        W.Eng->Tick(1.f / 60.f);
        ASSERT_TRUE(Front->Present(*W.Eng, Shot));
        ASSERT_TRUE(Front->ReadPixels(Pixels, Width, Height));
    }
    // Time passes in fixed steps, not by the real clock: 0.5 seconds is 30 frames. A leftover
    // fraction of a frame is dropped.
    void Frames(double Seconds) {
        for (int I = 0; I < static_cast<int>(Seconds * 60); ++I) {
            Frame();
        }
    }
    // May be called repeatedly with the same name, since creating a folder that exists is no
    // error. Without the environment variable the pictures go to the temporary folder.
    fs::path ShotPath(const char* Name) {
        const char* Keep = std::getenv("ORB_KEEP_SCREENSHOT_END");
        const fs::path Dir = Keep ? fs::path(Keep) : Tmp.path();
        fs::create_directories(Dir);
        return Dir / Name;
    }

    // Members are destroyed in reverse order, so the front end goes before the world whose engine
    // it draws.
    Orb::test::LootBoxWorld W;
    Lumo::Locale* Loc = nullptr;
    std::unique_ptr<app::SdlFrontEnd> Front;
    // Overwritten by each Frame; a test that compares two pictures has to copy the first.
    std::vector<uint32_t> Pixels;
    int Width = 0, Height = 0;
    Orb::test::TempDir Tmp{"orb-end-shot"};
};

TEST_F(EndScreenScreenshotTest, StarsAndCoinsFlyFromTheSliderIntoTheCounters) {
    Orb::CombatResult R;
    R.Result = Orb::CombatResult::EResult::WIN;
    R.Mode = Orb::ECombatMode::QUICK_MATCH;
    R.PlayerStats.Place = 1;
    R.PlayerStats.Kills = 4;
    R.PlayerStats.Perfomance = 0.9f;
    R.PlayerStats.Achievements = std::vector<std::string>{"FirstBlood", "Doublekill"};
    // The totals are 55 + 12 = 67 coins and 14 + 4 = 18 rating, the numbers the counters must end
    // on once everything has landed.
    R.Reward = {Item("Resource", "SOFT", 55 + 12, 12), Item("Resource", "RATING", 14 + 4, 4)};
    ASSERT_TRUE(Orb::GrantCombatResult(R));
    engine::Canvas* Canvas = engine::CreateCanvas("EndPanels", 500);
    Orb::UICombatEnd* End = Orb::UICombatEnd::Build(&Canvas->gameObject());
    End->Init(R, R.Mode);
    Orb::UICombatEndSlider& S = *End->Slider;

    // Long enough for the first stars to land and too short for the last: some flyers are still in
    // the air, and the rating is above 0 but below 14.
    Frames(1.7);
    ASSERT_GT(S.FlyingCount(), 1);
    // Every flyer in the air is on screen, between the slider and the counters' row.
    const auto Bar = engine::ScreenRectOf(&S.gameObject());
    const auto Counters = engine::ScreenRectOf(S.RatingDest.Get());
    ASSERT_TRUE(Bar && Counters);
    int Seen = 0;
    for (engine::GameObject* Flyer : S.FlyParent->transform().Children()) {
        const auto At = engine::ScreenRectOf(Flyer);
        // Children without a screen rectangle are skipped; comparing Seen with FlyingCount
        // afterwards proves that no flyer in the air escaped the checks.
        if (!At) {
            continue;
        }
        ++Seen;
        EXPECT_GE(At->x, 0);
        EXPECT_LE(At->xMax(), static_cast<float>(Width));
        // Screen y grows downwards, so a flyer above the slider has the smaller y. One pixel is
        // left for rounding.
        EXPECT_LE(At->Center().y, Bar->yMax() + 1);
        EXPECT_GT(At->Center().y, 0);
    }
    EXPECT_EQ(Seen, S.FlyingCount());
    EXPECT_GT(S.RatingNow, 0);
    EXPECT_LT(S.RatingNow, 14);
    Frame(ShotPath("end_flying.png"));
    // The flyers are drawn: hiding their layer changes a good patch of the picture.
    const std::vector<uint32_t> With = Pixels;
    S.FlyParent->SetActive(false);
    // Drawn again without a tick, so nothing has moved between the two pictures and only the
    // hidden layer can account for the difference.
    ASSERT_TRUE(Front->Present(*W.Eng));
    ASSERT_TRUE(Front->ReadPixels(Pixels, Width, Height));
    size_t Changed = 0;
    for (size_t I = 0; I < With.size() && I < Pixels.size(); ++I) {
        // The comparison adds 1 for each pixel that differs and 0 otherwise.
        Changed += With[I] != Pixels[I];
    }
    EXPECT_GT(Changed, 2000u);
    S.FlyParent->SetActive(true);

    // A tap on the screen between the badges and the buttons lands it all.
    const engine::Vec2 At{static_cast<float>(Width) * 0.5f, static_cast<float>(Height) * 0.66f};
    // Checks first what lies under the point, so that a button moved there is reported as such
    // rather than as a skip that did not work.
    const engine::PointerHandler* Under = engine::UISystem::HandlerAt(*W.Eng, At);
    ASSERT_NE(Under, nullptr);
    EXPECT_EQ(&Under->gameObject(), &End->SkipTap->gameObject());
    // Press and release go in separate ticks, submitted straight to the engine without the front
    // end's Poll.
    for (const auto Kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
        engine::InputFrame In;
        In.pointer.push_back({Kind, At});
        W.Eng->input().Submit(std::move(In));
        W.Eng->Tick(1.f / 60.f);
    }
    EXPECT_TRUE(End->Slider->IsSkipped());
    ASSERT_TRUE(S.IsComplete());
    EXPECT_EQ(S.FlyingCount(), 0);
    // Skipping must not lose what was still flying: the counters jump to the full 18 and 67.
    EXPECT_EQ(S.RatingValue->text, "18");
    EXPECT_EQ(S.WealthOf("SOFT")->Value->text, "67");
    Frames(0.5);
    Frame(ShotPath("end_counted.png"));
    EXPECT_TRUE(fs::file_size(ShotPath("end_counted.png")) > 1000);
}

// Coins and gems won together: three counters side by side inside the frame, each with its icon,
// and after the doubling each shows twice its amount.
TEST_F(EndScreenScreenshotTest, CoinsAndGemsEachHaveTheirCounter) {
    Orb::CombatResult R;
    R.Result = Orb::CombatResult::EResult::WIN;
    R.Mode = Orb::ECombatMode::QUICK_MATCH;
    R.PlayerStats.Place = 1;
    R.PlayerStats.Kills = 3;
    R.PlayerStats.Perfomance = 0.95f;
    R.Reward = {Item("Resource", "SOFT", 76), Item("Resource", "HARD", 2), Item("Resource", "RATING", 19)};
    ASSERT_TRUE(Orb::GrantCombatResult(R));
    engine::Canvas* Canvas = engine::CreateCanvas("EndPanels", 500);
    Orb::UICombatEnd* End = Orb::UICombatEnd::Build(&Canvas->gameObject());
    End->Init(R, R.Mode);
    Orb::UICombatEndSlider& S = *End->Slider;
    Frames(0.2);
    // Called directly, without a pointer event; this test is about the layout, and the tap itself
    // is covered above.
    End->OnSkipTap();
    Frames(0.5);
    const auto Box = engine::ScreenRectOf(&S.RewardFrame->gameObject());
    ASSERT_TRUE(Box);
    // Right is the edge the next counter may not cross: first the frame's left side, then the
    // right side of the counter before it. Going through rating, coins and gems this way rules out
    // overlaps, give or take a pixel.
    float Right = Box->x;
    for (const engine::GameObject* Counter :
         {S.RatingRoot.Get(), S.WealthOf("SOFT")->Root.Get(), S.WealthOf("HARD")->Root.Get()}) {
        const auto At = engine::ScreenRectOf(Counter);
        ASSERT_TRUE(At);
        EXPECT_GE(At->x, Right - 1);
        EXPECT_LE(At->xMax(), Box->xMax() + 1);
        Right = At->xMax();
    }
    EXPECT_EQ(S.WealthOf("SOFT")->Value->text, "76");
    EXPECT_EQ(S.WealthOf("HARD")->Value->text, "2");
    EXPECT_EQ(S.WealthOf("HARD")->Icon->sprite, "art/resources/HARD.svg");
    Frame(ShotPath("end_two_currencies.png"));
    // Doubling turns 76 coins into 152 and 2 gems into 4, so both currencies must follow, not just
    // the first.
    S.ShowDoubled();
    Frames(0.1);
    EXPECT_EQ(S.WealthOf("SOFT")->Value->text, "152");
    EXPECT_EQ(S.WealthOf("HARD")->Value->text, "4");
    Frame(ShotPath("end_two_currencies_doubled.png"));
}

// Short of gems the revive price turns red, and stays readable on its button.
TEST_F(EndScreenScreenshotTest, TheRevivePriceReadsWhenThePlayerIsShortOfGems) {
    auto* UI = W.Eng->CreateObject("CombatUI")->AddComponent<Orb::CombatUI>();
    UI->ShowRevivePanel(
        Item("Resource", "HARD", 500), [] {}, [] {});
    Frames(0.7);
    Frame(ShotPath("revive_short.png"));
    auto* Revive = UI->RevivePanel->GetComponent<Orb::RevivePanel>();
    ASSERT_TRUE(Revive->HardCostView);
    // Pure red has no green in it, so a zero green channel marks the price as out of reach.
    EXPECT_EQ(Revive->HardCostView->color.g, 0.f);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const std::string& Problem : app::test::CheckScreen(*W.Eng, *Front)) {
        ADD_FAILURE() << Problem;
    }
}

TEST_F(EndScreenScreenshotTest, TheSmallShopOpensOverTheReviveOffer) {
    auto Shop = std::make_shared<Orb::ShopSettingsSO>();
    for (const auto& [UID, SKU, Amount] :
         {std::tuple{"HARD_1", "orb.hard.80", 80}, std::tuple{"HARD_2", "orb.hard.500", 500},
          std::tuple{"HARD_3", "orb.hard.1200", 1200}}) {
        Shop->ShopItems.push_back({UID, SKU, Lumo::ItemWithPrice("Resource", "HARD", Amount)});
    }
    // The shop's items and the store are both in place before the panel opens and asks for them.
    W.Registry->ShopSettings = Shop;
    app::DesktopStoreSettings StoreSettings;
    StoreSettings.catalogFile = W.Eng->contentDir() / "store" / "TestStore.json";
    // Makes the purchase fail once it is confirmed, which leads the card to its FAILED state at
    // the end.
    StoreSettings.outcome = app::TestStoreOutcome::Fail;
    auto Store = std::make_shared<app::DesktopStoreService>(*W.Eng, StoreSettings);
    engine::Platform::Get().store = Store;
    auto* UI = W.Eng->CreateObject("CombatUI")->AddComponent<Orb::CombatUI>();
    // Both of the offer's callbacks count here. It must stay 0: neither opening the shop nor a
    // failed purchase may settle the revive offer.
    int Ended = 0;
    UI->ShowRevivePanel(
        Item("Resource", "HARD", -10), [&] { ++Ended; }, [&] { ++Ended; });
    Frames(0.7);
    Frame(ShotPath("revive.png"));
    auto* Revive = UI->RevivePanel->GetComponent<Orb::RevivePanel>();
    Revive->OnPayClick(); // refused: the shop
    Frames(0.8);
    ASSERT_TRUE(UI->SmallShopPanel);
    auto* Panel = UI->SmallShopPanel->GetComponent<Orb::UISmallShopPanel>();
    ASSERT_EQ(Panel->Items().size(), 3u);
    // The cards sit side by side inside the dialog's window, on screen.
    float LastX = -1;
    for (const auto& Card : Panel->Items()) {
        const auto At = engine::ScreenRectOf(&Card->gameObject());
        ASSERT_TRUE(At);
        EXPECT_GT(At->x, LastX);
        EXPECT_GE(At->x, 0);
        EXPECT_LE(At->xMax(), static_cast<float>(Width));
        // The next card must start to the right of this value, so neighbours may touch or overlap
        // by less than a pixel.
        LastX = At->xMax() - 1;
    }
    // Each card carries the store's own price.
    EXPECT_EQ(Panel->Items()[1]->PriceText->text, "$4.99");
    Frame(ShotPath("small_shop.png"));
    Panel->Items()[1]->OnButtonClick(); // the test store asks first
    Frames(0.1);
    ASSERT_NE(Store->Panel(), nullptr);
    EXPECT_EQ(Store->Panel()->PriceText->text, "$4.99");
    Frame(ShotPath("test_store.png"));
    // The card stays pending for as long as the store's question is unanswered.
    EXPECT_EQ(Panel->Items()[1]->State(), Orb::UIShopItem::EState::PENDING);
    Store->Confirm(); // and declines, as --store-fail asks
    Frames(0.1);
    // Answering closes the store's panel, and the result has reached the card within the same few
    // frames.
    EXPECT_EQ(Store->Panel(), nullptr);
    EXPECT_EQ(Panel->Items()[1]->State(), Orb::UIShopItem::EState::FAILED);
    EXPECT_EQ(Ended, 0);
}

} // namespace
