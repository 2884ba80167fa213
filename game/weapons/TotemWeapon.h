#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>
#include <vector>

namespace Weapons {

// The defending totem, set down by the totem skill. Idle for its first 0.25 s (inactive), then it
// takes the targetCount closest characters and turns to face them. Each volley gathers the targets
// that were not attacked by the previous attack and fires the animator trigger "Attack"; the attack
// animation calls Shoot, which sends one homing bolt at each gathered character. Every bolt that
// ends, hit or not, spends one of killsToDeath; at the first volley after they are spent the totem
// dies: trigger "Die", inactive, out of the target manager with every target it held released, and
// destroyed 3 s later.
class TotemWeapon : public WeaponBehaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr float IdleSeconds = 0.25f;
    static constexpr float DyingSeconds = 3.0f;
    static constexpr float BoltStopDistance = 1.0f;

    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    // The bolts' speed factor: a bolt moves the fixed step × this × 2 each frame.
    float bulletFlyTime = 1.0f;
    Engine::Handle<Engine::Animator> animator;
    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    // Bolts left before the totem dies.
    int killsToDeath = 3;

    // The attack's moment: a bolt at every gathered character.
    void Shoot();
    bool IsDying() const { return _dying; }
    const std::vector<Engine::Handle<CharactersLogic::CharacterController>>& Gathered() const {
        return _characters;
    }
    const std::vector<Engine::Handle<CharactersLogic::CharacterController>>& PreviousAttack() const {
        return _prev;
    }

    bool OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg& arg) override;

    static void Fields(Engine::FieldTable<TotemWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bulletSpawnPoint", &TotemWeapon::bulletSpawnPoint)
            .Field("bulletFlyTime", &TotemWeapon::bulletFlyTime)
            .Field("animator", &TotemWeapon::animator)
            .Field("bullet", &TotemWeapon::bullet)
            .Field("killsToDeath", &TotemWeapon::killsToDeath)
            .Method("Shoot", &TotemWeapon::Shoot);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;

private:
    void SetTrigger(const char* name);
    void StartDying();

    std::vector<Engine::Handle<CharactersLogic::CharacterController>> _characters;
    std::vector<Engine::Handle<CharactersLogic::CharacterController>> _prev;
    bool _dying = false;
};

} // namespace Weapons
