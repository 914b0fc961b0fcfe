#pragma once
// One game per data folder: an advisory lock on "<folder>/orb.lock" held for the life of the process.
// Two runs on one folder would each keep their own copy of the saves in memory and write them over each
// other. The kernel drops the lock when the process ends, however it ends, so a crash never leaves a
// lock that blocks the next run.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "orb.lock";

    // Takes the lock on an existing folder. On failure returns nothing and sets error to a sentence
    // for the player (another run holds it, naming its process id when known, or why it cannot be made).
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace engine
