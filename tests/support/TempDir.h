#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. The name carries a prefix, the process id, a counter and the running test's name, so
// tests running side by side in several processes never share one.
//
//   const Orb::test::TempDir Dir("orb-prefs");
//   engine::Engine Eng(engine::EngineConfig{.dataDir = Dir.path()});

#include <filesystem>
#include <string>

namespace Orb::test {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "orb-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace Orb::test
