/*
 * Looks up a particle effect by exact name, scanning the pairs in stored order.
 */
#include "game/characters/ParticleSync.h"

namespace CharactersLogic {

Engine::ParticleSystem* ParticleSync::GetParticle(std::string_view name) const {
    for (const ParticlePair& p : particles)
        if (p.name == name) return p.particleSystem.Get();
    return nullptr;
}

} // namespace CharactersLogic
