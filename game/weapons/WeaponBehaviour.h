#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/Guid.h"
#include "game/weapons/TargetingType.h"

#include <span>
#include <string>
#include <vector>

namespace CharactersLogic {
class CharacterController;
class CharactersBase;
} // namespace CharactersLogic

namespace Weapons {

class TargetManager;

// The base of every weapon that takes its targets from the target manager. Each frame while the
// level runs: turn toward the targets, drop those that left range or died, count the cooldown down
// by the fixed step × boost, and once it has run out and the weapon faces its targets fire one
// volley: OnWeaponReadyFirstTime, then OnWeaponReady once per target, each target released in the
// target manager just before its shot.
//
// Lifecycle: Awake raises a damage of 0 to 1 and defaults `weapon` to the own transform; Start takes
// the roster and the target manager and calls PostStart, where subclasses register a targeting mode.
// Targets are held as handles and are re-checked (empty, inactive, out of range, off the ground)
// every frame before anything acts on them.
class WeaponBehaviour : public Engine::Component {
public:
    struct Target {
        CharactersLogic::Guid id;
        Engine::Handle<CharactersLogic::CharacterController> character;
    };

    bool DoNotAttackPoisoned = false;

    // Called by the target manager: the new target set replaces the old one, in the given order.
    void SetTarget(std::span<CharactersLogic::CharacterController* const> characters);

    bool IsTargeted() const { return _targeted; }
    float Cooldown() const { return cooldown; }
    void SetCooldown(float value) { cooldown = value; }
    float Boost() const { return boost; }
    void SetBoost(float value) { boost = value; }
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    int TargetCount() const { return targetCount; }
    void SetTargetCount(int value) { targetCount = value; }
    bool WeaponActive() const { return weaponActive; }
    void SetWeaponActive(bool value) { weaponActive = value; }
    // The running countdown to the next volley.
    float RunningCooldown() const { return _cooldown; }
    bool IsLookingToTarget() const { return _isLookingToTarget; }
    const std::vector<Target>& Targets() const { return _targets; }
    // The part that turns toward the targets; range is measured from it.
    Engine::Transform& WeaponTransform() const { return weapon ? *weapon.Get() : GetTransform(); }

    // Two towers filter their targets further; target selection does not consult it.
    virtual bool AdditionalFilter(CharactersLogic::CharacterController& character);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Fields(Engine::FieldTable<WeaponBehaviour>& t) {
        t.Field("weapon", &WeaponBehaviour::weapon)
            .Field("cooldown", &WeaponBehaviour::cooldown)
            .Field("damage", &WeaponBehaviour::damage)
            .Field("boost", &WeaponBehaviour::boost)
            .Field("radius", &WeaponBehaviour::radius)
            .Field("targetCount", &WeaponBehaviour::targetCount)
            .Field("controlRotation", &WeaponBehaviour::controlRotation)
            .Field("waitForRotation", &WeaponBehaviour::waitForRotation)
            .Field("weaponActive", &WeaponBehaviour::weaponActive)
            .Field("DoNotAttackPoisoned", &WeaponBehaviour::DoNotAttackPoisoned);
    }

protected:
    // The subclass's start-up step; most register a targeting mode here.
    virtual void PostStart() = 0;
    // One shot at one target.
    virtual void OnWeaponReady(CharactersLogic::CharacterController& character) = 0;
    // At the end of every active update.
    virtual void PostUpdate() {}
    // Once at the start of every volley, before the shots.
    virtual void OnWeaponReadyFirstTime() {}
    // When the target manager hands over a new target set.
    virtual void OnTargetFound() {}
    // Default: turn toward the targets when controlRotation is set.
    virtual void OnTargetUpdate();
    // Default: release the character in the target manager.
    virtual void OnTargetLost(const CharactersLogic::Guid& targetDataKey,
                              CharactersLogic::CharacterController* losted);

    void RegisterWeapon(TargetingType type);
    void UnregisterWeapon();
    void ResetCooldown() { _cooldown = cooldown; }
    // The roster while the level is running (nullptr otherwise).
    CharactersLogic::CharactersBase* Roster() const;

    Engine::Handle<Engine::Transform> weapon;
    // Seconds between volleys, counted down by the fixed step once per rendered frame.
    float cooldown = 0.0f;
    float damage = 1.0f;
    // Countdown speed factor: 2 while the weapon's stand is boosted.
    float boost = 1.0f;
    float radius = 0.0f;
    int targetCount = 1;
    bool controlRotation = false;
    bool waitForRotation = false;
    bool weaponActive = true;
    // Targets served in the current volley; a subclass may lower it during the volley.
    int allocatedTargets = 1;
    // The current targets, in the order they were handed over.
    std::vector<Target> _targets;

private:
    void CheckTargetsForLost();
    void FireVolley();

    Engine::Handle<TargetManager> _targetManager;
    Engine::Handle<CharactersLogic::CharactersBase> _charactersBase;
    float _cooldown = 0.0f;
    bool _targeted = false;
    bool _isLookingToTarget = true;
    // Reused by the loss check: which entries of _targets were lost.
    std::vector<bool> _lost;
};

} // namespace Weapons
