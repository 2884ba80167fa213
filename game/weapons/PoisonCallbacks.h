#pragma once

#include "engine/core/Handle.h"
#include "game/characters/PoisonDamage.h"

namespace Weapons {

// The "poison ended" callback of a projectile that poisons: the projectile's Disappear while it still
// exists, nothing once it is gone (a poison outlives the projectile that gave it by seconds).
class PoisonCallbacks {
public:
    template <typename Poisoner>
    static CharactersLogic::PoisonDamage::Callback Disappear(Poisoner& poisoner) {
        Engine::Handle<Poisoner> h(&poisoner);
        return [h](CharactersLogic::CharacterController& c) {
            if (Poisoner* p = h.Get()) p->Disappear(c);
        };
    }
};

} // namespace Weapons
