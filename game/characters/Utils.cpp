/*
 * Computes a triangle's area from its side lengths alone, so corner order does not matter.
 */
#include "game/characters/Utils.h"

#include <cmath>

namespace AreaSpawner {

float Utils::Area(const Triangle& triangle) {
    const float a = Engine::Vector2::Distance(triangle[0], triangle[1]);
    const float b = Engine::Vector2::Distance(triangle[1], triangle[2]);
    const float c = Engine::Vector2::Distance(triangle[2], triangle[0]);
    // Sides 3, 4, 5 give 12 * 6 * 4 * 2 = 576, so the area is 24 / 4 = 6.
    const float product = (a + b + c) * (-a + b + c) * (a - b + c) * (a + b - c);
    return product > 0.0f ? std::sqrt(product) / 4.0f : 0.0f;
}

} // namespace AreaSpawner
