/*
 * Fires rockets at random ground points around the launcher, using the target only as the signal
 * to shoot. A jump tween carries each rocket to its point, and the tween's completion sets off the
 * warhead and schedules the rocket's removal.
 */
#include "game/weapons/RocketGunWeapon.h"

#include "engine/Context.h"
#include "game/common/Helpers.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/RocketWeapon.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void RocketGunWeapon::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::Closest);
}

void RocketGunWeapon::OnWeaponReady(CharactersLogic::CharacterController&) {
    const Engine::Vector3 around =
        GetTransform().Position() + Base::Helpers::FromXYToXZ(Ctx().random.InsideUnitCircle() * bomberRadius);
    // _hit.position is used for the flight below, so a failed search must end the shot here,
    // before a rocket or sound is made.
    if (!Ctx().navigation.SamplePosition(around, radius, _hit)) return;
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!bullet || !spawn) {
        Ctx().log.Error("RocketGunWeapon on {0}: {1} is not set", GetGameObject().Name(),
                        bullet ? "bulletSpawnPoint" : "bullet");
        return;
    }
    Engine::GameObject* rocket = BulletBehaviour::InstanceBullet(Ctx(), *bullet, spawn->Position(),
                                                                 Engine::Quaternion::Identity(), damage);
    if (!rocket) return;
    WeaponSound::Post(GetGameObject(), "Rocket");
    Engine::Handle<Engine::GameObject> h(rocket);
    Base::Helpers::DOJumpLookAt(rocket->GetTransform(), _hit.position, JumpHeight, 1, bulletFlyTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([h] {
            Engine::GameObject* o = h.Get();
            if (!o) return;
            if (auto* warhead = o->GetComponentInChildren<RocketWeapon>(true))
                warhead->Explode();
            else
                o->Ctx().log.Error("the rocket {0} has no RocketWeapon to explode", o->Name());
            // The removal is delayed so that the blast sphere, enabled by Explode just above, has
            // time to touch characters; destroying the rocket at once would take the sphere with
            // it.
            o->Ctx().Destroy(o, RocketLifeAfterExplosion);
        });
}

} // namespace Weapons
