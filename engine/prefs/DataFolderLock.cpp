/*
 * Claims a data folder by opening its lock file, taking a non-blocking exclusive flock and then
 * writing the process id into it. The returned object owns the descriptor, and the lock lasts as
 * long as that descriptor stays open. A second run that is refused reads the id back for its error
 * text.
 */
#include "engine/prefs/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// The process id the holder wrote into the lock file, empty when it cannot be read.
std::string HolderPid(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof(buf) - 1, 0);
    // A holder that has locked but not yet written its id gives zero bytes, and the message then
    // omits the process.
    if (n <= 0) {
        return {};
    }
    std::string_view text(buf, static_cast<size_t>(n));
    // Stops at the newline after the id: "4321\n" gives "4321". Without a non-digit, end is npos
    // and the whole text is kept.
    const size_t end = text.find_first_not_of("0123456789");
    return std::string(text.substr(0, end));
}

} // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the lock file " + file.string() + " cannot be opened: " + ErrnoText(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls that follow may overwrite errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string pid = HolderPid(fd);
            error = "another orb is already running on the data folder " + folder.string() +
                    (pid.empty() ? std::string() : " (process " + pid + ")") +
                    "; quit it first or pass another --data-dir";
        } else {
            error = "the data folder " + folder.string() + " cannot be locked: " + ErrnoText(err);
        }
        ::close(fd);
        return std::nullopt;
    }
    // Only for the message of a second run; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, so a shorter id leaves no digits of a longer old one: "77" over "4321" would
    // otherwise keep the trailing "1".
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return DataFolderLock(fd);
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up before the other one is taken over.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing the last descriptor releases the lock
    }
}

} // namespace engine
