/*
 * Applies an upgrade level to the weapon's animator and box collider, each skipped when its handle
 * is empty.
 */
#include "game/weapons/AnimationAndScaleBasedWeaponCtrl.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"

namespace Weapons {

void AnimationAndScaleBasedWeaponCtrl::SetupWeaponUpgrade(int level) {
    Engine::Context& ctx = Ctx();
    const std::string& name = GetGameObject().Name();
    if (!upgradeData) {
        ctx.log.Error("Weapon '{0}': no upgrade data to set level {1} up from", name, level);
        return;
    }
    if (Engine::Animator* a = animator.Get())
        upgradeData->ReadParameter("speed", level, a->speed, ctx.log, name);
    if (Engine::BoxCollider* box = collider.Get()) {
        Engine::Vector3 size = box->Size();
        // Only the depth changes, and only if the level's value could be read: size (1, 2, 3) with
        // a scale of 5 becomes (1, 2, 5).
        if (upgradeData->ReadParameter("scale", level, size.z, ctx.log, name)) box->SetSize(size);
    }
}

} // namespace Weapons
