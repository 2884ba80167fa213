/*
 * Throws a shell at each randomly drawn target through TowerShot, whose callback sets off the
 * blast. Damage and stun are left to StunBullet.
 */
#include "game/weapons/StunTower.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/StunBullet.h"
#include "game/weapons/TowerShot.h"

namespace Weapons {

void StunTower::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::Random);
}

void StunTower::OnWeaponReady(CharactersLogic::CharacterController& character) {
    TowerShot::Fire(*this, {bullet, bulletSpawnPoint, bulletFlyTime, Engine::Ease::Linear, "Tower"},
                    character, [](Engine::GameObject& shell) {
                        // Without a StunBullet nothing would destroy the shell after a blast, so
                        // the callback does it here.
                        if (StunBullet* s = shell.GetComponentInChildren<StunBullet>(true))
                            s->Explode();
                        else
                            shell.Ctx().Destroy(&shell);
                    });
}

} // namespace Weapons
