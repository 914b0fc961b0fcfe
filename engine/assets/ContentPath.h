#pragma once
// Paths named by addresses and content files must stay inside the content folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// contentDir joined with a relative path that may not be empty, absolute or climb out with "..";
// '\' counts as a separator. Otherwise nullopt and the reason in error.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& contentDir,
                                                        std::string_view relative, std::string& error);

} // namespace engine
