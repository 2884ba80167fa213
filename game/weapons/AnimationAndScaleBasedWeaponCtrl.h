#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "game/weapons/IWeaponUpgradable.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <memory>

namespace Weapons {

// A weapon whose rate is its animator's playback speed and whose reach is the depth of its box
// collider: SetupWeaponUpgrade writes the level's "speed" and "scale" into them.
class AnimationAndScaleBasedWeaponCtrl : public Engine::Component, public Interfaces::IWeaponUpgradable {
public:
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::BoxCollider> collider;
    std::shared_ptr<WeaponUpgradeData> upgradeData;

    const std::shared_ptr<WeaponUpgradeData>& Data() const override { return upgradeData; }
    void SetupWeaponUpgrade(int level) override;

    static void Fields(Engine::FieldTable<AnimationAndScaleBasedWeaponCtrl>& t) {
        t.Field("animator", &AnimationAndScaleBasedWeaponCtrl::animator)
            .Field("collider", &AnimationAndScaleBasedWeaponCtrl::collider)
            .Field("Data", &AnimationAndScaleBasedWeaponCtrl::upgradeData);
    }
};

} // namespace Weapons
