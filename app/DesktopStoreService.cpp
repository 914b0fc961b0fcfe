/*
 * Sells catalog products through a confirmation panel and remembers paid or pending transactions
 * until the game finishes them. Purchase either answers at once (unknown product, purchase already
 * waiting, cancel mode) or stores the request in asking_ and onDone_ and opens the panel. The
 * panel's answer arrives through Confirm or Cancel, and both end in Answer, which clears that
 * state and then reports. Confirm also records the transaction in open_, which SaveLedger writes
 * out, LoadLedger reads back at construction, RestorePurchases delivers again and
 * FinishTransaction shrinks.
 */
#include "app/DesktopStoreService.h"

#include "app/TestStorePanel.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace app {

namespace {

std::string FormatUsd(double usd) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", usd);
    return text;
}

// Written beside the ledger and renamed over it: a kill leaves the old ledger or the new one.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // A short write counts as a failure, so a cut-off ledger is not renamed into place.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands left of "&& ok" so that it runs even after a failed write; the same order
    // below makes sure the descriptor is closed. Syncing before the rename puts the new text on
    // disk before the ledger's name points to it.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
    }
    return ok && !ec;
}

} // namespace

std::vector<TestStoreProduct> DesktopStoreService::LoadCatalog(const std::filesystem::path& file) {
    std::vector<TestStoreProduct> products;
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("The test store has no catalog; it sells nothing", file.string());
        return products;
    }
    // With exceptions turned off, bad JSON yields a discarded value, which fails the is_object
    // test below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("Products") || !j["Products"].is_array()) {
        engine::Log::Error("The test store's catalog is not readable; it sells nothing", file.string());
        return products;
    }
    for (const nlohmann::json& e : j["Products"]) {
        // A missing key falls back to a null value, which is neither string nor number, so absent
        // and wrongly typed fields are rejected by the same test.
        if (!e.is_object() || !e.value("SKU", nlohmann::json()).is_string() ||
            !e.value("USD", nlohmann::json()).is_number() || !e.value("RUB", nlohmann::json()).is_number()) {
            engine::Log::Error("A test store product without SKU, USD or RUB is left out", e.dump());
            continue;
        }
        TestStoreProduct p;
        p.sku = e["SKU"].get<std::string>();
        p.title = e.contains("Title") && e["Title"].is_string() ? e["Title"].get<std::string>() : p.sku;
        // The titles fall back in a chain: the Russian one to the plain title, and that one to the
        // SKU.
        p.titleRu =
            e.contains("TitleRu") && e["TitleRu"].is_string() ? e["TitleRu"].get<std::string>() : p.title;
        p.usd = e["USD"].get<double>();
        // Rounded to whole roubles: 98.6 becomes 99.
        p.rub = static_cast<int>(std::lround(e["RUB"].get<double>()));
        if (p.sku.empty() || p.usd < 0 || p.rub < 0) {
            engine::Log::Error("A test store product with an empty SKU or a negative price is left out",
                               e.dump());
            continue;
        }
        products.push_back(std::move(p));
    }
    return products;
}

// The catalog path is read from settings_, not from the parameter, which has been moved from by
// then. This relies on settings_ being declared before catalog_ in the class.
DesktopStoreService::DesktopStoreService(engine::Engine& eng, DesktopStoreSettings settings)
    : eng_(eng), settings_(std::move(settings)), catalog_(LoadCatalog(settings_.catalogFile)) {
    LoadLedger();
}

const TestStoreProduct* DesktopStoreService::Product(const std::string& sku) const {
    for (const TestStoreProduct& p : catalog_) {
        if (p.sku == sku) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<std::string> DesktopStoreService::LocalizedPrice(const std::string& productId) const {
    const TestStoreProduct* p = Product(productId);
    if (!p) {
        return std::nullopt;
    }
    return settings_.russian ? std::to_string(p->rub) + " \u20BD" : FormatUsd(p->usd);
}

TestStorePanel* DesktopStoreService::Panel() const {
    return panel_.Get();
}

// Only one purchase can wait at a time; a second is refused as PurchaseInProgress and leaves the
// first untouched. Every outcome is reported twice, first to the caller's callback if there is
// one, then through EventOnPurchaseResult.
void DesktopStoreService::Purchase(const std::string& productId, PurchaseCallback onDone) {
    engine::PurchaseResult result;
    result.productId = productId;
    const TestStoreProduct* p = Product(productId);
    if (!p || !asking_.empty()) {
        result.outcome = engine::PurchaseOutcome::Failed;
        result.error = p ? "PurchaseInProgress" : "UnknownProduct";
        if (onDone) {
            onDone(result);
        }
        EventOnPurchaseResult.Invoke(result);
        return;
    }
    if (settings_.outcome == TestStoreOutcome::Cancel) {
        result.outcome = engine::PurchaseOutcome::Cancelled;
        if (onDone) {
            onDone(result);
        }
        EventOnPurchaseResult.Invoke(result);
        return;
    }
    asking_ = productId;
    onDone_ = std::move(onDone);
    // The optional holds a value here because the product was found above.
    const std::string price = *LocalizedPrice(productId);
    // The panel's callback holds only a weak reference, so it does not keep the service alive, and
    // an answer that comes after the service is gone does nothing. This needs the service to be
    // owned by a shared_ptr.
    const std::weak_ptr<DesktopStoreService> weak = weak_from_this();
    panel_ = engine::MakeRef(TestStorePanel::Create(settings_.russian ? p->titleRu : p->title, price,
                                                    settings_.outcome, settings_.russian, [weak](bool buy) {
                                                        if (auto self = weak.lock()) {
                                                            buy ? self->Confirm() : self->Cancel();
                                                        }
                                                    }));
}

void DesktopStoreService::Confirm() {
    if (asking_.empty()) {
        return;
    }
    engine::PurchaseResult result;
    result.productId = asking_;
    if (settings_.outcome == TestStoreOutcome::Fail) {
        result.outcome = engine::PurchaseOutcome::Failed;
        result.error = "PaymentDeclined";
    } else {
        const bool pending = settings_.outcome == TestStoreOutcome::Pending;
        result.outcome = pending ? engine::PurchaseOutcome::Pending : engine::PurchaseOutcome::Purchased;
        // The counter tells apart two ids made in the same microsecond. It is raised before
        // SaveLedger runs, so after a first purchase ending in -1 the ledger holds NextTransaction
        // 2, and numbering goes on from there after a restart.
        result.transactionId = "TEST-" + std::to_string(eng_.clock().UtcNow().Microseconds()) + "-" +
                               std::to_string(nextTransaction_++);
        // Charged: on the ledger before the game hears of it.
        open_[result.transactionId] = {asking_, pending};
        SaveLedger();
    }
    Answer(std::move(result));
}

void DesktopStoreService::Cancel() {
    if (asking_.empty()) {
        return;
    }
    engine::PurchaseResult result;
    result.productId = asking_;
    result.outcome = engine::PurchaseOutcome::Cancelled;
    Answer(std::move(result));
}

// All state of the waiting purchase is cleared before anyone is told, so a callback or listener
// may start the next purchase right away without being refused as in progress. The callback is
// moved to a local first, because a new Purchase would overwrite onDone_.
void DesktopStoreService::Answer(engine::PurchaseResult result) {
    asking_.clear();
    if (TestStorePanel* panel = panel_.Get()) {
        panel->Close();
    }
    panel_ = {};
    PurchaseCallback done = std::move(onDone_);
    onDone_ = {};
    if (done) {
        done(result);
    }
    EventOnPurchaseResult.Invoke(result);
}

void DesktopStoreService::FinishTransaction(const std::string& transactionId) {
    // An unknown or already finished id erases nothing, and the ledger is not rewritten.
    if (open_.erase(transactionId) > 0) {
        SaveLedger();
    }
}

// Delivers every open transaction that is not pending; those still pending stay on the ledger
// unreported. Transactions remain open after delivery, so they come again on the next call until
// FinishTransaction removes them.
void DesktopStoreService::RestorePurchases() {
    bool changed = false;
    std::vector<engine::PurchaseResult> deliver;
    for (auto& [id, t] : open_) {
        if (t.pending && settings_.outcome != TestStoreOutcome::Pending) {
            t.pending = false; // the payment went through meanwhile
            changed = true;
        }
        if (!t.pending) {
            engine::PurchaseResult r;
            r.outcome = engine::PurchaseOutcome::Restored;
            r.productId = t.sku;
            r.transactionId = id;
            deliver.push_back(std::move(r));
        }
    }
    if (changed) {
        SaveLedger();
    }
    // Results are collected first and sent after the loop because a listener may call
    // FinishTransaction, which erases from open_ and would break an iteration over it.
    for (const engine::PurchaseResult& r : deliver) {
        EventOnPurchaseResult.Invoke(r);
    }
}

void DesktopStoreService::LoadLedger() {
    if (settings_.ledgerFile.empty()) {
        return;
    }
    std::ifstream in(settings_.ledgerFile);
    if (!in) {
        return; // nothing bought on this folder yet
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // The object test must come first, since value() throws on anything that is not an object.
    if (!j.is_object() || !j.value("Open", nlohmann::json()).is_array()) {
        // Kept for a look; a fresh ledger is written beside it on the next purchase.
        const std::filesystem::path aside = settings_.ledgerFile.string() + ".unreadable";
        std::error_code ec;
        std::filesystem::rename(settings_.ledgerFile, aside, ec);
        engine::Log::Error("The test store's ledger is not readable; moved aside", aside.string());
        return;
    }
    if (j.contains("NextTransaction") && j["NextTransaction"].is_number_integer()) {
        // Numbers below 1 are raised to 1; without a whole number in the file the counter keeps
        // its starting value.
        nextTransaction_ = std::max(1, j["NextTransaction"].get<int>());
    }
    for (const nlohmann::json& e : j["Open"]) {
        if (e.is_object() && e.value("TransactionId", nlohmann::json()).is_string() &&
            e.value("SKU", nlohmann::json()).is_string()) {
            // A missing or non-boolean Pending counts as paid, so the next RestorePurchases
            // delivers that entry.
            open_[e["TransactionId"].get<std::string>()] = {
                e["SKU"].get<std::string>(),
                e.contains("Pending") && e["Pending"].is_boolean() && e["Pending"].get<bool>()};
        }
    }
}

// Rewrites the whole ledger from open_. A failed write is only logged: the transactions stay in
// memory and are tried again with the next save.
void DesktopStoreService::SaveLedger() const {
    if (settings_.ledgerFile.empty()) {
        return;
    }
    nlohmann::json j;
    j["NextTransaction"] = nextTransaction_;
    j["Open"] = nlohmann::json::array();
    for (const auto& [id, t] : open_) {
        j["Open"].push_back({{"TransactionId", id}, {"SKU", t.sku}, {"Pending", t.pending}});
    }
    if (!WriteFileAtomically(settings_.ledgerFile, j.dump(2) + "\n")) {
        engine::Log::Error("The test store could not write its ledger", settings_.ledgerFile.string());
    }
}

} // namespace app
