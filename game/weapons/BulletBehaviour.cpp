/*
 * Spawns a projectile from a template and hands it the weapon's damage, finding the component that
 * carries it on the object or among its children.
 */
#include "game/weapons/BulletBehaviour.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"

namespace Weapons {

Engine::GameObject* BulletBehaviour::InstanceBullet(Engine::Context& ctx,
                                                    const Engine::ObjectTemplate& bulletTemplate,
                                                    Engine::Vector3 position, Engine::Quaternion rotation,
                                                    float damage) {
    Engine::GameObject* bullet = ctx.assets.Instantiate(bulletTemplate, position, rotation);
    if (!bullet) return nullptr;
    // A template without a BulletBehaviour still spawns and is returned; the damage is then simply
    // not passed on.
    if (BulletBehaviour* behaviour = GetBehaviour(*bullet)) behaviour->damage = damage;
    return bullet;
}

BulletBehaviour* BulletBehaviour::GetBehaviour(Engine::GameObject& target) {
    return target.GetComponentInChildren<BulletBehaviour>(true);
}

} // namespace Weapons
