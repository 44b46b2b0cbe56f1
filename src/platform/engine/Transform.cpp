/*
 * Keeps a tree of local poses and works out world poses lazily. A change marks the transform and
 * its descendants stale; a read calls UpdateWorld, which asks the parent first and so refreshes
 * stale ancestors on the way. World-space setters convert into the parent's space and go through
 * the local setters, which do the marking.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace engine {

void Transform::MarkWorldChanged() {
    // Counted before the early returns, so changing an already stale transform still shows in
    // worldChanges().
    ++worldChanges_;
    // A stale transform's children are stale already: nothing under it was read since it went stale.
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    if (childrenStale_) return;
    for (Transform* child : children_) child->MarkWorldChanged();
    childrenStale_ = true;
}

void Transform::UpdateWorld() const {
    // Translation, rotation and scale written straight into one matrix: the rotation's columns scaled.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1);
    if (parent_) {
        // Must come first: localToWorldMatrix() refreshes a stale parent, which makes the parent's
        // worldRotation_ and worldScale_ read below current.
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied axis by axis, so under a rotated, unevenly scaled hierarchy it only
        // approximates the scale held in the matrix.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    // This child is fresh again, so the parent's next change has to visit its children.
    if (parent_) parent_->childrenStale_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldStale_) UpdateWorld();
    return world_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::position(Vec3 world) {
    localPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (worldStale_) UpdateWorld();
    return worldRotation_;
}

void Transform::rotation(Quat world) {
    localRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    if (worldStale_) UpdateWorld();
    return worldScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // UpdateWorld leaves inverseStale_ set, so the matrix inverse is paid for only when a point is
    // converted back.
    if (worldStale_ || inverseStale_) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        inverseStale_ = false;
    }
    return Vec3(worldInverse_ * Vec4(world, 1));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    if (glm::length(direction) < 1e-6f) return;
    rotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // Parenting under a descendant would close a loop, and the walk in IsChildOf would never end.
    if (newParent && newParent->IsChildOf(*this)) return;
    // Read before detaching, while the old parent still contributes to the pose.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The flag claims that every child is stale, which the newcomer may not be yet.
        parent_->childrenStale_ = false;
    }
    MarkWorldChanged();
    if (worldPositionStays) {
        // Only position and rotation are restored; the local scale is kept, so the world scale can
        // change with the parent.
        position(worldPosition);
        rotation(worldRotation);
    }
    owner_.RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkWorldChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // For "a/b" each child named "a" is searched for "b"; if one lacks it, the next child of
        // the same name is tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* step = this; step; step = step->parent_) {
        if (step == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
