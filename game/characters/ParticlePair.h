#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace CharactersLogic {

// A named particle effect of a character ("Flesh", "FireSmash", "freeze", "poison").
struct ParticlePair {
    std::string name;
    Engine::Handle<Engine::ParticleSystem> particleSystem;

    static void Fields(Engine::FieldTable<ParticlePair>& t) {
        t.Field("name", &ParticlePair::name).Field("particleSystem", &ParticlePair::particleSystem);
    }
};

} // namespace CharactersLogic
