/*
 * Collects characters into a list, fires one homing bolt at each when the attack animation raises
 * its Shoot event, and counts ended bolts down until the totem dies. OnWeaponReady fills
 * _characters, and Shoot empties it into _prev, which keeps the next gathering from picking the
 * same characters. The count drops in the bolts' callbacks, but death starts only from a later
 * OnWeaponReady call.
 */
#include "game/weapons/TotemWeapon.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/DefendingTotemBullet.h"
#include "game/weapons/WeaponSound.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {
// Compares the resolved objects, so a handle whose character is gone never matches.
bool Holds(const std::vector<Engine::Handle<CharacterController>>& list, const CharacterController& c) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == &c; });
}
} // namespace

void TotemWeapon::SetTrigger(const char* name) {
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger(name);
    else
        Ctx().log.Error("TotemWeapon on {0}: animator is not set", GetGameObject().Name());
}

void TotemWeapon::PostStart() {
    weaponActive = false;
    RegisterWeapon(TargetingType::MultipleClosest);
    controlRotation = true;
    waitForRotation = true;
    SetTrigger("Idle");
    const Engine::Handle<TotemWeapon> self(this);
    Ctx()
        .tweens
        .DelayedCall(IdleSeconds,
                     [self] {
                         if (TotemWeapon* t = self.Get(); t && !t->_dying) t->weaponActive = true;
                     })
        .SetTarget(this);
}

void TotemWeapon::OnWeaponReady(CharacterController& character) {
    if (_dying) return; // the volley's remaining targets are released by the volley itself
    // Several bolts can end between two calls, so the count may pass 0: with 1 left and three
    // bolts in flight it reaches -2.
    if (killsToDeath <= 0) {
        StartDying();
        return;
    }
    // A character from the last attack is not gathered, yet the check below still runs. An attack
    // can therefore start with an empty list; Shoot then sends no bolt and clears _prev, which
    // frees that character for the next gathering.
    if (!Holds(_prev, character) && !Holds(_characters, character)) _characters.emplace_back(&character);
    if (allocatedTargets >= static_cast<int>(_characters.size())) SetTrigger("Attack");
}

void TotemWeapon::StartDying() {
    // From here on OnWeaponReady returns at once, and the idle timer can no longer switch the
    // weapon back on.
    _dying = true;
    SetTrigger("Die");
    weaponActive = false;
    // Every character it still holds goes back to the target manager at once: an inactive totem no
    // longer checks its targets, and other weapons must not wait 3 s for its destruction.
    for (const Target& t : _targets)
        WeaponBehaviour::OnTargetLost(t.id, t.character.Get());
    UnregisterWeapon();
    _characters.clear();
    Ctx().Destroy(&GetGameObject(), DyingSeconds);
}

void TotemWeapon::Shoot() {
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!bullet || !spawn) {
        Ctx().log.Error("TotemWeapon on {0}: {1} is not set", GetGameObject().Name(),
                        bullet ? "bulletSpawnPoint" : "bullet");
        return;
    }
    const Engine::Handle<TotemWeapon> self(this);
    for (const auto& h : _characters) {
        CharacterController* c = h.Get();
        if (!c) continue;
        Engine::GameObject* bolt = BulletBehaviour::InstanceBullet(Ctx(), *bullet, spawn->Position(),
                                                                   Engine::Quaternion::Identity(), damage);
        if (!bolt) continue;
        WeaponSound::Post(GetGameObject(), "Scorpio");
        auto* homing = bolt->GetComponentInChildren<DefendingTotemBullet>(true);
        if (!homing) {
            Ctx().log.Error("TotemWeapon on {0}: the bolt {1} has no DefendingTotemBullet",
                            GetGameObject().Name(), bolt->Name());
            Ctx().Destroy(bolt);
            continue;
        }
        homing->SetBulletTarget(c->GetGameObject().Name());
        homing->Home(Engine::Handle<Engine::Transform>(&c->GetTransform()), bulletFlyTime, BoltStopDistance,
                     [self] {
                         // A bolt may outlast the totem, so the count is reached through a handle.
                         // Bolts that were never launched do not spend any.
                         if (TotemWeapon* t = self.Get()) --t->killsToDeath;
                     });
    }
    // Replaces the older list instead of adding to it: a character shot at in attack 1 is left out
    // of attack 2 and can be gathered again for attack 3.
    _prev = _characters;
    _characters.clear();
}

bool TotemWeapon::OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg&) {
    if (functionName != "Shoot") return false;
    Shoot();
    return true;
}

} // namespace Weapons
