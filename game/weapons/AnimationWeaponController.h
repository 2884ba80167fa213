#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/weapons/IWeaponUpgradable.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <memory>

namespace Weapons {

// A weapon whose rate is the playback speed of its animator (found among its children when it is
// created): SetupWeaponUpgrade writes the level's "speed" into it.
class AnimationWeaponController : public Engine::Component, public Interfaces::IWeaponUpgradable {
public:
    Engine::Handle<Engine::Animator> animator;
    std::shared_ptr<WeaponUpgradeData> upgradeData;

    const std::shared_ptr<WeaponUpgradeData>& Data() const override { return upgradeData; }
    void SetupWeaponUpgrade(int level) override;

    void Awake() override;

    static void Fields(Engine::FieldTable<AnimationWeaponController>& t) {
        t.Field("Data", &AnimationWeaponController::upgradeData);
    }
};

} // namespace Weapons
