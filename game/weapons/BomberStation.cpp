/*
 * Turns a ready signal into a thrown bomb in two stages. OnWeaponReady triggers the animation and
 * stores the target, and the bomb leaves when the "Shoot" event comes back through
 * OnAnimationEvent or the bound content method. Shoot then resolves the stored target, spawns the
 * bomb with the station's damage and hands the flight to a jump tween, whose completion sets off
 * the blast.
 */
#include "game/weapons/BomberStation.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/BombersBomb.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void BomberStation::PostStart() {
    RegisterWeapon(TargetingType::Closest);
    controlRotation = true;
    waitForRotation = true;
}

void BomberStation::OnWeaponReady(CharactersLogic::CharacterController& character) {
    if (Engine::Animator* animator = bomberAnimator.Get())
        animator->SetTrigger("Shoot");
    else
        Ctx().log.Error("BomberStation on {0}: bomberAnimator is not set", GetGameObject().Name());
    // Held as a handle because the character may be destroyed between the trigger and the throw;
    // Shoot then gets null and throws nothing.
    _character = &character;
}

Engine::GameObject* BomberStation::Shoot() {
    WeaponSound::Post(GetGameObject(), "Bomber");
    CharactersLogic::CharacterController* character = _character.Get();
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!character) return nullptr;
    if (!bomb || !spawn) {
        Ctx().log.Error("BomberStation on {0}: {1} is not set", GetGameObject().Name(),
                        bomb ? "bulletSpawnPoint" : "bomb");
        return nullptr;
    }
    const Engine::Transform& target = character->GetTransform();
    // With the target at (10, 0, 5), forward (0, 0, 1), bombLandDistance 3 and a disc point of
    // (0.5, -0.2), the landing point is (10.5, -0.2, 7.8).
    const Engine::Vector2 spread = Ctx().random.InsideUnitCircle();
    // The disc's second coordinate goes both into the height and into the depth.
    const Engine::Vector3 landing = target.Position() + target.Forward() * bombLandDistance +
                                    Engine::Vector3{spread.x, spread.y, spread.y};
    Engine::Vector3 facing = target.Position() - WeaponTransform().Position();
    // Flattened so the bomb turns about the vertical axis alone. A character straight above or
    // below leaves no direction to look in, hence the fallback to the weapon's rotation.
    facing.y = 0.0f;
    const Engine::Quaternion rotation = facing.SqrMagnitude() > 1e-12f
                                            ? Engine::Quaternion::LookRotation(facing)
                                            : WeaponTransform().Rotation();
    Engine::GameObject* thrown =
        BulletBehaviour::InstanceBullet(Ctx(), *bomb, spawn->Position(), rotation, damage);
    if (!thrown) return nullptr;
    // The bomb can be destroyed in flight, so the landing callback checks a handle instead of
    // keeping the pointer.
    Engine::Handle<Engine::GameObject> h(thrown);
    Engine::DOJump(thrown->GetTransform(), landing, bombFlyHeight, 1, bulletFlyTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([h] {
            Engine::GameObject* o = h.Get();
            if (!o) return;
            if (auto* b = o->GetComponentInChildren<BombersBomb>(true))
                b->Explode();
            else
                o->Ctx().log.Error("the bomb {0} has no BombersBomb to explode", o->Name());
        });
    return thrown;
}

bool BomberStation::OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg&) {
    if (functionName != "Shoot") return false;
    Shoot();
    return true;
}

} // namespace Weapons
