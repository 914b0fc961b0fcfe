#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;
using ValueMap = std::map<std::string, PrefsStore::Value, std::less<>>;

// The kind column holds the variant index.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

constexpr int kBusyTimeoutMs = 1000;

// Damaged: the file is not a readable store and goes aside. Failed: the file may be fine but cannot be
// used now (locked, read-only, disk trouble), so it is left alone.
enum class Outcome { Ok, Damaged, Failed };

struct OpenResult {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult Problem(sqlite3* db, int rc, std::string_view what) {
    std::string reason(what);
    reason += ": ";
    reason += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, reason};
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }
    int Step() { return sqlite3_step(stmt_); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Binds without copying: every caller steps and resets before the text goes away. An empty view may
// carry a null pointer, which SQLite would store as NULL, so it becomes "".
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), nullptr);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                           : std::string();
}

bool SameName(std::string a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

OpenResult CheckIntegrity(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (check.PrepareResult() != SQLITE_OK) {
        return Problem(db, check.PrepareResult(), "integrity check failed");
    }
    int rc = check.Step();
    if (rc != SQLITE_ROW) {
        return Problem(db, rc, "integrity check failed");
    }
    std::string first = ColumnText(check.Get(), 0);
    if (first != "ok") {
        // Keep the log to one short line.
        std::replace(first.begin(), first.end(), '\n', ' ');
        constexpr size_t kMaxReason = 200;
        if (first.size() > kMaxReason) {
            first = first.substr(0, kMaxReason) + "...";
        }
        return {Outcome::Damaged, "integrity check failed: " + first};
    }
    return {};
}

// Looks at the prefs table; sets exists when it is there with the right columns.
OpenResult CheckShape(sqlite3* db, bool& exists) {
    Statement info(db, "PRAGMA table_info(prefs)");
    if (info.PrepareResult() != SQLITE_OK) {
        return Problem(db, info.PrepareResult(), "reading the table layout failed");
    }
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
    size_t count = 0;
    bool matches = true;
    int rc = SQLITE_OK;
    while ((rc = info.Step()) == SQLITE_ROW) {
        if (count < std::size(kExpected)) {
            const Column& want = kExpected[count];
            matches = matches && SameName(ColumnText(info.Get(), 1), want.name) &&
                      SameName(ColumnText(info.Get(), 2), want.type) &&
                      sqlite3_column_int(info.Get(), 5) == want.pk;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return Problem(db, rc, "reading the table layout failed");
    }
    exists = count > 0;
    if (exists && (!matches || count != std::size(kExpected))) {
        return {Outcome::Damaged, "the prefs table has the wrong shape"};
    }
    return {};
}

OpenResult LoadValues(sqlite3* db, ValueMap& values) {
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (select.PrepareResult() != SQLITE_OK) {
        return Problem(db, select.PrepareResult(), "reading the values failed");
    }
    int rc = SQLITE_OK;
    while ((rc = select.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        std::string key = ColumnText(row, 0);
        const int kind = sqlite3_column_int(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == kKindString && type == SQLITE_TEXT) {
            values.insert_or_assign(std::move(key), ColumnText(row, 2));
        } else if (kind == kKindInt && type == SQLITE_INTEGER && sqlite3_column_int64(row, 2) >= INT32_MIN &&
                   sqlite3_column_int64(row, 2) <= INT32_MAX) {
            values.insert_or_assign(std::move(key), static_cast<int>(sqlite3_column_int64(row, 2)));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else {
            Log::Warning("Preferences entry of unknown form ignored", key);
        }
    }
    if (rc != SQLITE_DONE) {
        return Problem(db, rc, "reading the values failed");
    }
    return {};
}

OpenResult Exec(sqlite3* db, const char* sql, std::string_view what) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult{} : Problem(db, rc, what);
}

// Checks and loads an existing file through a read-only connection, so a damaged file and its WAL
// keep their bytes until they are moved aside (a writable connection would replay and delete the WAL).
OpenResult CheckAndLoad(const fs::path& file, ValueMap& values) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        // A file that is there but will not open at all counts as damaged.
        return {Outcome::Damaged, Problem(raw, rc, "opening failed").reason};
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (OpenResult r = CheckIntegrity(raw); r.outcome != Outcome::Ok) {
        return r;
    }
    bool tableExists = false;
    if (OpenResult r = CheckShape(raw, tableExists); r.outcome != Outcome::Ok) {
        return r;
    }
    return tableExists ? LoadValues(raw, values) : OpenResult{};
}

// Opens the file for writing, in WAL mode, with the table in place. On anything but Ok the caller
// closes db; values read before stay in memory.
OpenResult OpenForWriting(const fs::path& file, sqlite3*& db) {
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return Problem(db, rc, "opening for writing failed");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {Outcome::Failed, "the file is read-only"};
    }
    {
        Statement wal(db, "PRAGMA journal_mode=WAL");
        rc = wal.PrepareResult() == SQLITE_OK ? wal.Step() : wal.PrepareResult();
        if (rc != SQLITE_ROW) {
            return Problem(db, rc, "switching to WAL failed");
        }
        if (ColumnText(wal.Get(), 0) != "wal") {
            Log::Warning("Preferences store runs without WAL", file.string());
        }
    }
    if (OpenResult r = Exec(db, "PRAGMA synchronous=NORMAL", "setting synchronous failed");
        r.outcome != Outcome::Ok) {
        return r;
    }
    return Exec(
        db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
        "creating the table failed");
}

// Moves without ever replacing: link() refuses an existing target. Sets errno on failure.
bool MoveNoReplace(const fs::path& from, const fs::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    // No hard links here (or a directory): check, then rename.
    std::error_code ec;
    if (fs::exists(to, ec) || ec) {
        errno = EEXIST;
        return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
        errno = ec.value();
        return false;
    }
    return true;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// Moves the file and its -wal/-shm companions to "<name>.corrupt-<N>" with the first free N.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    static constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
    constexpr int kMaxAttempts = 10000;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        bool taken = fs::exists(aside, ec) || ec;
        for (std::string_view c : kCompanions) {
            taken = taken || fs::exists(WithSuffix(aside, c), ec) || ec;
        }
        if (taken) {
            continue;
        }
        if (!MoveNoReplace(file, aside)) {
            if (errno == EEXIST) {
                continue;
            }
            error = std::generic_category().message(errno);
            return std::nullopt;
        }
        for (std::string_view c : kCompanions) {
            const fs::path companion = WithSuffix(file, c);
            // A stale WAL left in place would be replayed into the fresh store.
            if (fs::exists(companion, ec) && !MoveNoReplace(companion, WithSuffix(aside, c))) {
                error = "the file went to " + aside.string() + " but moving " + companion.string() +
                        " failed: " + std::generic_category().message(errno);
                return std::nullopt;
            }
        }
        return aside;
    }
    error = "no free name";
    return std::nullopt;
}

} // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : path_(std::move(file)) {
    Open();
}

PrefsStore::~PrefsStore() {
    Flush();
    Close();
}

void PrefsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = nullptr;
    delete_ = nullptr;
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    inTransaction_ = false;
}

void PrefsStore::Open() {
    if (path_.empty()) {
        return;
    }
    const std::string name = path_.string();
    if (path_.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        if (ec) {
            Log::Error("Preferences folder cannot be created (" + ec.message() +
                           "); preferences are kept in memory only",
                       path_.parent_path().string());
            return;
        }
    }

    const auto attempt = [this]() {
        std::error_code ec;
        OpenResult r = fs::exists(path_, ec) || ec ? CheckAndLoad(path_, values_) : OpenResult{};
        if (r.outcome == Outcome::Ok) {
            r = OpenForWriting(path_, db_);
        }
        if (r.outcome == Outcome::Ok) {
            const int a =
                sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                                   -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
            const int b = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                                             SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
            if (a != SQLITE_OK || b != SQLITE_OK) {
                r = Problem(db_, a != SQLITE_OK ? a : b, "preparing statements failed");
            }
        }
        if (r.outcome != Outcome::Ok) {
            Close();
        }
        return r;
    };

    OpenResult first = attempt();
    if (first.outcome == Outcome::Ok) {
        return;
    }
    if (first.outcome == Outcome::Failed) {
        Log::Error("Preferences file " + name + " cannot be used (" + first.reason +
                   "); it is left untouched and preferences are kept in memory only");
        return;
    }

    // Damaged: keep the file as it is under another name and start over.
    values_.clear();
    std::string moveError;
    const auto aside = MoveAside(path_, moveError);
    if (!aside) {
        Log::Error("Preferences file " + name + " is damaged (" + first.reason +
                   ") and could not be moved aside (" + moveError + "); preferences are kept in memory only");
        return;
    }
    movedAside_ = *aside;
    Log::Error("Preferences file " + name + " is damaged (" + first.reason + "); moved it to " +
               aside->string() + " and started a fresh store");

    OpenResult fresh = attempt();
    if (fresh.outcome != Outcome::Ok) {
        values_.clear();
        Log::Error("Fresh preferences file " + name + " cannot be created (" + fresh.reason +
                   "); preferences are kept in memory only");
    }
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    if (delete_ == nullptr) {
        return;
    }
    sqlite3_reset(delete_);
    BindText(delete_, 1, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        Log::Error(std::string("Preferences delete failed: ") + sqlite3_errmsg(db_), key);
    }
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    if (db_ != nullptr && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Preferences delete failed: ") + sqlite3_errmsg(db_));
    }
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    const auto* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return v != nullptr ? *v : std::string(defaultValue);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    const auto* v = it != values_.end() ? std::get_if<int>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const auto* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::in_place_type<std::string>, value));
}
void PrefsStore::SetInt(std::string_view key, int value) {
    Write(key, Value(value));
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Write(key, Value(value));
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        out.push_back({key, value});
    }
    return out;
}

void PrefsStore::Write(std::string_view key, const Value& value) {
    values_.insert_or_assign(std::string(key), value);
    if (upsert_ == nullptr) {
        return;
    }
    sqlite3_reset(upsert_);
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    static_assert(std::is_same_v<std::variant_alternative_t<kKindString, Value>, std::string>);
    static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, Value>, int>);
    static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, Value>, float>);
    if (const auto* s = std::get_if<std::string>(&value)) {
        BindText(upsert_, 3, *s);
    } else if (const auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(value)));
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        Log::Error(std::string("Preferences write failed: ") + sqlite3_errmsg(db_), key);
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void PrefsStore::Flush() {
    // A checkpoint cannot run inside our own open transaction; the outermost batch end comes first.
    if (db_ == nullptr || batchDepth_ > 0) {
        return;
    }
    if (sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning(std::string("Preferences checkpoint failed: ") + sqlite3_errmsg(db_), path_.string());
    }
}

void PrefsStore::Begin() {
    if (batchDepth_++ > 0 || db_ == nullptr) {
        return;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        inTransaction_ = true;
    } else {
        Log::Error(std::string("Preferences batch could not start, writing entries one by one: ") +
                   sqlite3_errmsg(db_));
    }
}

void PrefsStore::Commit() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !inTransaction_) {
        return;
    }
    inTransaction_ = false;
    if (sqlite3_get_autocommit(db_) != 0) {
        // SQLite already rolled the transaction back after a failed write.
        Log::Error("Preferences batch was rolled back by an earlier failure", path_.string());
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Preferences batch commit failed: ") + sqlite3_errmsg(db_), path_.string());
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
    store_.Begin();
}
PrefsStore::Batch::~Batch() {
    store_.Commit();
}

} // namespace engine
