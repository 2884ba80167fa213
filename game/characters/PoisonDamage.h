#pragma once

#include <functional>
#include <string>

namespace CharactersLogic {

class CharacterController;

// One running poison on a character: `ticks` hits of `damage`, `period` seconds apart.
struct PoisonDamage {
    using Callback = std::function<void(CharacterController&)>;

    std::string damageSource;
    int ticks = 0;
    float period = 0.0f;
    float damage = 0.0f;
    // The death routine handed to the character with every hit.
    Callback onDie;
    // When the poison ends without its last hit being fatal.
    Callback onDisappear;
    // Below 0: the next serve hits.
    float internalTimer = -1.0f;
};

} // namespace CharactersLogic
