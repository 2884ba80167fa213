#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace App::Desktop {

// One shape of a procedural look, placed in the frame of the renderer it dresses (the renderer's
// position and rotation, unit scale; y up, z the way the object faces). `body` parts take the
// renderer's own material colour (so hit flashes, grey fades, dissolves and tints all show on
// them) times `shade`; the others take `color`, faded and flashed the same way. `glow` adds light
// of the part's own colour (a robot's eye). `yaw`, `pitch` and `roll` (degrees) turn the shape.
struct LookPart {
    Engine::PrimitiveType shape;
    Engine::Vector3 centre;
    Engine::Vector3 size;
    bool body = true;
    Engine::Color color{1, 1, 1, 1};
    float shade = 1.0f;
    float glow = 0.0f;
    float yaw = 0, pitch = 0, roll = 0;
};

} // namespace App::Desktop
