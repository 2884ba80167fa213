#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Weapons {
// The status-effect towers (ice, scorpion, stun, time, hex) and the chain, flame, blast and smash
// weapons (electric cannon, fire tower, ice flamethrower, dynamite, hammer) with their projectiles.
void RegisterStatusAndChainWeaponTypes(Engine::TypeRegistry& types);
} // namespace Weapons
