#pragma once
// The desktop's store: a test store that behaves like a phone's so every purchase path can be played
// and tested, and that never takes real money. Its products and prices come from the content
// (store/TestStore.json); a purchase puts a clearly marked confirmation panel over the game (the
// product, its price, buy and cancel). The outcome after "buy" is set on the command line: paid
// (default), declined, or pending; with cancelAll every purchase is cancelled without a panel.
// Paid and pending transactions are kept in a ledger file in the data folder until the game finishes
// them, as a store's servers keep them: a game killed after paying is given the purchase again at its
// next start (RestorePurchases), and a pending payment goes through at the first start without
// --store-pending.
//
//   eng.platform().store = std::make_shared<app::DesktopStoreService>(eng, app::DesktopStoreSettings{...});

#include "engine/object/Ref.h"
#include "engine/platform/IStoreService.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

enum class TestStoreOutcome { Paid, Fail, Cancel, Pending };

struct DesktopStoreSettings {
    TestStoreOutcome outcome = TestStoreOutcome::Paid;
    std::filesystem::path catalogFile; // the products and their prices
    std::filesystem::path ledgerFile;  // empty: open transactions live in memory only
    bool russian = false;              // prices in roubles and the panel in Russian (device language)
};

struct TestStoreProduct {
    std::string sku;
    std::string title;
    std::string titleRu;
    double usd = 0;
    int rub = 0;
};

class TestStorePanel;

class DesktopStoreService final : public engine::IStoreService,
                                  public std::enable_shared_from_this<DesktopStoreService> {
public:
    static constexpr const char* kLedgerFileName = "test-store.json";

    DesktopStoreService(engine::Engine& eng, DesktopStoreSettings settings);

    std::optional<std::string> LocalizedPrice(const std::string& productId) const override;
    void Purchase(const std::string& productId, PurchaseCallback onDone) override;
    void FinishTransaction(const std::string& transactionId) override;
    void RestorePurchases() override;

    // The panel's answers (its buttons call these).
    void Confirm();
    void Cancel();

    const DesktopStoreSettings& Settings() const { return settings_; }
    const TestStoreProduct* Product(const std::string& sku) const;
    // The confirmation panel on screen, or null.
    TestStorePanel* Panel() const;
    // Transactions paid or pending and not finished yet, by id.
    struct OpenTransaction {
        std::string sku;
        bool pending = false;
    };
    const std::map<std::string, OpenTransaction>& Open() const { return open_; }

    // Reads a catalog file; problems are logged and leave out the entry (or everything).
    static std::vector<TestStoreProduct> LoadCatalog(const std::filesystem::path& file);

private:
    void Answer(engine::PurchaseResult result);
    void LoadLedger();
    void SaveLedger() const;

    engine::Engine& eng_;
    DesktopStoreSettings settings_;
    std::vector<TestStoreProduct> catalog_;
    std::map<std::string, OpenTransaction> open_;
    int nextTransaction_ = 1;
    // The purchase waiting on the panel.
    std::string asking_;
    PurchaseCallback onDone_;
    engine::Ref<TestStorePanel> panel_;
};

} // namespace app
