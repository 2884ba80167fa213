#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The bomber: takes the closest character and turns to face it; each shot fires the trigger "Shoot"
// of its animator and remembers the target, and the throwing animation then calls Shoot, which lobs a
// bomb to a point ahead of the walking character. Shoot is bound as a method for content event lists
// and also taken as an animation event directly, with or without the content registry's dispatcher.
class BomberStation : public WeaponBehaviour, public Engine::AnimationEventReceiver {
public:
    std::shared_ptr<const Engine::ObjectTemplate> bomb;
    Engine::Handle<Engine::Transform> bulletSpawnPoint;
    float bulletFlyTime = 1.0f;
    float bombLandDistance = 0.0f;
    Engine::Handle<Engine::Animator> bomberAnimator;
    float bombFlyHeight = 1.0f;

    // The sound "Bomber"; a bomb from the spawn point, facing the remembered character, jumps to the
    // character's position + forward × bombLandDistance + (u, v, v) for a random point (u, v) of the
    // unit disc, and explodes when it lands. Nothing without a remembered character. Returns the bomb.
    Engine::GameObject* Shoot();
    const Engine::Handle<CharactersLogic::CharacterController>& RememberedCharacter() const {
        return _character;
    }

    bool OnAnimationEvent(std::string_view functionName, const Engine::AnimationEventArg& arg) override;

    static void Fields(Engine::FieldTable<BomberStation>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bomb", &BomberStation::bomb)
            .Field("bulletSpawnPoint", &BomberStation::bulletSpawnPoint)
            .Field("bulletFlyTime", &BomberStation::bulletFlyTime)
            .Field("bombLandDistance", &BomberStation::bombLandDistance)
            .Field("bomberAnimator", &BomberStation::bomberAnimator)
            .Field("bombFlyHeight", &BomberStation::bombFlyHeight)
            .Method("Shoot", &BomberStation::ShootEvent);
    }

protected:
    void PostStart() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;

private:
    void ShootEvent() { Shoot(); }

    Engine::Handle<CharactersLogic::CharacterController> _character;
};

} // namespace Weapons
