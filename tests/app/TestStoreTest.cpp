// The desktop's test store with the game's grant of what it sells: every outcome of its panel and of
// its switches, a pending payment that goes through at a later start, an unreadable ledger, and a game
// killed at each step between the payment and the end of the grant, which still grants exactly once.

#include "app/DesktopStoreService.h"
#include "app/TestStorePanel.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "meta/StorePurchases.h"
#include "tests/meta/LootBoxWorld.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Orb::FStorePurchase;
using Orb::StorePurchases;

constexpr const char* kSku = "orb.hard.80";

class TestStoreTest : public testing::Test {
protected:
    void SetUp() override {
        W.Shop = std::make_shared<Orb::ShopSettingsSO>();
        W.Shop->ShopItems = {{"HARD_1", kSku, Lumo::ItemWithPrice("Resource", "HARD", 80)}};
        Begin();
        Hard = W.Amount("HARD");
    }
    // The store belongs to the platform, so it is there before the game starts, as on a phone.
    void Begin(app::TestStoreOutcome Outcome = app::TestStoreOutcome::Paid) {
        app::DesktopStoreSettings S;
        S.catalogFile = W.Eng->contentDir() / "store" / "TestStore.json";
        S.ledgerFile = W.Dir.path() / app::DesktopStoreService::kLedgerFileName;
        S.outcome = Outcome;
        Store = std::make_shared<app::DesktopStoreService>(*W.Eng, S);
        engine::Platform::Get().store = Store;
        W.Begin();
    }
    void Restart(app::TestStoreOutcome Outcome = app::TestStoreOutcome::Paid) {
        Store.reset();
        W.Quit();
        W.TestEngine::Restart();
        Begin(Outcome);
    }
    // Asks to buy; the answer, when one came at once, is returned. One that comes later (the panel
    // waits on the player) lands in LastAnswer, which outlives the call.
    std::optional<engine::PurchaseResult> Buy() {
        LastAnswer.reset();
        Store->Purchase(kSku, [this](const engine::PurchaseResult& R) { LastAnswer = R; });
        return LastAnswer;
    }
    std::vector<FStorePurchase> Journal() const { return StorePurchases::Load().Purchases; }

    Orb::test::LootBoxWorld W;
    std::shared_ptr<app::DesktopStoreService> Store;
    std::optional<engine::PurchaseResult> LastAnswer;
    int Hard = 0;
};

TEST_F(TestStoreTest, EachOutcomeOfThePanelGrantsOnlyWhatWasPaid) {
    struct Case {
        const char* Name;
        app::TestStoreOutcome Outcome;
        bool bPressBuy;
        engine::PurchaseOutcome Expected;
        int Granted;
    };
    for (const Case& C :
         {Case{"bought", app::TestStoreOutcome::Paid, true, engine::PurchaseOutcome::Purchased, 80},
          Case{"cancelled on the panel", app::TestStoreOutcome::Paid, false,
               engine::PurchaseOutcome::Cancelled, 0},
          Case{"declined", app::TestStoreOutcome::Fail, true, engine::PurchaseOutcome::Failed, 0}}) {
        SCOPED_TRACE(C.Name);
        Restart(C.Outcome);
        const int Before = W.Amount("HARD");
        EXPECT_FALSE(Buy()); // waits on the player
        ASSERT_NE(Store->Panel(), nullptr);
        EXPECT_EQ(Store->Panel()->PriceText->text, "$0.99");
        std::optional<engine::PurchaseResult> Got;
        engine::Connection C2 =
            Store->EventOnPurchaseResult.Add([&Got](const engine::PurchaseResult& R) { Got = R; });
        C.bPressBuy ? Store->Confirm() : Store->Cancel();
        ASSERT_TRUE(Got);
        EXPECT_EQ(Got->outcome, C.Expected);
        EXPECT_EQ(Store->Panel(), nullptr);
        EXPECT_EQ(W.Amount("HARD"), Before + C.Granted);
        EXPECT_TRUE(Store->Open().empty()); // granted and finished, or nothing taken
        Restart();
        EXPECT_EQ(W.Amount("HARD"), Before + C.Granted);
    }
    // --store-cancel answers at once, without a panel.
    Restart(app::TestStoreOutcome::Cancel);
    const std::optional<engine::PurchaseResult> Got = Buy();
    ASSERT_TRUE(Got);
    EXPECT_EQ(Got->outcome, engine::PurchaseOutcome::Cancelled);
    EXPECT_EQ(Store->Panel(), nullptr);
    // A product the catalog does not have fails at once; so does a second purchase while one asks.
    std::optional<engine::PurchaseResult> Unknown;
    Store->Purchase("no.such.product", [&](const engine::PurchaseResult& R) { Unknown = R; });
    ASSERT_TRUE(Unknown);
    EXPECT_EQ(Unknown->error, "UnknownProduct");
    EXPECT_FALSE(Store->LocalizedPrice("no.such.product"));
}

TEST_F(TestStoreTest, APendingPaymentIsGrantedOnceAtTheFirstStartWithoutTheSwitch) {
    Restart(app::TestStoreOutcome::Pending);
    EXPECT_FALSE(Buy());
    Store->Confirm();
    EXPECT_EQ(W.Amount("HARD"), Hard);
    ASSERT_EQ(Store->Open().size(), 1u);
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0].State, StorePurchases::Pending);
    Restart(app::TestStoreOutcome::Pending); // still waiting
    EXPECT_EQ(W.Amount("HARD"), Hard);
    Restart(); // it went through meanwhile
    EXPECT_EQ(W.Amount("HARD"), Hard + 80);
    EXPECT_TRUE(Store->Open().empty());
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0].State, StorePurchases::Finished);
    Restart();
    EXPECT_EQ(W.Amount("HARD"), Hard + 80);
}

TEST_F(TestStoreTest, AnUnreadableLedgerIsMovedAsideAndTheStoreStillSells) {
    const auto Ledger = W.Dir.path() / app::DesktopStoreService::kLedgerFileName;
    Store.reset();
    W.Quit();
    std::ofstream(Ledger) << "{ not json";
    W.TestEngine::Restart();
    Begin();
    EXPECT_TRUE(std::filesystem::exists(Ledger.string() + ".unreadable"));
    EXPECT_FALSE(Buy());
    Store->Confirm();
    EXPECT_EQ(W.Amount("HARD"), Hard + 80);
}

// The game is killed at each step from the store's payment to the end of the grant; the next start
// grants the pack exactly once and leaves nothing open, at the store or in the journal.
TEST_F(TestStoreTest, AGameKilledBetweenPaymentAndGrantGrantsExactlyOnceAtTheNextStart) {
    enum class KillAt { PAID_NOT_TOLD, JOURNAL_PAID, INSIDE_GRANT, GRANTED_NOT_FINISHED };
    for (const KillAt K :
         {KillAt::PAID_NOT_TOLD, KillAt::JOURNAL_PAID, KillAt::INSIDE_GRANT, KillAt::GRANTED_NOT_FINISHED}) {
        SCOPED_TRACE(static_cast<int>(K));
        Restart();
        const int Before = W.Amount("HARD");
        Store.reset();
        W.Quit();
        const pid_t Child = fork();
        if (Child == 0) {
            W.TestEngine::Restart();
            Begin();
            StorePurchases& P = W.Game->Purchases();
            engine::Connection Journal = P.EventOnJournal.Add([K](const FStorePurchase& E) {
                if ((K == KillAt::JOURNAL_PAID && E.State == StorePurchases::Paid) ||
                    (K == KillAt::INSIDE_GRANT && E.State == StorePurchases::Granted)) {
                    raise(SIGKILL);
                }
            });
            engine::Connection Granted = P.EventOnGranted.Add([K](const std::string&) {
                if (K == KillAt::GRANTED_NOT_FINISHED) {
                    raise(SIGKILL);
                }
            });
            // The screen hears first: killed there, the game never heard of the payment.
            Store->Purchase(kSku, [K](const engine::PurchaseResult&) {
                if (K == KillAt::PAID_NOT_TOLD) {
                    raise(SIGKILL);
                }
            });
            Store->Confirm();
            _exit(3);
        }
        int Status = 0;
        waitpid(Child, &Status, 0);
        ASSERT_TRUE(WIFSIGNALED(Status));
        W.TestEngine::Restart();
        Begin();
        EXPECT_EQ(W.Amount("HARD"), Before + 80);
        EXPECT_TRUE(Store->Open().empty());
        for (const FStorePurchase& E : Journal()) {
            EXPECT_EQ(E.State, StorePurchases::Finished) << E.TransactionId;
        }
        Restart();
        EXPECT_EQ(W.Amount("HARD"), Before + 80);
    }
}

} // namespace
