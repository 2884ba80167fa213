#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The standard-library generator kept apart from the engine generator, for shuffling only, so that
// shuffles do not shift the engine's sequence of draws. Seeded with the run's seed.
class ShuffleRandom {
public:
    explicit ShuffleRandom(std::uint64_t seed = 0x5eed)
        : engine(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))) {}
    void Seed(std::uint64_t seed) {
        engine.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    }
    // A value in 0..n−1; 0 when n ≤ 1.
    int Next(int n) {
        if (n <= 1) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    }

private:
    std::mt19937 engine;
};

} // namespace Engine
