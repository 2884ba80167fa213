#pragma once

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Weapons {

// Weapon and effect sounds: posted on the weapon's own scene object through the level loader's sound
// facade, and only while the remote flag AdditionalSounds is on. Without a loader or facade (a bare
// test scene) nothing is posted.
class WeaponSound {
public:
    static void Post(Engine::GameObject& sender, std::string_view eventName);
};

} // namespace Weapons
