#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace CharactersLogic {
class CharacterController;
}

namespace Weapons {

class WeaponBehaviour;

// The shot of the towers that throw a projectile at a point: the projectile is created at the spawn
// point (unrotated, carrying the tower's damage), the tower posts its sound, and the projectile moves
// in a straight line over the fly time to where the target stood at the shot. On arrival `onArrival`
// runs with the projectile (which the default destroys); nothing runs if the projectile is gone.
class TowerShot {
public:
    struct Shot {
        const std::shared_ptr<const Engine::ObjectTemplate>& bullet;
        const Engine::Handle<Engine::Transform>& spawnPoint;
        float flyTime = 0.0f;
        // Empty: the tweening library's default ease.
        std::optional<Engine::Ease> ease;
        std::string_view sound;
    };

    // Returns the projectile, or nullptr (with an error naming the missing field) when the tower
    // lacks a template or spawn point.
    static Engine::GameObject* Fire(WeaponBehaviour& tower, const Shot& shot,
                                    CharactersLogic::CharacterController& target,
                                    std::function<void(Engine::GameObject&)> onArrival = {});
};

} // namespace Weapons
