#pragma once
// The key-value preferences store (string, integer, float) on SQLite in WAL mode. Values are kept in
// memory and written through; writes inside a Batch form one transaction, so a crash leaves either
// the whole logical save or none of it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<std::string, int, float>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens or creates the store file; an empty path keeps the store in memory only. What a killed run
    // left (a hot journal, a WAL) is rolled back or replayed. Only a file that is really damaged is moved
    // aside (an error line names both paths) and a fresh store begins; a file that cannot be used now
    // (read-only, locked, no permission) is left untouched, its values are read when they can be and
    // the store keeps them in memory only. Nothing saved is ever silently overwritten.
    // Inspect reads what is there for a tool: it creates no file and moves nothing aside (a damaged file
    // is reported in LastError), but still opens for writing so a killed run's journal or WAL is applied.
    enum class Access { Play, Inspect };
    // An entry whose stored kind does not match its value is read as missing; its value is kept as
    // text under its key followed by this (once), so a save over it loses nothing.
    static constexpr const char* kUnknownFormSuffix = ".unknown-form";
    explicit PrefsStore(std::filesystem::path file = {}, Access access = Access::Play);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A value stored under another type reads as the default, as a phone's preferences do.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    // All entries ordered by key, values as stored.
    std::vector<Entry> Entries() const;

    // Writes the WAL back into the main file (on going to the background and on quit).
    void Flush();

    const std::filesystem::path& Path() const { return path_; }
    // Whether writes reach the file (false for a memory-only store and for one that could not open).
    bool SavesToDisk() const { return db_ != nullptr; }
    // Writes and commits that failed since the store opened, and the last reason (empty when none).
    int FailedWrites() const { return failedWrites_; }
    int SucceededWrites() const { return succeededWrites_; }
    const std::string& LastError() const { return lastError_; }
    // Where a damaged store file was moved at open, empty when it opened cleanly.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

    // Groups every write made while it lives into one transaction. Batches nest; the outermost commits.
    class Batch {
    public:
        explicit Batch(PrefsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefsStore& store_;
    };

private:
    void Open();
    void Write(std::string_view key, const Value& value);
    void Begin();
    void Commit();
    void Close();
    void Fail(std::string text, std::string_view context = {});

    std::filesystem::path path_;
    Access access_ = Access::Play;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr; // null when the store runs in memory only
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    int batchDepth_ = 0;
    int failedWrites_ = 0;
    int succeededWrites_ = 0;
    std::string lastError_;
    bool inTransaction_ = false;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace engine
