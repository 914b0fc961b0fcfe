#pragma once
// Where the save key comes from: the name of the preference that holds the install identifier and the
// fixed suffix joined to it. Both have build defaults; a build or test run may override them through
// ORB_INSTALL_ID_KEY and ORB_SAVE_KEY_SUFFIX. The suffix is key material: never log or show it.

#include <string>
#include <string_view>

namespace Lumo {

struct PersistenceSettings {
    static constexpr size_t kInstallIdKeyLength = 9;
    static constexpr size_t kKeySuffixLength = 11;
    static const std::string_view kDefaultInstallIdKey;
    static const std::string_view kDefaultKeySuffix;

    std::string InstallIdKey;
    std::string KeySuffix;

    // Reads the environment now; an override of the wrong length or with non-ASCII characters gets a
    // warning and the default.
    static PersistenceSettings FromEnvironment();
    // The settings of this run, read from the environment on first use.
    static const PersistenceSettings& Current();
};

} // namespace Lumo
