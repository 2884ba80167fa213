#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Context;
class GameObject;
class ObjectTemplate;
} // namespace Engine

namespace Weapons {

// The base of the projectiles weapons spawn: it carries the damage the weapon gave it.
class BulletBehaviour : public Engine::Component {
public:
    float damage = 0.0f;

    // Copies the template into the scene at the position and rotation and gives its projectile the
    // damage. Returns the new object (nullptr when the template could not be built).
    static Engine::GameObject* InstanceBullet(Engine::Context& ctx,
                                              const Engine::ObjectTemplate& bulletTemplate,
                                              Engine::Vector3 position, Engine::Quaternion rotation,
                                              float damage);
    // The projectile on the object itself, or else the first one among its children.
    static BulletBehaviour* GetBehaviour(Engine::GameObject& target);

    static void Fields(Engine::FieldTable<BulletBehaviour>& t) {
        t.Field("damage", &BulletBehaviour::damage);
    }
};

} // namespace Weapons
