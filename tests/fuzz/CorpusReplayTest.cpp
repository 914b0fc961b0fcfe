// Replays the committed fuzz corpus through the same entry points in the ordinary build, so what the
// fuzzers once found (and the seeds they grew from) stays fixed.

#include "tests/fuzz/FuzzEntryPoints.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void ReplayCorpus(const std::string& Target, void (*Entry)(const uint8_t*, size_t)) {
    const fs::path Dir = fs::path(ORB_FUZZ_CORPUS_DIR) / Target;
    ASSERT_TRUE(fs::is_directory(Dir)) << Dir;
    size_t Files = 0;
    for (const auto& File : fs::directory_iterator(Dir)) {
        SCOPED_TRACE(File.path().string());
        std::ifstream In(File.path(), std::ios::binary);
        const std::string Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
        Entry(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
        ++Files;
    }
    EXPECT_GT(Files, 0u);
}

TEST(FuzzCorpusTest, SavedRecordsAreReadWithoutHarm) {
    ReplayCorpus("saved_record", &Orb::fuzz::ReadSavedRecord);
}

TEST(FuzzCorpusTest, ContentFilesAreReadWithoutHarm) {
    ReplayCorpus("content_file", &Orb::fuzz::ReadContentFile);
}

} // namespace
