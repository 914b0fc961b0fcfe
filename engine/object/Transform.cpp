/*
 * Composes each object's local position, z rotation and scale with those of its parents, and
 * maintains the parent/child links they compose through. Setters mark a subtree dirty; the next
 * world read recomputes from the root down and caches the result per transform. The cache depends
 * on one rule: a clean transform has only clean ancestors, so marking can stop at one already
 * dirty. Reparenting keeps both sides of the link and the owner's active state in step.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.f) {
        return v;
    }
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Unscale(Vec3 a, Vec3 b) {
    return {b.x != 0 ? a.x / b.x : 0.f, b.y != 0 ? a.y / b.y : 0.f, b.z != 0 ? a.z / b.z : 0.f};
}
} // namespace

void Transform::MarkSubtreeDirty() {
    // Clean until now: read since the last change, so whoever kept the version has seen it.
    dirty_ = true;
    // Bumped once per clean-to-dirty change, not per set: three sets without a read in between
    // raise it by one.
    ++version_;
    for (GameObject* child : children_) {
        child->transform().MarkDirty();
    }
}

const Transform::World& Transform::WorldValues() const {
    if (!dirty_) {
        return world_;
    }
    // Reading the parent's world values first cleans every ancestor. Were this transform cleaned
    // under a dirty parent, the parent's next change would stop at its own dirty flag and leave
    // the cache here stale.
    if (parent_) {
        const Transform& p = parent_->transform();
        const World& pw = p.WorldValues();
        world_.position = p.TransformPoint(localPosition_);
        world_.rotationZ = localEulerAngles_.z + pw.rotationZ;
        world_.scale = Scale(pw.scale, localScale_);
    } else {
        world_ = {localPosition_, localEulerAngles_.z, localScale_};
    }
    dirty_ = false;
    return world_;
}

// Scales, rotates, then translates, one level at a time up to the root. With position (10, 0),
// rotation 90 and scale 2, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = RotateZ(Scale(local, localScale_), localEulerAngles_.z) + localPosition_;
    return parent_ ? parent_->transform().TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down, so the parent's inverse runs first and each level
// reverses its steps: subtract, rotate back, unscale. An axis with zero scale has no inverse and
// gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
    return Unscale(RotateZ(p - localPosition_, -localEulerAngles_.z), localScale_);
}

Vec3 Transform::Position() const {
    return WorldValues().position;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->transform().InverseTransformPoint(world) : world);
}

float Transform::WorldRotationZ() const {
    return WorldValues().rotationZ;
}

Vec3 Transform::LossyScale() const {
    return WorldValues().scale;
}

void Transform::SetRotationZ(float worldDegrees) {
    // Under a parent turned by 30, a world rotation of 90 is stored as a local 60.
    localEulerAngles_.z = worldDegrees - (parent_ ? parent_->transform().WorldRotationZ() : 0.f);
    MarkDirty();
}

void Transform::Detach() {
    if (parent_) {
        // From the back: a tree is taken apart last child first, so this stays constant time.
        auto& siblings = parent_->transform().children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), &owner_);
        if (it != siblings.rend()) {
            // A reverse iterator's base is one past its element, so it is advanced first to erase
            // the element found.
            siblings.erase(std::next(it).base());
        }
        parent_ = nullptr;
        owner_.RefreshActiveInHierarchy();
        MarkDirty();
    }
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == &owner_) {
        return;
    }
    for (GameObject* p = parent; p; p = p->transform().parent_) {
        if (p == &owner_) {
            return; // would make a cycle
        }
    }
    // Activity and pose are taken before Detach, because both can change once the old parent is
    // gone.
    bool wasActive = owner_.ActiveInHierarchy();
    Vec3 world = Position();
    float worldRot = WorldRotationZ();
    Detach();
    parent_ = parent;
    if (parent_) {
        parent_->transform().children_.push_back(&owner_);
        owner_.sceneId_ = parent_->sceneId_;
    }
    owner_.RefreshActiveInHierarchy();
    MarkDirty();
    if (worldPositionStays) {
        // The position is solved in the new parent's space and doesn't depend on this object's own
        // rotation, so the rotation can follow. Local scale is left alone, so the world scale may
        // change.
        SetPosition(world);
        SetRotationZ(worldRot);
    }
    bool nowActive = owner_.ActiveInHierarchy();
    // Compared across the whole move, after the pose is final, so being briefly without a parent
    // doesn't count as a change.
    if (wasActive != nowActive) {
        owner_.PropagateActivation(nowActive);
    }
}

GameObject* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Siblings may share a name: when the rest of the path fails under one match, the
            // search goes on to the next.
            if (GameObject* found = child->transform().Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

size_t Transform::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->transform().children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        std::erase(siblings, &owner_);
        siblings.push_back(&owner_);
    }
}

void Transform::SetAsFirstSibling() {
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        std::erase(siblings, &owner_);
        siblings.insert(siblings.begin(), &owner_);
    }
}

} // namespace engine
