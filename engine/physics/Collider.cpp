/*
 * Holds what the collider types share: checked setters and the link to the physics layer. An
 * accepted change goes through ShapeChanged, which bumps the version and tells the physics layer
 * only while the collider is registered. OnEnable and OnDisable keep the `registered` flag in step
 * with that registration, so repeating either one does nothing more.
 */
#include "engine/physics/Collider.h"

#include "engine/Context.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace Engine {

Collider::~Collider() {
    // Normally unregistered by OnDisable before the object is freed; this covers a component freed
    // without its disable callback, so the physics layer never keeps a dangling collider.
    if (registered) Ctx().physics.Unregister(*this, false);
}

void Collider::ShapeChanged() {
    // Bumped even while unregistered, so the version also marks changes made before OnEnable.
    ++shapeVersion;
    if (registered) Ctx().physics.ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        // The log takes one number for three components: the sum is not finite whenever one of
        // them is not.
        RejectValue("center", value.x + value.y + value.z);
        return;
    }
    center = value;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A disabled body is passed over and the search goes on upwards, so the collider can belong to
    // a body further up.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* body = t->GetGameObject().GetComponent<Rigidbody>(); body && body->Enabled()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    if (registered) return;
    registered = true;
    Ctx().physics.Register(*this);
}

void Collider::OnDisable() {
    if (!registered) return;
    registered = false;
    Ctx().physics.Unregister(*this);
}

void Collider::SetShapeSize(const char* what, float& field, float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        RejectValue(what, value);
        return;
    }
    if (field == value) return;
    field = value;
    ShapeChanged();
}

void Collider::RejectValue(const char* what, float value) const {
    Ctx().log.Error("collider on '{0}': {1} {2} rejected (must be finite and not negative)",
                    GetGameObject().Name(), what, value);
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

} // namespace Engine
