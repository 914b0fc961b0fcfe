/*
 * Builds an offscreen SDL front end whose sprite addresses resolve to files under a content
 * folder.
 */
#pragma once
// Screenshot tests draw offscreen and find sprites straight in the content folder.

#include "app/SdlFrontEnd.h"

#include <filesystem>
#include <memory>
#include <string>

namespace app::test {

// An address that names no regular file gives a default SpriteFile instead of an error.
inline SpriteFile ContentSprite(const std::filesystem::path& Content, const std::string& Address) {
    const std::filesystem::path File = Content / Address;
    return std::filesystem::is_regular_file(File) ? SpriteFile{SpriteFile::State::Ready, File} : SpriteFile{};
}

inline std::unique_ptr<SdlFrontEnd> OpenOffscreen(const std::filesystem::path& Content) {
    SdlFrontEndConfig Config;
    Config.offscreen = true;
    auto Front = std::make_unique<SdlFrontEnd>(Config);
    // Content is captured by value, so the resolver can outlive the caller's path.
    Front->resolveSprite = [Content](const std::string& Address) { return ContentSprite(Content, Address); };
    return Front;
}

} // namespace app::test
