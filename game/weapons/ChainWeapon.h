#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tasks/Task.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Weapons {

// The chain weapons (the electric cannon and the fire tower): a charge grows on the weapon; once it
// is full size and characters are within `radius`, a countdown of `cooldown` runs (it pauses while
// nobody is in reach), and when it has run out the charge hops from character to character, each
// next one the nearest to the last, `chainLength` hops at most, hurting each on arrival. The next
// charge starts growing as the old one shrinks away.
//
// Start-up: 2 s after the start a start-up effect appears under `spawnPoint` and the first charge
// grows. The countdown and the chain run after all frame updates, only while the level runs. A chain
// in flight holds the countdown: the weapon never fires a second chain mid-shot. Each hop moves the
// charge by (fixed step × moveTime × 2) per rendered frame, clamped at the character, and lasts at
// most MaxHopSeconds; a moveTime ≤ 0 is refused at start-up (logged) and the charge then reaches each
// character at once.
class ChainWeapon : public Engine::Component, public Interfaces::ICanKillCharacters {
public:
    static constexpr float StartDelay = 2.0f;
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float MaxHopSeconds = 3.0f;
    static constexpr float StopDistance = 1.0f;
    static constexpr float ExplosionStopDistance = 3.0f;

    float radius = 0.0f;
    float damage = 1.0f;
    float cooldown = 0.0f;
    bool explosion = false;
    std::shared_ptr<const Engine::ObjectTemplate> bulletTemplate;
    Engine::Handle<Engine::GameObject> currentBullet;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    int chainLength = 1;
    float moveTime = 1.0f;
    float scaleFactor = 3.0f;
    Engine::Handle<Engine::SphereCollider> sphereCollider;
    std::shared_ptr<const Engine::ObjectTemplate> vfxParticle;
    Engine::Handle<Engine::Transform> spawnPoint;
    std::shared_ptr<WeaponUpgradeData> upgradeData;

    // Grows a new charge under bulletSpawnPoint, unless one is in place.
    void SpawnNextBullet();
    // "cooldown" and "chainLenght" (truncated) of that level.
    void SetupWeaponUpgrade(int level);

    // Characters the last firing sweep found, in the order found (keyed by object name).
    const std::vector<std::pair<std::string, Engine::Handle<CharactersLogic::CharacterController>>>&
    Characters() const {
        return characters;
    }
    // The hops still to make.
    const std::deque<Engine::Handle<CharactersLogic::CharacterController>>& Chain() const { return chain; }
    float RunningCooldown() const { return _cooldown; }
    bool ShotRunning() const { return _shotRunning; }
    bool Armed() const { return _armed; }

    void Start() override;
    void LateUpdate() override;

    template <typename T> static void ChainFields(Engine::FieldTable<T>& t) {
        t.Field("radius", &T::radius)
            .Field("damage", &T::damage)
            .Field("cooldown", &T::cooldown)
            .Field("explosion", &T::explosion)
            .Field("bulletTemplate", &T::bulletTemplate)
            .Field("currentBullet", &T::currentBullet)
            .Field("bulletSpawnPoint", &T::bulletSpawnPoint)
            .Field("chainLength", &T::chainLength)
            .Field("moveTime", &T::moveTime)
            .Field("scaleFactor", &T::scaleFactor)
            .Field("sphereCollider", &T::sphereCollider)
            .Field("vfxParticle", &T::vfxParticle)
            .Field("spawnPoint", &T::spawnPoint)
            .Field("Data", &T::upgradeData)
            .Method("SpawnNextBullet", &T::SpawnNextBullet);
    }

protected:
    // The damage source and the sound of a chain.
    virtual const char* Caller() const = 0;
    virtual const char* ShotSound() const = 0;
    // What the countdown subtracts per frame, as a factor of the frame's duration.
    virtual float CountdownSpeed() const { return 1.0f; }
    // The first step of the start-up, before the 2 s wait.
    virtual void BeginStartUp() {}
    // The death given with each hop's request, while the weapon is gone.
    virtual CharactersLogic::CharacterController::DeathCallback Fallback() const = 0;

private:
    Engine::Task StartUp();
    Engine::Task Shot();
    void Fire(const std::vector<Engine::GameObject*>& kept);

    std::vector<std::pair<std::string, Engine::Handle<CharactersLogic::CharacterController>>> characters;
    std::deque<Engine::Handle<CharactersLogic::CharacterController>> chain;
    float _cooldown = 0.0f;
    // The countdown has been set going (an explicit flag: a countdown that lands on exactly 0, or a
    // cooldown of 0, must not read as "not started").
    bool _countdownStarted = false;
    bool _armed = false;
    bool _shotRunning = false;
    bool _moveRefused = false;
};

} // namespace Weapons
