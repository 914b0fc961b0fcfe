#pragma once
// Position, rotation (Euler degrees) and scale relative to the parent. The arena is the x/y plane:
// world positions compose through the parents' z rotation and scale.

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale = Vec3::One();

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float WorldRotationZ() const;
    Vec3 LossyScale() const;
    // Maps a point from this transform's local space to world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    GameObject* Parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // A direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    size_t SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    GameObject& Owner() const { return owner_; }

private:
    friend class GameObject;
    friend class Engine;
    void Detach();
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

} // namespace engine
