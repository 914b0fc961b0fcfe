/*
 * Checks a relative path part by part and only then joins it to the content folder; the test is on
 * the text alone and never touches the disk.
 */
#include "engine/assets/ContentPath.h"

#include <algorithm>

namespace engine {

std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& contentDir,
                                                        std::string_view relative, std::string& error) {
    if (relative.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    if (relative.find('\0') != std::string_view::npos) {
        error = "path contains a NUL character";
        return std::nullopt;
    }
    std::string text(relative);
    // Done before the split, so "a\..\b" yields a ".." part on every platform.
    std::replace(text.begin(), text.end(), '\\', '/');
    std::filesystem::path p(text);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        error = "absolute paths are not allowed";
        return std::nullopt;
    }
    // Runs before lexically_normal, which would fold "a/../b" into "b"; here even that is refused.
    for (const auto& part : p) {
        if (part == "..") {
            error = "path leaves the content folder";
            return std::nullopt;
        }
    }
    return contentDir / p.lexically_normal();
}

} // namespace engine
