/*
 * Exercises a preferences store kept in a SQLite file, mostly by writing through one PrefsStore,
 * letting its scope end and checking what a second one reads from the same path. A fixture gives
 * the tests a temporary folder, raw byte access to files and a separate SQLite connection that
 * sees only committed rows. Later tests plant damaged, reshaped, locked or half-written files
 * before opening the store, then check both the log and the bytes left on disk. The last group
 * forks child processes and kills them during writes to check that a commit is whole or absent.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsStore;

class PrefsStoreTest : public testing::Test {
protected:
    // Makes the parent folder first, because some tests plant a file before a store has run. The
    // stream is a temporary, so it is flushed and closed when the statement ends and the bytes are
    // on disk before the caller opens a store.
    static void WriteBytes(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, so a comparison with non-empty expected
    // bytes fails instead of throwing.
    static std::string ReadBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts rows through a second connection, as another process would see the file.
    int64_t RowsSeenByAnotherReader() const {
        sqlite3* db = nullptr;
        // Stays -1 if the open, the prepare or the step fails, which keeps a missing table apart
        // from an empty one that counts 0.
        int64_t rows = -1;
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW) {
                rows = sqlite3_column_int64(stmt, 0);
            }
            // Finalizing a null statement does nothing in SQLite, so this also holds when the
            // prepare failed. The statement has to go before the close, which refuses while one is
            // outstanding.
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }

    // The store's folder does not exist yet: opening it has to make it.
    Orb::test::TempDir tmp_{"orb-prefs"};
    // Members are initialised in the order they are declared, and each path here is built from the
    // member above it, so the order must stay.
    fs::path dir_ = tmp_.path() / "prefs";
    fs::path file_ = dir_ / "prefs.db";
};

TEST_F(PrefsStoreTest, ValuesOfAllKindsSurviveReopen) {
    // The quote and bracket would end an SQL literal if the text were pasted into a statement. The
    // newline and the two-byte UTF-8 letter check that bytes come back unchanged, both as a key
    // and as a value.
    const std::string awkward = "it's \"quoted\"'); DROP TABLE prefs; --\n\xc3\xa9";
    {
        // The inner scope closes this store before the next one opens, so the checks below read
        // the file and not values left in memory.
        PrefsStore store(file_);
        EXPECT_TRUE(fs::exists(file_)); // parent folder created
        store.SetString("name", "Orb");
        store.SetString("empty", "");
        store.SetString(awkward, awkward);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.75f);
        store.SetFloat("tiny", -1.0e-30f);
        store.SetFloat("nan", std::nanf(""));
        store.SetInt("name2", 1);
        store.SetString("name2", "replaced"); // the last write wins, whatever its type
    }
    PrefsStore store(file_);
    EXPECT_EQ(store.GetString("name"), "Orb");
    // An empty string is a stored value, not a missing one: the key exists and the given default
    // is not used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString(awkward), awkward);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetFloat("tiny"), -1.0e-30f);
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("name2"), "replaced");

    std::vector<std::string> keys;
    for (const auto& e : store.Entries()) {
        keys.push_back(e.key);
    }
    // Entries come sorted by key and not in the order they were written: "name2" follows "name",
    // and both precede "nan" because 'm' sorts before 'n'. "name2" was written twice with
    // different types and still appears once.
    EXPECT_EQ(keys, (std::vector<std::string>{"empty", awkward, "max", "min", "name", "name2", "nan", "tiny",
                                              "volume"}));
    EXPECT_TRUE(store.MovedAsidePath().empty());
}

TEST_F(PrefsStoreTest, AnotherTypeReadsAsDefault) {
    {
        PrefsStore store(file_);
        store.SetInt("count", 7);
        store.SetString("text", "7");
    }
    PrefsStore store(file_);
    // No conversion happens between types: the integer 7 is neither "7" nor 7.0, and the text "7"
    // is not the integer 7. The last check shows that the mismatched reads left the stored value
    // alone.
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetFloat("count", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetInt("count"), 7);
}

TEST_F(PrefsStoreTest, DeletesAreWrittenThrough) {
    {
        PrefsStore store(file_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that does not exist must leave the other entries as they were.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
    }
    {
        // Reopening shows that the single delete reached the file. The same store then clears
        // everything, and a third opening checks that the clearing was saved too.
        PrefsStore store(file_);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
    }
    PrefsStore store(file_);
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PrefsStoreTest, BatchCommitsAsOneAtTheOutermostEnd) {
    {
        PrefsStore store(file_);
        store.SetInt("before", 1);
        // Outside a batch a write commits by itself, so the other connection already counts the
        // row.
        EXPECT_EQ(RowsSeenByAnotherReader(), 1);
        {
            PrefsStore::Batch outer(store);
            store.SetString("user", "u");
            {
                // The end of this nested batch must not commit. If it did, the other reader would
                // see "user" and "inventory" without "tasks", a half-finished save.
                PrefsStore::Batch inner(store);
                store.SetString("inventory", "i");
                store.DeleteKey("before");
            }
            // Nothing reaches the file until the outer batch ends, but the store already reads it.
            EXPECT_EQ(RowsSeenByAnotherReader(), 1);
            // The store answers from its own pending state, while the other reader still counts
            // the single old row, "before".
            EXPECT_EQ(store.GetString("inventory"), "i");
            store.SetString("tasks", "t");
        }
        // One row before, less the deleted "before", plus "user", "inventory" and "tasks", makes
        // 3, all arriving with the outer commit.
        EXPECT_EQ(RowsSeenByAnotherReader(), 3);
    }
    PrefsStore store(file_);
    EXPECT_FALSE(store.HasKey("before"));
    EXPECT_EQ(store.GetString("user"), "u");
    EXPECT_EQ(store.GetString("inventory"), "i");
    EXPECT_EQ(store.GetString("tasks"), "t");
}

TEST_F(PrefsStoreTest, FlushEmptiesTheWriteAheadLog) {
    PrefsStore store(file_);
    // The store stays open for the whole test, since SQLite normally removes the log when the last
    // connection closes and there would be no size to look at.
    store.SetString("k", std::string(10000, 'x'));
    const fs::path wal = fs::path(file_.string() + "-wal");
    // A fatal check, because fs::file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
    store.Flush();
    EXPECT_EQ(fs::file_size(wal), 0u);
}

TEST_F(PrefsStoreTest, DamagedFilesAreMovedAsideNeverOverwritten) {
    const std::string garbage1(4096, '\x5a');
    const std::string garbage2 = "not a database at all, just some words that are long enough to matter....";
    const fs::path aside1 = file_.string() + ".corrupt-1";
    const fs::path aside2 = file_.string() + ".corrupt-2";

    WriteBytes(file_, garbage1);
    // A log left beside a damaged database belongs to that database. If it stayed behind, it would
    // sit next to the new file of the same name.
    WriteBytes(file_.string() + "-wal", "stale wal");
    {
        // Captures before the store is built, because the damage is reported while opening.
        LogCapture log;
        PrefsStore store(file_);
        EXPECT_EQ(store.MovedAsidePath(), aside1);
        EXPECT_EQ(log.Count(LogLevel::Error, "Preferences file " + file_.string() + " is damaged"), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + aside1.string()));
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("fresh", 5);
    }
    EXPECT_EQ(ReadBytes(aside1), garbage1);
    EXPECT_EQ(ReadBytes(aside1.string() + "-wal"), "stale wal"); // moved with its file, not replayed
    {
        PrefsStore store(file_);
        // The path describes this opening only: the replacement file is sound, so nothing was
        // moved this time.
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_EQ(store.GetInt("fresh"), 5);
    }

    // Overwrites the now healthy store with other garbage. The name ending in 1 is taken, so the
    // next one has to be used and the first copy must survive.
    WriteBytes(file_, garbage2);
    {
        LogCapture log;
        PrefsStore store(file_);
        EXPECT_EQ(store.MovedAsidePath(), aside2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + aside2.string()));
        EXPECT_FALSE(store.HasKey("fresh"));
    }
    EXPECT_EQ(ReadBytes(aside1), garbage1);
    EXPECT_EQ(ReadBytes(aside2), garbage2);
}

TEST_F(PrefsStoreTest, DamagedPagesInARealStoreAreMovedAside) {
    {
        PrefsStore store(file_);
        // 300 values of 200 bytes make at least 60000 bytes, enough for the overwritten range
        // below to fall well inside the data.
        for (int i = 0; i < 300; ++i) {
            store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    // Scribble over the middle of the file, keeping the SQLite header intact.
    std::string bytes = ReadBytes(file_);
    ASSERT_GT(bytes.size(), 20000u);
    // Overwrites bytes 8192 to 16383. The header at the start still names a SQLite database, so
    // the damage can only be found by looking past it.
    std::fill(bytes.begin() + 8192, bytes.begin() + 16384, '\xff');
    WriteBytes(file_, bytes);

    LogCapture log;
    PrefsStore store(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences file " + file_.string() + " is damaged"));
    EXPECT_EQ(ReadBytes(store.MovedAsidePath()), bytes);
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PrefsStoreTest, ATableOfAnotherShapeCountsAsDamaged) {
    fs::create_directories(dir_);
    sqlite3* db = nullptr;
    // Builds a valid database through SQLite itself, so nothing is corrupt at page level and only
    // the columns of the table are wrong.
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string original = ReadBytes(file_);

    LogCapture log;
    PrefsStore store(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong shape"));
    EXPECT_EQ(ReadBytes(store.MovedAsidePath()), original);
    // A fresh table of the right shape must have replaced the old one on disk, which the second
    // connection confirms.
    store.SetInt("works", 1);
    EXPECT_EQ(RowsSeenByAnotherReader(), 1);
}

// An entry whose kind column was changed behind the game's back reads as missing, so the game would
// save its defaults over it: its value is kept first, once, and a later save loses nothing.
TEST_F(PrefsStoreTest, AnEntryOfUnknownFormIsKeptAsideBeforeASaveReplacesIt) {
    {
        PrefsStore store(file_);
        store.SetString("UserData_cr", "five battles");
        store.SetInt("Count", 7);
    }
    // Edits the rows directly while no store is open. Only the kind column changes, so the values
    // "five battles" and 7 are still there to be rescued.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(
            db, "UPDATE prefs SET kind=2 WHERE key='UserData_cr'; UPDATE prefs SET kind=0 WHERE key='Count';",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // The first run makes the kept copies and warns. The second finds them already made, so it
    // must show the same values without a second warning.
    for (int Run = 0; Run < 2; ++Run) {
        LogCapture log;
        PrefsStore store(file_);
        EXPECT_FALSE(store.HasKey("UserData_cr")) << Run;
        EXPECT_EQ(store.GetString(std::string("UserData_cr") + PrefsStore::kUnknownFormSuffix),
                  "five battles");
        // The integer 7 is kept as text, so it is read back with GetString.
        EXPECT_EQ(store.GetString(std::string("Count") + PrefsStore::kUnknownFormSuffix), "7");
        EXPECT_EQ(log.Contains(LogLevel::Warning, "kept under UserData_cr.unknown-form"), Run == 0);
        if (Run == 0) {
            store.SetString("Other", "x"); // the entry itself stays as it is until the game saves it
        }
    }
    PrefsStore store(file_);
    // The save that would have destroyed the value: it replaces the unreadable entry, and the kept
    // copy must not change.
    store.SetString("UserData_cr", "defaults");
    EXPECT_EQ(store.GetString("UserData_cr.unknown-form"), "five battles");
}

TEST_F(PrefsStoreTest, UnusableFolderKeepsValuesInMemory) {
    // A plain file in the middle of the path makes creating the folder fail even for a user whom
    // permissions would not stop.
    WriteBytes(dir_ / "file", "a file where a folder should be");
    LogCapture log;
    PrefsStore store(dir_ / "file" / "prefs.db");
    // One error for the whole failed opening, checked before the writes below.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
    store.SetFloat("f", 1.5f);
    {
        // Batches and Flush have to work without a database behind them, so callers need no
        // special case.
        PrefsStore::Batch batch(store);
        store.SetInt("i", 2);
    }
    store.Flush();
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetInt("i"), 2);
    EXPECT_EQ(ReadBytes(dir_ / "file"), "a file where a folder should be");
}

TEST_F(PrefsStoreTest, EmptyPathIsMemoryOnly) {
    LogCapture log;
    // With no path, memory is the intended place for values, so unlike the unusable folder above
    // this logs nothing.
    PrefsStore store;
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(log.Lines().empty());
}

// ---- Kills ----

// A child that saves numbered batches as fast as it can and reports each commit on a pipe; the parent
// kills it at a random moment and returns the last number it heard of (-1: none).
int SaveUntilKilled(const fs::path& file, int killAfterUs) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        // Differs from -1, which means that no commit was heard of, so the caller's check for at
        // least -1 stops the test.
        return -2;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        engine::Log::SetPrinting(false);
        PrefsStore store(file);
        // Goes on from the number in the store, so the count keeps rising over several children
        // that share a file.
        int first = store.GetInt("n", -1) + 1;
        for (int n = first;; ++n) {
            {
                PrefsStore::Batch batch(store);
                // The three values all follow from n, so a mix of two saves would show. For n = 8
                // the record is 3500 letters 'i' and check is 56.
                store.SetInt("n", n);
                // A record big enough to span pages, so a torn write would show.
                store.SetString("record", std::string(3000 + n % 7 * 500, static_cast<char>('a' + n % 26)));
                store.SetInt("check", n * 7);
            }
            // Sent only after the batch scope has ended, so a number on the pipe stands for a
            // finished commit. A write this small to a pipe is atomic, so the parent does not read
            // half a number.
            if (write(pipeFds[1], &n, sizeof n) != sizeof n) {
                // Leaves without running the exit handlers and test framework code copied from the
                // parent by fork.
                _exit(1);
            }
        }
    }
    // The parent must drop its own write end, or the read loop below would wait forever after the
    // child has died.
    close(pipeFds[1]);
    usleep(static_cast<useconds_t>(killAfterUs));
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so its file locks are released before the caller opens the
    // store. Numbers already in the pipe survive the child and are drained afterwards.
    waitpid(pid, &status, 0);
    int last = -1, n = 0;
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) {
        last = n;
    }
    close(pipeFds[0]);
    return last;
}

TEST_F(PrefsStoreTest, AKillAtAnyMomentLeavesTheLastCommittedSave) {
    // Seeded, so a failure can be replayed; half the kills land while a new store is being made.
    std::mt19937 random(20261224);
    constexpr int kTries = 50;
    int killedBeforeTheFile = 0, killedBeforeTheFirstCommit = 0;
    int previous = -1; // the count the last try left in the store
    for (int t = 0; t < kTries; ++t) {
        // Even tries start without a folder, and odd ones go on with the store the try before them
        // left.
        const bool fresh = t % 2 == 0;
        if (fresh) {
            fs::remove_all(dir_);
        }
        const int heard = SaveUntilKilled(file_, static_cast<int>(random() % (fresh ? 60000 : 30000)));
        ASSERT_GE(heard, -1) << "try " << t;
        // A child killed before its first report leaves what the one before it committed.
        const int committed = std::max(heard, fresh ? -1 : previous);
        killedBeforeTheFile += fresh && !fs::exists(file_) ? 1 : 0;
        killedBeforeTheFirstCommit += fresh && fs::exists(file_) && heard < 0 ? 1 : 0;

        LogCapture log;
        {
            PrefsStore store(file_);
            SCOPED_TRACE("try " + std::to_string(t) + ", last commit heard " + std::to_string(committed));
            EXPECT_EQ(log.CountAt(LogLevel::Error), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
            EXPECT_TRUE(store.MovedAsidePath().empty());
            // The reported commit is there; at most one more finished before its report got out.
            const int n = store.GetInt("n", -1);
            previous = n;
            EXPECT_GE(n, committed);
            // The kill can land between the commit and its report: after hearing 12, the store may
            // hold 13 but not 14.
            EXPECT_LE(n, committed + 1);
            if (n >= 0) {
                EXPECT_EQ(store.GetInt("check"), n * 7);
                EXPECT_EQ(store.GetString("record"),
                          std::string(3000 + n % 7 * 500, static_cast<char>('a' + n % 26)));
            }
            // And the game goes on saving.
            store.SetInt("after", t);
            EXPECT_TRUE(store.SavesToDisk());
            EXPECT_EQ(store.FailedWrites(), 0);
        }
        // Opens the file once more after the store above has closed, so the value must come from
        // disk.
        EXPECT_EQ(PrefsStore(file_).GetInt("after", -1), t);
    }
    // Leftovers of a killed creation are cleaned up by the next open.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
    }
    // Recorded and not asserted, since the counts depend on how fast the machine runs.
    RecordProperty("KilledBeforeTheFile", killedBeforeTheFile);
    RecordProperty("KilledBeforeTheFirstCommit", killedBeforeTheFirstCommit);
}

TEST_F(PrefsStoreTest, AHotJournalIsRolledBackNotMovedAside) {
    // A store in rollback-journal mode, killed in the middle of a transaction: the journal is hot.
    fs::create_directories(dir_);
    {
        PrefsStore store(file_);
        store.SetInt("n", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // The mode is stored in the file, so the child's own connection below also uses a rollback
    // journal.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* child = nullptr;
        sqlite3_open(file_.c_str(), &child);
        // With a cache of one page, SQLite must write changed pages into the database before any
        // commit. The file then really holds unfinished data that only the journal can undo.
        sqlite3_exec(child, "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 2 WHERE key = 'n';",
                     nullptr, nullptr, nullptr);
        for (int i = 0; i < 400; ++i) {
            const std::string sql =
                "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 0, '" + std::string(2000, 'x') + "')";
            sqlite3_exec(child, sql.c_str(), nullptr, nullptr, nullptr);
        }
        // Dies with the transaction open, leaving no chance to roll back or remove the journal. It
        // also keeps the child from running on into the parent's checks.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Without a journal on disk the rest would pass without testing recovery.
    ASSERT_TRUE(fs::exists(file_.string() + "-journal"));

    LogCapture log;
    PrefsStore store(file_);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0u);
    EXPECT_TRUE(store.MovedAsidePath().empty());
    // The old value is back and the inserted rows are gone, so the transaction was undone as a
    // whole.
    EXPECT_EQ(store.GetInt("n"), 1);
    EXPECT_FALSE(store.HasKey("k0"));
    store.SetInt("n", 3);
    EXPECT_EQ(RowsSeenByAnotherReader(), 1);
}

TEST_F(PrefsStoreTest, AFileThatCannotBeUsedNowIsNamedAndLeftAlone) {
    {
        PrefsStore store(file_);
        store.SetString("kept", "yes");
    }
    const std::string before = ReadBytes(file_);
    // Another program holds a write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Leaves write-ahead logging first: in that mode readers can carry on beside a writer, while
    // in rollback mode BEGIN EXCLUSIVE shuts them out too.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        PrefsStore store(file_);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "locked by another program")) << store.LastError();
        // A lock passes, so it must not be treated as damage: moving the file would take it away
        // from the program using it.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "damaged"));
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_FALSE(store.SavesToDisk());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone, the same path opens normally with its old contents.
    PrefsStore store(file_);
    EXPECT_EQ(store.GetString("kept"), "yes");
}

} // namespace
