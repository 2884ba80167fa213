/*
 * Keeps a tree of transforms whose poses are stored relative to the parent and turned into world
 * values on request. Setters write the local fields and call MarkDirty, which flags the subtree;
 * LocalToWorldMatrix later rebuilds the cached matrix, ancestors first. World rotation and scale
 * bypass that cache and are multiplied up the parent chain at each call. The parent pointers and
 * child lists must agree with each other, so SetParent edits both and then reports to the World.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Engine {

void Transform::MarkDirty() {
    ++changeStamp;
    if (dirty) return; // every descendant of a dirty transform is dirty already
    dirty = true;
    // A walking character's children are marked once, not at every step it takes while nobody
    // reads their poses. Their stamps then stay as they were: a dirty transform's stamp has moved on
    // since anyone last read its pose, which is when a reader records a stamp.
    if (childrenDirty) return;
    childrenDirty = true;
    for (Transform* c : children)
        c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation = value;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition = position;
    localRotation = rotation;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (dirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        dirty = false;
        // This child is clean now, so the parent's next change has to visit its children again;
        // with the flag left set, MarkDirty would stop early and this matrix would go stale.
        if (parent) parent->childrenDirty = false;
    }
    return localToWorld;
}

Vector3 Transform::Position() const {
    if (!parent) return localPosition;
    const Matrix4x4& m = LocalToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::SetPosition(Vector3 value) {
    // Inverts the parent's full matrix, scale included: under an unrotated parent at (10, 0, 0)
    // with scale 2, the world point (14, 0, 0) is stored as (2, 0, 0).
    localPosition = parent ? parent->InverseTransformPoint(value) : value;
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion value) {
    // World rotation is parent * local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation = parent ? (Quaternion::Inverse(parent->Rotation()) * value).Normalized() : value;
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void Transform::SetForward(Vector3 direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so its length is in world units even under a scaled
    // parent.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation((localRotation * q).Normalized());
    else
        SetRotation((q * Rotation()).Normalized());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - Position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    World& world = GetGameObject().GetWorld();
    if (GetGameObject().IsDestroyed() || (newParent && newParent->GetGameObject().IsDestroyed())) {
        world.GetLog().Error("SetParent refused for '{0}': an object being destroyed",
                             GetGameObject().Name());
        return;
    }
    // IsChildOf also counts the transform itself, so this refuses newParent == this as well.
    if (newParent && newParent->IsChildOf(*this)) {
        world.GetLog().Error("SetParent refused for '{0}': it would parent an object under itself",
                             GetGameObject().Name());
        return;
    }
    // Read through the old parent, before the links change; afterwards the same calls would give
    // the pose under the new one.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        parent->childrenDirty = false; // this one may be clean
    }
    if (worldPositionStays) {
        if (parent) {
            localPosition = parent->InverseTransformPoint(pos);
            localRotation = (Quaternion::Inverse(parent->Rotation()) * rot).Normalized();
            Vector3 ps = parent->LossyScale();
            // A parent scale of 0 on an axis cannot be divided out, so the world scale is taken
            // over as it is; otherwise 6 under a parent of 2 gives 3.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localPosition = pos;
            localRotation = rot;
            localScale = scale;
        }
    }
    MarkDirty();
    // Comes last because the World may run activation callbacks here, and they should find the
    // links and the pose finished.
    world.OnParentChanged(GetGameObject());
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

// Takes the first child with a matching name at each level and does not go back to try a namesake:
// with two children "A", the path "A/B" looks only in the first. Inactive children match too, and
// an empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children) {
            if (c->GetGameObject().Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    std::vector<Transform*> copy = children;
    for (Transform* c : copy)
        c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    int count = static_cast<int>(siblings.size());
    index = std::clamp(index, 0, count - 1);
    int current = GetSiblingIndex();
    if (current == index) return;
    siblings.erase(siblings.begin() + current);
    // The index is the final position: moving A to 2 in [A, B, C] leaves [B, C] and then gives [B,
    // C, A].
    siblings.insert(siblings.begin() + index, this);
    ++parent->changeStamp; // the order changed, not any pose
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(parent->ChildCount() - 1);
}

} // namespace Engine
