#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/WeaponBehaviour.h"

#include <string>
#include <string_view>

namespace Weapons {

// The flower: grows out of its stand (its turning part from nothing over 0.25 s), takes the closest
// character and turns to face it. Each shot fires the animator trigger "bite"; the bite animation
// then calls Kusь (the name ends in the Cyrillic soft sign), which switches the bite's collider on
// for 0.1 s: the FlowerBite under it hurts what it touches with the flower's damage.
class FlowerWeapon : public WeaponBehaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr float GrowSeconds = 0.25f;
    static constexpr float BiteSeconds = 0.1f;
    static constexpr std::string_view BiteEvent = "Kusь";

    Engine::Handle<Engine::Collider> collider;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::GameObject> column;
    Engine::Handle<BulletBehaviour> bite;

    // The bite's moment: the sound "Flower", the collider on, and off again 0.1 s (real time) later.
    void Kusь();

    bool OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg& arg) override;

    static void Fields(Engine::FieldTable<FlowerWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("collider", &FlowerWeapon::collider)
            .Field("animator", &FlowerWeapon::animator)
            .Field("column", &FlowerWeapon::column)
            .Field("bite", &FlowerWeapon::bite)
            .Method(std::string(BiteEvent), &FlowerWeapon::Kusь);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
