#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/IWeaponUpgradable.h"
#include "game/weapons/WeaponBehaviour.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <memory>

namespace Weapons {

// The hex tower: it turns (its parent is its turning part) toward the closest character and, once
// facing it, fires the trigger "shoot" of its own animator; the animation calls ShootHex, which
// throws a hex projectile (ChickenController) from rotationPivot at where the target stands then.
// The bool "prepare" is on while it holds a target.
class ChickenProjectleSpawner : public WeaponBehaviour, public Interfaces::IWeaponUpgradable {
public:
    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    Engine::Handle<Engine::Transform> rotationPivot;
    // The target remembered between the trigger and the animation's ShootHex.
    Engine::Handle<CharactersLogic::CharacterController> target;
    std::shared_ptr<WeaponUpgradeData> upgradeData;

    void ShootHex();

    const std::shared_ptr<WeaponUpgradeData>& Data() const override { return upgradeData; }
    // "radius" into the radius and "speed" into the cooldown: the hex tower's speed column holds its
    // seconds between volleys, falling with the level.
    void SetupWeaponUpgrade(int level) override;

    static void Fields(Engine::FieldTable<ChickenProjectleSpawner>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &ChickenProjectleSpawner::bullet)
            .Field("rotationPivot", &ChickenProjectleSpawner::rotationPivot)
            .Field("Data", &ChickenProjectleSpawner::upgradeData)
            .Method("ShootHex", &ChickenProjectleSpawner::ShootHex);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
    void OnTargetFound() override;
    void OnTargetLost(const CharactersLogic::Guid& targetDataKey,
                      CharactersLogic::CharacterController* losted) override;

private:
    Engine::Handle<Engine::Animator> animator;
};

} // namespace Weapons
