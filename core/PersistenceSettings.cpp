/*
 * Picks two strings for the run: the environment's value when it has the exact length and is
 * printable ASCII, else the build default. FromEnvironment resolves both afresh on a call, while
 * Current keeps its first result in a static, so a variable changed later in the run has no effect
 * there.
 */
#include "core/PersistenceSettings.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace Lumo {

namespace {

// Changing either value makes every save written before unreadable.
constexpr std::string_view kBuildInstallIdKey = "InstallId";
constexpr std::string_view kBuildKeySuffix = "q7#Lm2vR!x9";
// Overrides are held to these same lengths, so a build default of another length stops the
// compilation here.
static_assert(kBuildInstallIdKey.size() == PersistenceSettings::kInstallIdKeyLength);
static_assert(kBuildKeySuffix.size() == PersistenceSettings::kKeySuffixLength);

bool IsPrintableAscii(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

// The value itself is never put in the log line: the suffix is part of the save key.
std::string Resolve(const char* variable, std::string_view fallback, size_t length) {
    const char* value = std::getenv(variable);
    if (!value) {
        return std::string(fallback);
    }
    const std::string_view text(value);
    if (text.size() != length || !IsPrintableAscii(text)) {
        engine::Log::Warning(std::string(variable) + " must be " + std::to_string(length) +
                             " printable ASCII characters; the build default is used");
        return std::string(fallback);
    }
    return std::string(text);
}

} // namespace

const std::string_view PersistenceSettings::kDefaultInstallIdKey = kBuildInstallIdKey;
const std::string_view PersistenceSettings::kDefaultKeySuffix = kBuildKeySuffix;

PersistenceSettings PersistenceSettings::FromEnvironment() {
    return {Resolve("ORB_INSTALL_ID_KEY", kDefaultInstallIdKey, kInstallIdKeyLength),
            Resolve("ORB_SAVE_KEY_SUFFIX", kDefaultKeySuffix, kKeySuffixLength)};
}

const PersistenceSettings& PersistenceSettings::Current() {
    static const PersistenceSettings settings = FromEnvironment();
    return settings;
}

} // namespace Lumo
