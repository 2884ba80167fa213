#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace App::Desktop {

// One shape of a generated icon, in the icon's unit square (0..1 both ways, y up), given by its
// signed distance: negative inside, in units of the square's side. Distances are exact (so an outline
// drawn as "distance < width" has an even width everywhere) except for the rounded polygon, whose
// rounding is the exact distance minus the radius.
struct IconShape {
    enum class Kind { Circle, Ring, Box, Capsule, Polygon };
    Kind kind = Kind::Circle;
    // Circle and ring: centre a. Box: centre a, half size b. Capsule: the segment a..b.
    Engine::Vector2 a, b;
    // Circle and ring radius, capsule radius, box corner radius, polygon rounding.
    float radius = 0;
    // Ring: half the ring's thickness.
    float halfThickness = 0;
    // Box: rotation in radians, counter-clockwise.
    float angle = 0;
    std::vector<Engine::Vector2> points;

    static IconShape Circle(Engine::Vector2 centre, float radius);
    static IconShape Ring(Engine::Vector2 centre, float radius, float thickness);
    static IconShape Box(Engine::Vector2 centre, Engine::Vector2 size, float cornerRadius = 0,
                         float angleDeg = 0);
    static IconShape Capsule(Engine::Vector2 from, Engine::Vector2 to, float radius);
    static IconShape Polygon(std::vector<Engine::Vector2> points, float rounding = 0);

    float Distance(Engine::Vector2 p) const;
    // An axis-aligned box holding every point with Distance < grow.
    void Bounds(float grow, Engine::Vector2& lo, Engine::Vector2& hi) const;
};

} // namespace App::Desktop
