/*
 * Keeps preferences in a sorted in-memory map and mirrors changes into one SQLite table. Open runs
 * create, integrity check, layout check, load, WAL switch and statement preparation in that order,
 * and the resulting Outcome picks the path: Ok keeps the connection, Failed falls back to memory,
 * and Damaged moves the file aside in Play mode and tries once more. Reads are answered from the
 * map alone. Writes change the map first and then the file, and a null db_, upsert_ or delete_ is
 * what turns the disk half off. Begin and Commit share batchDepth_ and inTransaction_ with the
 * write methods, so that a batch counts as one success.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;
using ValueMap = std::map<std::string, PrefsStore::Value, std::less<>>;

// The kind column holds the variant index.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

// SQLite keeps retrying a lock held by another connection for this long before it returns
// SQLITE_BUSY, so a blocked call can hold up its thread for about a second.
constexpr int kBusyTimeoutMs = 1000;

// Damaged: the file is not a readable store and goes aside. Failed: the file may be fine but cannot be
// used now (locked, read-only, disk trouble), so it is left alone.
enum class Outcome { Ok, Damaged, Failed };

// A default-constructed result means success, which is why the helpers end with an empty brace
// return. The reason is a fragment that Open places in parentheses inside its own message.
struct OpenResult {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

// Extended result codes keep the primary code in the low byte, so the mask lets variants match
// too: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What an SQLite failure means for the player, in words: a read-only or locked file is not damage.
std::string Describe(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    // The connection reports on its latest call, so Describe has to run before anything else uses
    // db. Without a connection only the general text for rc is available.
    const int sysErr = db != nullptr ? sqlite3_system_errno(db) : 0;
    const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string sys =
        sysErr != 0 ? " (" + std::generic_category().message(sysErr) + ")" : std::string();
    switch (primary) {
    case SQLITE_READONLY:
        return "the file or its folder is read-only: " + detail;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the file is locked by another program: " + detail;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "permission denied: " + detail;
    case SQLITE_CANTOPEN:
        return "the file cannot be opened" + sys;
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_IOERR:
        return "the disk reported an error" + sys + ": " + detail;
    case SQLITE_NOTADB:
        return "it is not an SQLite database";
    case SQLITE_CORRUPT:
        return "its contents are damaged: " + detail;
    default:
        return detail + sys;
    }
}

// Joins the step that failed with its cause and sorts it by IsDamage. SQLITE_NOTADB during the
// check gives Damaged with "checking the file failed: it is not an SQLite database"; SQLITE_BUSY
// at the same place gives Failed, so the file stays where it is.
OpenResult Problem(sqlite3* db, int rc, std::string_view what) {
    std::string reason(what);
    reason += ": ";
    reason += Describe(db, rc);
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, reason};
}

// Owns one prepared statement for a scope, so early returns still finalize it before Open closes
// the connection. A failed prepare leaves stmt_ null, which sqlite3_finalize accepts; callers look
// at PrepareResult before stepping.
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
    // The length is passed explicitly, so the view need not end in a zero byte. The null last
    // argument is SQLITE_STATIC: SQLite keeps the pointer and makes no copy.
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), nullptr);
}

// The text call comes first because it may convert the value to UTF-8, and the byte count must
// describe the converted form. NULL comes back as an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                           : std::string();
}

// Compares without regard to ASCII case, independent of the locale, because SQL names and types
// ignore case: a table declared with "KEY text" still matches.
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

// Opening a connection does not yet read the file, so one that is no database at all usually shows
// up here. A healthy file gives a single row "ok"; otherwise the first row describes a problem,
// and that one is enough to call the file damaged.
OpenResult CheckIntegrity(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (check.PrepareResult() != SQLITE_OK) {
        return Problem(db, check.PrepareResult(), "checking the file failed");
    }
    int rc = check.Step();
    if (rc != SQLITE_ROW) {
        return Problem(db, rc, "checking the file failed");
    }
    std::string first = ColumnText(check.Get(), 0);
    if (first != "ok") {
        // Keep the log to one short line.
        std::replace(first.begin(), first.end(), '\n', ' ');
        constexpr size_t kMaxReason = 200;
        // A 500-byte report is cut to 200 bytes plus "...", 203 in all.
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
    // Must agree with kCreateTable in names, types and order. The empty type stands for the
    // untyped value column, and pk 1 means first column of the primary key.
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
    size_t count = 0;
    bool matches = true;
    int rc = SQLITE_OK;
    while ((rc = info.Step()) == SQLITE_ROW) {
        // Extra columns are counted but not compared, which keeps the index inside kExpected. A
        // fourth column leaves matches true, yet count 4 against 3 still reports the wrong shape.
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
    // No rows is a good result: OpenExisting then skips loading and creates the table.
    exists = count > 0;
    if (exists && (!matches || count != std::size(kExpected))) {
        return {Outcome::Damaged, "the prefs table has the wrong shape"};
    }
    return {};
}

// Rows whose kind column does not match their value: key and value as text, kept aside after opening.
using UnknownRows = std::vector<std::pair<std::string, std::string>>;

// Rows go into values as they are read, so an error halfway leaves the earlier ones there. Open
// keeps them when the outcome is Failed and clears them when it is Damaged.
OpenResult LoadValues(sqlite3* db, ValueMap& values, UnknownRows& unknown) {
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (select.PrepareResult() != SQLITE_OK) {
        return Problem(db, select.PrepareResult(), "reading the values failed");
    }
    int rc = SQLITE_OK;
    while ((rc = select.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        std::string key = ColumnText(row, 0);
        const int kind = sqlite3_column_int(row, 1);
        // The type is taken before any text is requested from this column, since a conversion
        // could change what SQLite reports.
        const int type = sqlite3_column_type(row, 2);
        if (kind == kKindString && type == SQLITE_TEXT) {
            // The range is tested in 64 bits before narrowing to int. A stored 3000000000 exceeds
            // INT32_MAX (2147483647), so it ends up among the unknown rows instead of wrapping to
            // another number.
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
            // Logged before the key is moved from on the next line.
            Log::Warning("Preferences entry of unknown form ignored", key);
            unknown.emplace_back(std::move(key), ColumnText(row, 2));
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

OpenResult UseWal(sqlite3* db) {
    Statement wal(db, "PRAGMA journal_mode=WAL");
    const int rc = wal.PrepareResult() == SQLITE_OK ? wal.Step() : wal.PrepareResult();
    if (rc != SQLITE_ROW) {
        return Problem(db, rc, "switching to WAL failed");
    }
    if (ColumnText(wal.Get(), 0) != "wal") {
        Log::Warning("Preferences store runs without WAL", sqlite3_db_filename(db, "main"));
    }
    // The journal mode is recorded in the file, but synchronous belongs to the connection and has
    // to be set on every open. With WAL, NORMAL syncs at checkpoints and not at each commit: a
    // power cut may lose the latest commits but leaves the database consistent.
    return Exec(db, "PRAGMA synchronous=NORMAL", "setting synchronous failed");
}

// The value column has no type, so SQLite stores text, integer and real as they were bound, and
// LoadValues can compare that type with kind. It also allows NULL, which a NaN needs.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// Opens an existing store for writing. The read-write connection is what lets SQLite roll back a hot
// journal or replay the WAL that a killed run left behind. Until the file has passed its check, the
// connection never checkpoints on close, so a damaged file and its WAL keep their bytes when they are
// moved aside. On anything but Ok the caller closes db; values read before stay in memory.
OpenResult OpenExisting(const fs::path& file, sqlite3*& db, ValueMap& values, UnknownRows& unknown) {
    // There is no CREATE flag, so a file that vanished meanwhile is an error and not a new empty
    // store. SQLite can hand back a connection even when opening fails, which is why the caller
    // closes db in that case too.
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        return Problem(db, rc, "opening failed");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A write-protected file can still open successfully, as a read-only connection, so the return
    // code alone does not tell.
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;

    if (OpenResult r = CheckIntegrity(db); r.outcome != Outcome::Ok) {
        return r;
    }
    bool tableExists = false;
    if (OpenResult r = CheckShape(db, tableExists); r.outcome != Outcome::Ok) {
        return r;
    }
    if (tableExists) {
        if (OpenResult r = LoadValues(db, values, unknown); r.outcome != Outcome::Ok) {
            return r;
        }
    }
    // Reported only after loading, so the player's values are readable in memory although the
    // connection is about to be closed.
    if (readOnly) {
        return {Outcome::Failed, "the file is read-only"};
    }
    if (OpenResult r = UseWal(db); r.outcome != Outcome::Ok) {
        return r;
    }
    if (OpenResult r = Exec(db, kCreateTable, "creating the table failed"); r.outcome != Outcome::Ok) {
        return r;
    }
    // From here on a close may checkpoint as usual. Earlier returns leave the setting on, so
    // closing a rejected file does not fold its WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// The flags let the same code sync a directory, which is what makes a new file name survive a
// power cut; syncing the file itself covers its contents.
bool SyncPath(const fs::path& p, int flags) {
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves without ever replacing: link() refuses an existing target. Sets errno on failure.
bool MoveNoReplace(const fs::path& from, const fs::path& to) {
    // Creating the link claims the target name in one step. Between the two calls both names refer
    // to the same file, so a kill there leaves the target complete.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    // errno stays EEXIST for the callers: CreateStore takes it as a store already in place,
    // MoveAside as a cue to try the next number.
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

// Appends to the name itself with no separator, as SQLite does for its side files: "a.db" with
// "-wal" becomes "a.db-wal".
fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr std::string_view kNewSuffix = ".new-";

// Errors are ignored because most of these files are usually absent.
void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (std::string_view c : kCompanions) {
        fs::remove(WithSuffix(file, c), ec);
    }
}

// A run killed while creating the store leaves "<name>.new-<pid>" behind; it never held a save.
void RemoveStaleNewFiles(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kNewSuffix);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string rest = name.substr(prefix.size());
        const size_t digits = rest.find_first_not_of("0123456789");
        // The rest must be a process id, alone or followed by a dash. "1234-wal" has its first
        // non-digit at 4, a dash, so it qualifies and strtol reads 1234; "12ab" stops at 2 on a
        // letter and is skipped.
        if (digits == 0 || (digits != std::string::npos && rest.find_first_of("-", digits) != digits)) {
            continue;
        }
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves
        // it is gone; a permission error means it is alive, so its file stays.
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            fs::remove(entry.path(), ec);
        }
    }
}

// Makes a new store so that a kill at any moment leaves either no store or a working one: the file is
// built complete (WAL mode, table) under a temporary name, synced, then linked into place in one step.
// Finding a store already there is not an error: the caller opens that one.
OpenResult CreateStore(const fs::path& file) {
    RemoveStaleNewFiles(file);
    const fs::path temp = WithSuffix(file, std::string(kNewSuffix) + std::to_string(::getpid()));
    // An earlier process may have had the same id, and its half-built file would otherwise be
    // opened and continued.
    RemoveWithCompanions(temp);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(temp.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult r = rc == SQLITE_OK ? OpenResult{} : Problem(raw, rc, "creating the file failed");
    if (r.outcome == Outcome::Ok) {
        r = UseWal(raw);
    }
    if (r.outcome == Outcome::Ok) {
        r = Exec(raw, kCreateTable, "creating the table failed");
    }
    // The last connection to close checkpoints and removes the WAL; WAL mode stays in the file header.
    rc = sqlite3_close(raw);
    // Closing has to succeed before the sync and the move: until then the table may exist only in
    // the temporary file's WAL, which is not moved along.
    if (r.outcome == Outcome::Ok && rc != SQLITE_OK) {
        r = {Outcome::Failed, "closing the new file failed: " + std::string(sqlite3_errstr(rc))};
    }
    // Synced before it gets its final name, so a power cut cannot leave that name on contents that
    // were not yet written.
    if (r.outcome == Outcome::Ok && !SyncPath(temp, O_RDONLY)) {
        r = {Outcome::Failed,
             "writing the new file to disk failed: " + std::generic_category().message(errno)};
    }
    if (r.outcome == Outcome::Ok && !MoveNoReplace(temp, file) && errno != EEXIST) {
        r = {Outcome::Failed,
             "putting the new file in place failed: " + std::generic_category().message(errno)};
    }
    RemoveWithCompanions(temp);
    if (r.outcome == Outcome::Ok) {
        // Makes the new directory entry durable. The result does not change the outcome, since the
        // store is already in place; a bare file name has no parent, so the current folder is
        // synced.
        SyncPath(file.parent_path().empty() ? fs::path(".") : file.parent_path(), O_RDONLY | O_DIRECTORY);
    }
    // Nothing was saved in it, so a new file that failed is never "damaged".
    r.outcome = r.outcome == Outcome::Ok ? Outcome::Ok : Outcome::Failed;
    return r;
}

// Moves the file and its -wal/-shm/-journal companions to "<name>.corrupt-<N>" with the first free N.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    constexpr int kMaxAttempts = 10000;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        bool taken = fs::exists(aside, ec) || ec;
        // A number is free only if the main name and the companion names are all unused, so one
        // damaged set shares one number. With ".corrupt-1" present and only ".corrupt-2-wal" left
        // of the second, the file goes to ".corrupt-3".
        for (std::string_view c : kCompanions) {
            taken = taken || fs::exists(WithSuffix(aside, c), ec) || ec;
        }
        if (taken) {
            continue;
        }
        if (!MoveNoReplace(file, aside)) {
            // Another process may have taken the name since the check, so the search goes on with
            // the next number.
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
                // The main file has already moved by now. Returning nothing keeps Open from
                // creating a fresh store beside the companion that stayed behind.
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

PrefsStore::PrefsStore(std::filesystem::path file, Access access) : path_(std::move(file)), access_(access) {
    Open();
}

// The checkpoint needs an open connection, so it comes before Close. An Inspect store asks for
// none of its own.
PrefsStore::~PrefsStore() {
    if (access_ == Access::Play) {
        Flush();
    }
    Close();
}

// Works from any half-opened state and may be called twice, because finalizing null does nothing
// and the pointers are cleared. Those null pointers are also what makes later writes stay in
// memory.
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

// Records a failed write or commit. Problems found while opening set lastError_ directly, so they
// do not raise FailedWrites. The text is logged before it is moved.
void PrefsStore::Fail(std::string text, std::string_view context) {
    ++failedWrites_;
    Log::Error(text, context);
    lastError_ = std::move(text);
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
            lastError_ = "Preferences folder " + path_.parent_path().string() + " cannot be created (" +
                         ec.message() + "); preferences are kept in memory only";
            Log::Error(lastError_);
            return;
        }
    }

    UnknownRows unknown;
    // One full try at opening, run a second time after a damaged file was moved away. Anything but
    // Ok ends in Close, so a partly opened store leaves no connection or statement behind. It does
    // not clear values_, because the branches below decide whether loaded values are kept.
    const auto attempt = [this, &unknown]() {
        unknown.clear();
        std::error_code ec;
        OpenResult r;
        // Only a definite "not there" leads to creation. If the check itself fails, OpenExisting
        // tries the path and supplies the reason.
        if (!fs::exists(path_, ec) && !ec) {
            if (access_ == Access::Inspect) {
                return OpenResult{Outcome::Failed, "the file does not exist"};
            }
            r = CreateStore(path_);
        }
        // A store just created goes through the same checks as an old one, which also covers the
        // case where another process put its file there first.
        if (r.outcome == Outcome::Ok) {
            r = OpenExisting(path_, db_, values_, unknown);
        }
        if (r.outcome == Outcome::Ok) {
            // Both statements live as long as the connection and are reset for reuse, which the
            // PERSISTENT flag tells SQLite. OR REPLACE lets a save over an existing key overwrite
            // its row.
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
        // The game reads such an entry as missing and would save over it: its value is kept first.
        for (const auto& [key, text] : unknown) {
            const std::string aside = key + kUnknownFormSuffix;
            // The odd row stays in the table until a save replaces it, so it turns up again on
            // later opens; this test keeps the first copy from being overwritten. For example,
            // "level" marked as an integer but holding "abc" gives "level.unknown-form" = "abc".
            if (access_ == Access::Play && !HasKey(aside)) {
                Write(aside, text);
                Log::Warning("Preferences entry of unknown form kept under " + aside, key);
            }
        }
        return;
    }
    // values_ is kept on purpose: whatever was loaded stays readable, while db_ is null and
    // changes go no further than memory.
    if (first.outcome == Outcome::Failed) {
        lastError_ = "Preferences file " + name + " cannot be used (" + first.reason +
                     "); it is left untouched and preferences are kept in memory only";
        Log::Error(lastError_);
        return;
    }

    if (access_ == Access::Inspect) {
        // The load may have stopped partway, so a tool is shown nothing rather than part of a
        // damaged file.
        values_.clear();
        lastError_ = "Preferences file " + name + " is damaged (" + first.reason + ")";
        Log::Error(lastError_);
        return;
    }
    // Damaged: keep the file as it is under another name and start over.
    values_.clear();
    std::string moveError;
    const auto aside = MoveAside(path_, moveError);
    if (!aside) {
        lastError_ = "Preferences file " + name + " is damaged (" + first.reason +
                     ") and could not be moved aside (" + moveError +
                     "); preferences are kept in memory only";
        Log::Error(lastError_);
        return;
    }
    movedAside_ = *aside;
    Log::Error("Preferences file " + name + " is damaged (" + first.reason + "); moved it to " +
               aside->string() + " and started a fresh store");

    // The path is free now, so this normally creates the file. There is no third try: any failure,
    // damage included, leaves an empty store in memory.
    OpenResult fresh = attempt();
    if (fresh.outcome != Outcome::Ok) {
        values_.clear();
        lastError_ = "Fresh preferences file " + name + " cannot be created (" + fresh.reason +
                     "); preferences are kept in memory only";
        Log::Error(lastError_);
    }
}

bool PrefsStore::HasKey(std::string_view key) const {
    // The map's std::less<> comparator allows searching by string_view without building a string.
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    // Memory changes first, so the key reads as missing even if the delete on disk fails. An
    // absent key returned above without touching the file or the counters.
    values_.erase(it);
    if (delete_ == nullptr) {
        return;
    }
    sqlite3_reset(delete_);
    BindText(delete_, 1, key);
    const int rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) {
        Fail("Preferences delete failed: " + Describe(db_, rc), key);
    } else if (!inTransaction_) {
        // Inside a batch nothing is committed yet, so Commit counts the whole group once: five
        // changes in a batch add 1, five on their own add 5.
        ++succeededWrites_;
    }
    sqlite3_reset(delete_);
    // The binding points into the caller's text, which may be gone after the return.
    sqlite3_clear_bindings(delete_);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    if (db_ == nullptr) {
        return;
    }
    const int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail("Preferences delete failed: " + Describe(db_, rc));
    } else if (!inTransaction_) {
        ++succeededWrites_;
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

// There is no conversion between number types: after SetInt("volume", 5), GetFloat("volume", 1.f)
// returns 1.
float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const auto* v = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return v != nullptr ? *v : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    // The alternative is named because std::string does not convert implicitly from a string_view.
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

// Shared by the setters and by Open when it keeps odd entries. The map is updated before the disk,
// so the new value is readable at once, in a memory-only store or after a failed write as well.
void PrefsStore::Write(std::string_view key, const Value& value) {
    values_.insert_or_assign(std::string(key), value);
    if (upsert_ == nullptr) {
        return;
    }
    sqlite3_reset(upsert_);
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    // Files already on disk carry these numbers, so reordering the alternatives of Value would
    // make old rows read as another type. These checks stop such a build.
    static_assert(std::is_same_v<std::variant_alternative_t<kKindString, Value>, std::string>);
    static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, Value>, int>);
    static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, Value>, float>);
    if (const auto* s = std::get_if<std::string>(&value)) {
        BindText(upsert_, 3, *s);
    } else if (const auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else {
        // Widening to double is exact and LoadValues narrows back to the same float: 0.1f is
        // stored as about 0.100000001490116 and returns as 0.1f.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(value)));
    }
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        Fail("Preferences write failed: " + Describe(db_, rc), key);
    } else if (!inTransaction_) {
        ++succeededWrites_;
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void PrefsStore::Flush() {
    // A checkpoint cannot run inside our own open transaction; the outermost batch end comes first.
    if (db_ == nullptr || batchDepth_ > 0) {
        return;
    }
    // TRUNCATE copies the WAL into the main file and then cuts it to zero length. A failure is
    // only a warning and not a failed write, because the committed data is still in the WAL.
    if (sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning(std::string("Preferences checkpoint failed: ") + sqlite3_errmsg(db_), path_.string());
    }
}

void PrefsStore::Begin() {
    // The depth rises even without a database, so each Commit finds its matching Begin. Inner
    // batches join the transaction already open.
    if (batchDepth_++ > 0 || db_ == nullptr) {
        return;
    }
    // IMMEDIATE takes the write lock now, so a conflict with another connection shows up here and
    // not halfway through the batch.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        inTransaction_ = true;
    } else {
        // inTransaction_ stays false, so each write commits and counts by itself and the matching
        // Commit has nothing to do.
        Log::Error("Preferences batch could not start, writing entries one by one: " + Describe(db_, rc));
    }
}

void PrefsStore::Commit() {
    // With two nested batches the depth goes 2 to 1 at the inner end, which returns here, and 1 to
    // 0 at the outer end, which commits. The test for 0 keeps the count from going negative.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !inTransaction_) {
        return;
    }
    inTransaction_ = false;
    // Autocommit being on means no transaction is open any more; some errors, such as a full disk,
    // make SQLite roll back by itself, and a COMMIT would then fail for want of a transaction.
    if (sqlite3_get_autocommit(db_) != 0) {
        // SQLite already rolled the transaction back after a failed write.
        Fail("Preferences batch was rolled back by an earlier failure", path_.string());
        return;
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail("Preferences batch commit failed: " + Describe(db_, rc), path_.string());
        // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
        // Only the file is rolled back; values_ keeps what the batch set.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        ++succeededWrites_;
    }
}

// Holds a reference, so the store must outlive the batch.
PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
    store_.Begin();
}
// Leaving the scope commits, also when an exception unwinds through it; a batch has no call to
// abandon its writes.
PrefsStore::Batch::~Batch() {
    store_.Commit();
}

} // namespace engine
