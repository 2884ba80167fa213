/*
 * Registers the station as a weapon with random targeting and fires one arrow each time it is
 * reported ready. The arrow flies a fixed path by tween and is destroyed at its end.
 */
#include "game/weapons/BalistaStation.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void BalistaStation::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::Random);
    controlRotation = true;
    waitForRotation = true;
}

void BalistaStation::OnWeaponReady(CharactersLogic::CharacterController&) {
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!arrow || !spawn) {
        Ctx().log.Error("BalistaStation on {0}: {1} is not set", GetGameObject().Name(),
                        arrow ? "bulletSpawnPoint" : "arrow");
        return;
    }
    // The arrow takes only its position from the spawn point; its rotation is the identity.
    Engine::GameObject* shot = BulletBehaviour::InstanceBullet(Ctx(), *arrow, spawn->Position(),
                                                               Engine::Quaternion::Identity(), damage);
    if (!shot) return;
    WeaponSound::Post(GetGameObject(), "Balista");
    // The minus sends the arrow against the spawn point's forward axis: from the origin with
    // forward (0, 0, 1), a range of 10 would end at (0, 0, -10).
    const Engine::Vector3 end = spawn->Position() - spawn->Forward() * ArrowRange;
    Engine::Handle<Engine::GameObject> h(shot);
    Engine::DOMove(shot->GetTransform(), end, bulletFlyTime).SetEase(Engine::Ease::Linear).OnComplete([h] {
        // The handle covers an arrow that was destroyed before its flight ended.
        if (Engine::GameObject* o = h.Get()) o->Ctx().Destroy(o);
    });
}

} // namespace Weapons
