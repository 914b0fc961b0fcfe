#include "tests/support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <system_error>
#include <unistd.h>

namespace Orb::test {

namespace fs = std::filesystem;

namespace {
// Parameterised tests are named like "Case/0"; keep the name to one path element.
std::string CurrentTestName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "";
    for (char& c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) {
            c = '_';
        }
    }
    return name;
}
} // namespace

TempDir::TempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const fs::path base = fs::temp_directory_path();
    const std::string test = CurrentTestName();
    for (;;) {
        std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        if (!test.empty()) {
            name += "-" + test;
        }
        // A folder left by an earlier process with the same id is skipped, never reused.
        std::error_code ec;
        if (fs::create_directory(base / name, ec)) {
            path_ = base / name;
            return;
        }
        if (ec && ec != std::errc::file_exists) {
            throw fs::filesystem_error("cannot create a temporary folder", base / name, ec);
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

} // namespace Orb::test
