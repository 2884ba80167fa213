/*
 * Keeps the enabled effects in registration order and steps them once per Update. Each effect
 * stores its own slot index. Unregister empties the slot, and the gaps close only outside the
 * update loop, so indices hold while it runs.
 */
#include "engine/render/ParticleSystems.h"

#include "engine/render/ParticleSystem.h"

namespace Engine {

void ParticleSystems::Register(ParticleSystem& system) {
    if (system.serviceIndex >= 0) return;
    system.serviceIndex = static_cast<int>(systems.size());
    systems.emplace_back(&system);
    ++active;
}

void ParticleSystems::Unregister(ParticleSystem& system) {
    const int index = system.serviceIndex;
    if (index < 0) return;
    system.serviceIndex = -1;
    systems[static_cast<std::size_t>(index)].Reset();
    --active;
    compactPending = true;
    if (!updating) Compact();
}

void ParticleSystems::Update(float deltaTime) {
    updating = true;
    // Effects registered during the loop land past `n` and take their first step in the next
    // Update.
    const std::size_t n = systems.size();
    for (std::size_t i = 0; i < n; ++i)
        if (ParticleSystem* ps = systems[i].Get(); ps && !ps->IsDestroyed()) ps->Step(deltaTime);
    updating = false;
    if (compactPending) Compact();
}

void ParticleSystems::Compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        ParticleSystem* ps = systems[i].Get();
        if (!ps) continue;
        // The stored index must follow the move, or a later Unregister would empty another
        // effect's slot.
        ps->serviceIndex = static_cast<int>(w);
        systems[w++] = systems[i];
    }
    systems.resize(w);
    compactPending = false;
}

} // namespace Engine
