#pragma once
// Position, rotation (Euler degrees) and scale relative to the parent. The arena is the x/y plane:
// world positions compose through the parents' z rotation and scale. The world values are cached until
// this transform or one of its parents changes (a change marks the subtree), so reading a position
// costs nothing however deep the object sits.

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    // Relative to the parent. Written only through the setters, so derived world values can be cached.
    Vec3 LocalPosition() const { return localPosition_; }
    Vec3 LocalEulerAngles() const { return localEulerAngles_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 value) {
        localPosition_ = value;
        MarkDirty();
    }
    void SetLocalEulerAngles(Vec3 value) {
        localEulerAngles_ = value;
        MarkDirty();
    }
    void SetLocalScale(Vec3 value) {
        localScale_ = value;
        MarkDirty();
    }
    // World rotation about z, in degrees; the parent's rotation is kept.
    void SetRotationZ(float worldDegrees);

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
    // Grows whenever the world values may have changed (this transform or a parent was set), so a
    // reader that kept it can skip an unchanged transform without reading it.
    uint32_t Version() const { return version_; }

private:
    friend class GameObject;
    friend class Engine;
    struct World {
        Vec3 position;
        float rotationZ = 0;
        Vec3 scale = Vec3::One();
    };
    void Detach();
    void MarkDirty() {
        if (!dirty_) {
            MarkSubtreeDirty(); // a dirty transform's subtree is dirty already
        }
    }
    void MarkSubtreeDirty();
    const World& WorldValues() const;
    GameObject& owner_;
    Vec3 localPosition_;
    Vec3 localEulerAngles_;
    Vec3 localScale_ = Vec3::One();
    mutable World world_;
    mutable bool dirty_ = true; // when set, every descendant's is set too
    uint32_t version_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

} // namespace engine
