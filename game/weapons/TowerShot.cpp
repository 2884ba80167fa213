/*
 * Creates a projectile and moves it by tween to a position read once at launch, so a target that
 * walks on is not followed. The tween owns the arrival callback, and nothing from the Shot is kept
 * after Fire returns, so its references need to last only for the call.
 */
#include "game/weapons/TowerShot.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/WeaponBehaviour.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

Engine::GameObject* TowerShot::Fire(WeaponBehaviour& tower, const Shot& shot,
                                    CharactersLogic::CharacterController& target,
                                    std::function<void(Engine::GameObject&)> onArrival) {
    Engine::Context& ctx = tower.Ctx();
    Engine::Transform* spawn = shot.spawnPoint.Get();
    if (!shot.bullet || !spawn) {
        ctx.log.Error("{0}: {1} is not set", tower.GetGameObject().Name(),
                      shot.bullet ? "bulletSpawnPoint" : "bullet");
        return nullptr;
    }
    Engine::GameObject* projectile = BulletBehaviour::InstanceBullet(
        ctx, *shot.bullet, spawn->Position(), Engine::Quaternion::Identity(), tower.Damage());
    if (!projectile) return nullptr;
    WeaponSound::Post(tower.GetGameObject(), shot.sound);
    const Engine::Handle<Engine::GameObject> h(projectile);
    Engine::Tween flight =
        Engine::DOMove(projectile->GetTransform(), target.GetTransform().Position(), shot.flyTime);
    if (shot.ease) flight.SetEase(*shot.ease);
    // A given onArrival replaces the default destruction, so it has to dispose of the projectile
    // itself. The handle is checked first because the projectile may be gone by the time the tween
    // completes.
    flight.SetTarget(projectile).OnComplete([h, onArrival = std::move(onArrival)] {
        Engine::GameObject* o = h.Get();
        if (!o) return;
        if (onArrival)
            onArrival(*o);
        else
            o->Ctx().Destroy(o);
    });
    return projectile;
}

} // namespace Weapons
