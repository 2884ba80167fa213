/*
 * Start-up plays the drop-in and registers for random targets. A ready shot then checks its
 * references, finds the ground point ahead of the character and only after that creates the
 * fireball, so a refused shot leaves nothing in the scene. The end of the flight swaps the ball
 * for the pillar without going back to the station.
 */
#include "game/weapons/DragonWeaponStation.h"

#include "engine/Context.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

#include <limits>

namespace Weapons {

void DragonWeaponStation::PostStart() {
    DropInAppearance::Play(GetTransform(), {}, 0.0f, Ctx().tweens.DefaultEase());
    RegisterWeapon(TargetingType::Random);
    controlRotation = true;
    waitForRotation = true;
}

void DragonWeaponStation::OnWeaponReady(CharactersLogic::CharacterController& character) {
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!bullet || !firePillar || !spawn) {
        Ctx().log.Error("DragonWeaponStation on {0}: {1} is not set", GetGameObject().Name(),
                        !bullet ? "bullet" : (!firePillar ? "firePillar" : "bulletSpawnPoint"));
        return;
    }
    const Engine::Transform& t = character.GetTransform();
    // For example, a character at the origin facing +z with a pillarSpawnDistance of 3 gives (0,
    // 0, 3); flat ground at height 0 then puts the pillar at (0, 0.5, 3).
    const Engine::Vector3 ahead = t.Position() + t.Forward() * pillarSpawnDistance;
    Engine::NavMeshHit ground;
    if (!Ctx().navigation.SamplePosition(ahead, std::numeric_limits<float>::infinity(), ground)) {
        Ctx().log.Warning("DragonWeaponStation on {0}: no navigation mesh to set a pillar on",
                          GetGameObject().Name());
        return;
    }
    const Engine::Vector3 point = ground.position + Engine::Vector3::Up() * PillarLift;
    Engine::GameObject* fireball = Ctx().assets.Instantiate(*bullet, spawn->Position(), spawn->Rotation());
    if (!fireball) return;
    WeaponSound::Post(GetGameObject(), "Dragon");
    const Engine::Handle<Engine::GameObject> h(fireball);
    // The callback takes copies of the template pointer and the damage, so the pillar still
    // appears, with the damage as it was at firing, if the station goes during the flight.
    const std::shared_ptr<const Engine::ObjectTemplate> pillar = firePillar;
    const float burn = damage;
    Engine::DOMove(fireball->GetTransform(), point, bulletFlyTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([h, pillar, point, burn] {
            Engine::GameObject* ball = h.Get();
            // A ball destroyed in flight leaves no pillar.
            if (!ball) return;
            Engine::Context& ctx = ball->Ctx();
            BulletBehaviour::InstanceBullet(ctx, *pillar, point, Engine::Quaternion::Identity(), burn);
            ctx.Destroy(ball);
        });
}

} // namespace Weapons
