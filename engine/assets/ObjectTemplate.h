#pragma once
// An object template: a registered factory that builds a fresh object tree each time it is
// instantiated (the game's templates read their tunables from content when they build).

#include "engine/assets/AssetTypes.h"

#include <functional>
#include <string>

namespace engine {

class Engine;
class GameObject;

class ObjectTemplate {
public:
    static constexpr AssetKind kKind = AssetKind::Template;
    using Factory = std::function<GameObject*(Engine&, GameObject* parent)>;

    ObjectTemplate(std::string address, Factory factory);

    const std::string& Address() const { return address_; }
    // A new object (under parent, when given); nullptr, with an error line, if the factory made none.
    GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;

private:
    std::string address_;
    Factory factory_;
};

} // namespace engine
