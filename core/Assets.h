#pragma once
// Loads pictures by folder and name ("Resource/SOFT.svg") for the whole run.

#include "core/AManager.h"
#include "engine/assets/AssetTypes.h"

#include <functional>
#include <string>

namespace Lumo {

class Assets : public AManager<Assets> {
public:
    // The file extension under which pictures are catalogued.
    static constexpr const char* SpriteExtension = ".svg";

    using SpriteCallback = std::function<void(const engine::SpriteAsset* /*none on failure*/)>;

    // Loads ItemType + "/" + SpriteName + SpriteExtension and hands the sprite (or none, after the
    // warning "Cannot find sprite! {error}") to Callback on a later frame.
    void LoadSpriteByName(const std::string& ItemType, const std::string& SpriteName,
                          SpriteCallback Callback);

    static std::string SpriteAddress(const std::string& ItemType, const std::string& SpriteName);

protected:
    bool DontDOnLoad() const override { return true; }
};

} // namespace Lumo
