/*
 * Names asset kinds for messages and builds objects through a template's stored factory, logging
 * an error when nothing comes back.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/core/Log.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Template:
        return "object template";
    case AssetKind::Text:
        return "text asset";
    case AssetKind::Sprite:
        return "sprite";
    }
    // Reached only by a value outside the enumerators.
    return "asset";
}

ObjectTemplate::ObjectTemplate(std::string address, Factory factory)
    : address_(std::move(address)), factory_(std::move(factory)) {}

GameObject* ObjectTemplate::Instantiate(Engine& engine, GameObject* parent) const {
    // Calling an empty std::function would throw, so a missing factory is treated like one that
    // returned null.
    GameObject* made = factory_ ? factory_(engine, parent) : nullptr;
    if (!made) {
        Log::Error("Object template '" + address_ + "' made no object", address_);
    }
    return made;
}

} // namespace engine
