// Position, rotation and scale of a scene object, and its place among its parent's children. The world pose
// is worked out when it is read after a change and kept until this transform or an ancestor changes again.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    // Writing the value a transform already has (a standing character's controller every frame) changes
    // nothing, so it does not make the transform and everything under it work out its world pose again.
    void localPosition(Vec3 value) {
        if (value == localPosition_) return;
        localPosition_ = value;
        MarkWorldChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void localRotation(Quat value) {
        const Quat normalized = glm::normalize(value);
        if (normalized == localRotation_) return;
        localRotation_ = normalized;
        MarkWorldChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 value) {
        if (value == localScale_) return;
        localScale_ = value;
        MarkWorldChanged();
    }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void localEulerAngles(Vec3 degrees) { localRotation(EulerDegrees(degrees.x, degrees.y, degrees.z)); }

    Vec3 position() const;
    void position(Vec3 world);
    Quat rotation() const;
    void rotation(Quat world);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void eulerAngles(Vec3 degrees) { rotation(EulerDegrees(degrees.x, degrees.y, degrees.z)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void Translate(Vec3 worldOffset) { position(position() + worldOffset); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(Vec3 degrees) { localRotation(localRotation_ * EulerDegrees(degrees.x, degrees.y, degrees.z)); }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3(0, 1, 0));

    const Mat4& localToWorldMatrix() const;
    // Counts the changes of the world pose (its own or an ancestor's): equal counts mean it has not moved
    // in between, so a per-frame sync can skip it without any matrix work.
    uint64_t worldChanges() const { return worldChanges_; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position and rotation unless told otherwise.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // This transform and everything under it must work out its world pose again when next read.
    void MarkWorldChanged();
    void UpdateWorld() const;

    GameObject& owner_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world pose as last worked out. While worldStale_ is false, no ancestor's is stale either.
    mutable Mat4 world_{1};
    mutable Mat4 worldInverse_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    // Every child is stale (and so everything under them): a change here need not visit them again. A
    // crowd's roots move every frame while nobody reads the parts hanging under them.
    mutable bool childrenStale_ = false;
    uint64_t worldChanges_ = 0;
};

}  // namespace engine
