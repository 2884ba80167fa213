#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "game/characters/ParticlePair.h"

#include <string_view>
#include <vector>

namespace CharactersLogic {

// Finds a character's particle effects by name.
class ParticleSync : public Engine::Component {
public:
    std::vector<ParticlePair> particles;
    bool use = true; // editor-set, not read

    // The effect of the first pair with that name; nullptr when there is none (or it is gone).
    // Linear in the number of pairs (a handful).
    Engine::ParticleSystem* GetParticle(std::string_view name) const;

    static void Fields(Engine::FieldTable<ParticleSync>& t) {
        t.Field("particles", &ParticleSync::particles).Field("use", &ParticleSync::use);
    }
};

} // namespace CharactersLogic
