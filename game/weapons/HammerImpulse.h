#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/AnimationParticleInstancer.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/IWeaponUpgradable.h"
#include "game/weapons/WeaponBehaviour.h"
#include "game/weapons/WeaponUpgradeData.h"

#include <memory>

namespace Weapons {

// The hammer's head (and, in the chain weapons' explosion mode, their charge): it takes no targets.
// The hammer model's animation calls WeaponsAnimator::HammerSmash at the moment of impact, which
// calls HummerSmash here: the sphere is switched on at the smash radius for 0.125 s, and every
// character it touches meanwhile gets a "Hummer" request (one hit per tick) of the weapon's damage.
// Killed characters are knocked away (mirrored further when needToFadeRight) and die after 3 s.
class HammerImpulse : public WeaponBehaviour,
                      public Interfaces::IWeaponUpgradable,
                      public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Hummer";
    static constexpr const char* DeathCaller = "Hammer";
    static constexpr float SmashSeconds = 0.125f;
    static constexpr float TeslaSmashSeconds = 0.55f;
    static constexpr float FadeRightOffset = 19.0f;
    static constexpr float FadeRightHeight = 57.0f;

    Engine::Handle<Engine::SphereCollider> sphere;
    Engine::Handle<Engine::Animator> mainAnimator;
    float smashImpulseRadius = 0.0f;
    float smashImpulseMultiplayer = 1.0f;
    Engine::Handle<AnimationParticleInstancer> animationParticleInstancer;
    Engine::Handle<Engine::Animator> boardAnimator;
    bool needToFadeRight = false;
    std::shared_ptr<WeaponUpgradeData> upgradeData;

    void HummerSmash();
    // The chain weapons' smash: the radius is set (the sphere stays as it is), the split effect is
    // created, and 0.55 s later the radius returns to 0 and the object carrying the hammer goes.
    void TeslaSmash();

    const std::shared_ptr<WeaponUpgradeData>& Data() const override { return upgradeData; }
    // "radius" into the smash radius, "speed" into the main animator's speed.
    void SetupWeaponUpgrade(int level) override;
    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // The knock-away numbers of this hammer.
    DeathEffects::KnockAwayShape Shape() const;

    static void Fields(Engine::FieldTable<HammerImpulse>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("sphere", &HammerImpulse::sphere)
            .Field("mainAnimator", &HammerImpulse::mainAnimator)
            .Field("smashImpulseRadius", &HammerImpulse::smashImpulseRadius)
            .Field("smashImpulseMultiplayer", &HammerImpulse::smashImpulseMultiplayer)
            .Field("animationParticleInstancer", &HammerImpulse::animationParticleInstancer)
            .Field("boardAnimator", &HammerImpulse::boardAnimator)
            .Field("needToFadeRight", &HammerImpulse::needToFadeRight)
            .Field("Data", &HammerImpulse::upgradeData)
            .Method("HummerSmash", &HammerImpulse::HummerSmash)
            .Method("TeslaSmash", &HammerImpulse::TeslaSmash);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}

private:
    void FindParts();
    Engine::SphereCollider* Sphere();
};

} // namespace Weapons
