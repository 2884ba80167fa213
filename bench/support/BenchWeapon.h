#pragma once

#include "game/characters/CharacterController.h"
#include "game/weapons/TargetManager.h"
#include "game/weapons/WeaponBehaviour.h"

// A weapon that only takes targets: it registers with its mode, never fires (a cooldown of
// 1000 s), and lets go of its targets when told, so the next frame serves it again.
class BenchWeapon : public Weapons::WeaponBehaviour {
public:
    Weapons::TargetingType mode = Weapons::TargetingType::Closest;

    void Setup(Weapons::TargetingType m, float r, int count) {
        mode = m;
        radius = r;
        targetCount = count;
        cooldown = 1000.0f;
    }
    // Releases every target in the manager and forgets them.
    void Drop(Weapons::TargetManager& manager) {
        for (const Target& t : Targets())
            manager.RemoveTarget(t.id);
        SetTarget({});
        Update();
    }

protected:
    void PostStart() override { RegisterWeapon(mode); }
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}
};
