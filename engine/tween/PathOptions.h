#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

enum class PathType {
    Linear,     // straight segments between the points
    CatmullRom, // a smooth curve through every point
};

// How DOPath moves an object: through the object's position at the start and then each point, at a
// constant speed along the path's length (before the tween's ease).
struct PathOptions {
    PathType type = PathType::Linear;
    // Samples per segment of a curved path (its length and constant speed are measured on them).
    int resolution = 10;
    // Local instead of world positions.
    bool local = false;
    // Turn the object along the path: its `forward` axis points at the path point `lookAhead` further
    // on (a fraction of the whole path), with `up` as the up hint.
    bool orient = false;
    float lookAhead = 0.01f;
    Vector3 forward = Vector3::Forward();
    Vector3 up = Vector3::Up();
};

} // namespace Engine
