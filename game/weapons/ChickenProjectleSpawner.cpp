/*
 * Aims at the closest character and throws a projectile at it in two steps. OnWeaponReady stores
 * the target and starts the animation; ShootHex, called later by that animation, takes the stored
 * target and gives the new projectile its course.
 */
#include "game/weapons/ChickenProjectleSpawner.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ChickenController.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void ChickenProjectleSpawner::PostStart() {
    animator = GetComponent<Engine::Animator>();
    if (Engine::Transform* parent = GetTransform().Parent())
        weapon = parent;
    else
        Ctx().log.Error("ChickenProjectleSpawner on {0}: no parent to turn", GetGameObject().Name());
    RegisterWeapon(TargetingType::Closest);
    controlRotation = true;
    waitForRotation = true;
}

void ChickenProjectleSpawner::OnTargetFound() {
    if (Engine::Animator* a = animator.Get()) a->SetBool("prepare", true);
}

// The stored target is left in place, so a shot whose trigger has already been fired can still be
// thrown at it.
void ChickenProjectleSpawner::OnTargetLost(const CharactersLogic::Guid& targetDataKey,
                                           CharactersLogic::CharacterController* losted) {
    if (Engine::Animator* a = animator.Get()) a->SetBool("prepare", false);
    WeaponBehaviour::OnTargetLost(targetDataKey, losted);
}

void ChickenProjectleSpawner::OnWeaponReady(CharactersLogic::CharacterController& character) {
    // Stored before the trigger, since ShootHex has no other source for its target, and without an
    // animator it runs right here.
    target = &character;
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger("shoot");
    else
        ShootHex(); // no animation to wait for
}

void ChickenProjectleSpawner::ShootHex() {
    CharactersLogic::CharacterController* aim = target.Get();
    Engine::Transform* pivot = rotationPivot.Get();
    // Emptied before the checks, so each stored target serves one call: a second ShootHex without
    // a new OnWeaponReady throws nothing.
    target = {};
    if (!aim) return; // gone since the trigger
    if (!bullet || !pivot) {
        Ctx().log.Error("ChickenProjectleSpawner on {0}: {1} is not set", GetGameObject().Name(),
                        bullet ? "rotationPivot" : "bullet");
        return;
    }
    Engine::GameObject* shot = BulletBehaviour::InstanceBullet(Ctx(), *bullet, pivot->Position(),
                                                               Engine::Quaternion::Identity(), damage);
    if (!shot) return;
    // Measured from the spawned projectile and left at full length, because ChickenController
    // divides it by 12: a target 24 units away means 2 units a frame.
    if (ChickenController* hex = shot->GetComponentInChildren<ChickenController>(true))
        hex->direction = aim->GetTransform().Position() - shot->GetTransform().Position();
    WeaponSound::Post(GetGameObject(), "Chicken");
}

void ChickenProjectleSpawner::SetupWeaponUpgrade(int level) {
    if (!upgradeData) return;
    upgradeData->ReadParameter("radius", level, radius, Ctx().log, "hex");
    upgradeData->ReadParameter("speed", level, cooldown, Ctx().log, "hex");
}

} // namespace Weapons
