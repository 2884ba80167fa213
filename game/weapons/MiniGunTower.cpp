/*
 * Drops the tower in, registers it for the closest character and turns each ready target into a
 * bullet flown by a tween. The hit comes from the tween's completion, not from a collision, so a
 * target that has left the aimed point is still damaged.
 */
#include "game/weapons/MiniGunTower.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

using CharactersLogic::CharacterController;

void MiniGunTower::PostStart() {
    Engine::Handle<Engine::GameObject> columnObject = column;
    DropInAppearance::Play(GetTransform(), [columnObject] {
        if (Engine::GameObject* c = columnObject.Get()) c->SetActive(false);
    });
    RegisterWeapon(TargetingType::Closest);
    controlRotation = true;
    waitForRotation = true;
}

void MiniGunTower::OnWeaponReady(CharacterController& character) {
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    // Checked before anything is spawned, so an incomplete setup gives no sound or flash. With
    // both unset, the log names only the bullet.
    if (!bullet || !spawn) {
        Ctx().log.Error("MiniGunTower on {0}: {1} is not set", GetGameObject().Name(),
                        bullet ? "bulletSpawnPoint" : "bullet");
        return;
    }
    Engine::GameObject* shot =
        Ctx().assets.Instantiate(*bullet, spawn->Position(), Engine::Quaternion::Identity());
    if (!shot) return;
    WeaponSound::Post(GetGameObject(), "MG_start");
    if (Engine::ParticleSystem* flash = shootParticle.Get()) flash->Play();
    // The bullet outlives nothing it needs: the tower, the target and the bullet are all handles,
    // and the damage is the tower's at the shot.
    Engine::Handle<Engine::GameObject> bulletObject(shot);
    Engine::Handle<CharacterController> target(&character);
    const float hit = damage;
    // The classic death is the fallback for a tower gone by the time the target dies; that path
    // skips Die and so has no "MG_end" sound.
    DeathEffects::DeathCallback onDie = DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller));
    Engine::DOMove(shot->GetTransform(), character.GetTransform().Position(), BulletFlyTime)
        .OnComplete([bulletObject, target, hit, onDie] {
            // The two handles are checked separately, so the bullet is removed even when its
            // target has gone.
            if (CharacterController* c = target.Get()) c->Damage(Caller, onDie, false, hit);
            if (Engine::GameObject* o = bulletObject.Get()) o->Ctx().Destroy(o);
        });
}

void MiniGunTower::Die(CharacterController& character) {
    DeathEffects::Classic(character, Caller);
    WeaponSound::Post(GetGameObject(), "MG_end");
}

} // namespace Weapons
