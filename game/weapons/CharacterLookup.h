#pragma once

namespace Engine {
class GameObject;
}
namespace CharactersLogic {
class CharacterController;
}

namespace Weapons {

// How a projectile or a blade recognises what it touched: a character's collider object is named
// with the character's Guid, and the roster turns that name back into the character.
class CharacterLookup {
public:
    // The live character whose Guid text is the object's name, or nullptr. Objects whose name is not a
    // Guid (ground, walls, other projectiles) are ignored silently; a Guid the roster does not know is
    // reported by the roster. O(log characters).
    static CharactersLogic::CharacterController* FromObject(const Engine::GameObject& touched);
};

} // namespace Weapons
