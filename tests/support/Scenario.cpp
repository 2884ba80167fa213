/*
 * Builds the engine context from default settings, changing just the seed.
 */
#include "Scenario.h"

namespace Testing {

Scenario::Scenario(std::uint64_t seed) {
    Engine::ContextSettings settings;
    settings.seed = seed;
    context = std::make_unique<Engine::Context>(settings);
}

} // namespace Testing
