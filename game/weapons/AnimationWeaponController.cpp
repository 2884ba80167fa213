/*
 * Finds the weapon's animator on creation and sets its playback speed from the upgrade data.
 */
#include "game/weapons/AnimationWeaponController.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"

namespace Weapons {

// Has to run before SetupWeaponUpgrade: with an empty handle the speed is skipped without an
// error.
void AnimationWeaponController::Awake() {
    animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
}

void AnimationWeaponController::SetupWeaponUpgrade(int level) {
    Engine::Context& ctx = Ctx();
    if (!upgradeData) {
        ctx.log.Error("Weapon '{0}': no upgrade data to set level {1} up from", GetGameObject().Name(),
                      level);
        return;
    }
    if (Engine::Animator* a = animator.Get())
        upgradeData->ReadParameter("speed", level, a->speed, ctx.log, GetGameObject().Name());
}

} // namespace Weapons
