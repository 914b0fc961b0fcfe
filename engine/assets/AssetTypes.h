#pragma once
// What an address can load: an object template, a text asset or a sprite.

#include <filesystem>
#include <string>

namespace engine {

enum class AssetKind { Template, Text, Sprite };

const char* AssetKindName(AssetKind kind);

struct TextAsset {
    static constexpr AssetKind kKind = AssetKind::Text;
    std::string address;
    std::string text;
};

// The front end turns the path into a texture; the size is the picture's own (SVG width/height or
// viewBox, PNG header).
struct SpriteAsset {
    static constexpr AssetKind kKind = AssetKind::Sprite;
    std::string address;
    std::filesystem::path path; // inside the content folder
    int width = 0;
    int height = 0;
};

} // namespace engine
