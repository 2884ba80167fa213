#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

#include <cstdint>

namespace Engine {

template <typename T> class FieldTable;

class Rigidbody;

// The primitive a collider stands for; the physics layer builds its shape from it.
enum class ColliderShape { Sphere, Capsule, Box };

// The base of the collider components. A collider takes part in physics while it is enabled on an
// active object: its shape follows the object's transform (position, rotation and lossy scale) and is
// re-read at each physics step only when the transform's ChangeStamp or the collider's own values
// changed. A collider belongs to the nearest Rigidbody on its object or a parent (AttachedRigidbody);
// without one it is static.
//
// A trigger collider does not push or block anything; it reports OnTriggerEnter / OnTriggerExit (see
// PhysicsWorld for the rules) and is hit by queries unless the query says otherwise.
class Collider : public Component {
public:
    static void Fields(FieldTable<Collider>& t);
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // The shape's centre in the object's local space.
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);

    // The world-space axis-aligned box around the shape as its transform stands now.
    virtual Engine::Bounds Bounds() const = 0;
    virtual ColliderShape Shape() const = 0;

    // The nearest enabled Rigidbody on this object or a parent, or nullptr.
    Rigidbody* AttachedRigidbody() const;

    // Bumped by every change of a value that shapes the collider (centre, size, trigger flag).
    std::uint32_t ShapeVersion() const { return shapeVersion; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after changing a value that shapes the collider.
    void ShapeChanged();
    // Logs a rejected value as an error naming the object; used by the setters of bad input.
    void RejectValue(const char* what, float value) const;
    // Sets a size of the shape that must be finite and not negative; anything else is refused with
    // an error naming the object and the value.
    void SetShapeSize(const char* what, float& field, float value);
    // The world centre of the shape.
    Vector3 WorldCenter() const;

private:
    Vector3 center;
    std::uint32_t shapeVersion = 0;
    bool isTrigger = false;
    bool registered = false;
};

} // namespace Engine
