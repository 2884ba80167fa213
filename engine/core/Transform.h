#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent, with the children in
// sibling order (which is also the interface's draw order). World values are derived on demand from
// a cached local-to-world matrix, recomputed after a change to this transform or a parent.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Position() const;
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // Scale in world space, ignoring any shear from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the object so that its forward axis points along the (non-zero) direction.
    void SetForward(Vector3 direction);

    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(world);
    }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

    Transform* Parent() const { return parent; }
    // Moves this object under a new parent (nullptr: to the root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local values are. Refused when it
    // would make a cycle, or while either object is being destroyed.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Root();
    bool IsChildOf(const Transform& other) const;

    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Differs from any value read together with the pose (Position, Rotation, LocalToWorldMatrix,
    // ...) once this transform or a parent changed since: a cache records the stamp when it reads the
    // pose and compares later. Changes while the pose goes unread may leave it as it is.
    std::uint32_t ChangeStamp() const { return changeStamp; }

    // Starts loading the fields that reading or setting the pose touches (see Prefetch), for passes
    // that visit thousands of transforms; no effect on behaviour.
    void PrefetchPose() const {
        Prefetch(&localPosition, static_cast<std::size_t>(reinterpret_cast<const char*>(&changeStamp + 1) -
                                                          reinterpret_cast<const char*>(&localPosition)));
    }

private:
    friend class World;
    void MarkDirty();

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4x4 localToWorld;
    mutable bool dirty = true;
    // Every child is dirty (and so every descendant): a change here need not visit them again. Set
    // when a change marks the children; cleared when a child computes its matrix or one joins.
    mutable bool childrenDirty = false;
    std::uint32_t changeStamp = 0;
};

} // namespace Engine
