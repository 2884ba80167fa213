#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Graphic;
class GraphicRaycaster;

// One interface graphic under a screen point. Results sort top-most first: overlay canvases above
// the others, then higher sorting order, then the later-created root canvas, then the graphic drawn
// later (deeper in draw order), then the nearer one.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<GraphicRaycaster> module;
    Vector2 screenPosition;
    Vector3 worldPosition;
    // From the event camera along its ray; 0 for overlay canvases.
    float distance = 0;
    int sortingOrder = 0;
    // Draw order within the root canvas: later-drawn graphics have a higher depth.
    int depth = 0;
    bool overlay = false;
    std::uint64_t rootCanvasSequence = 0;

    bool IsValid() const { return gameObject.IsAlive(); }
    // True when this result lies above the other one.
    bool IsAbove(const RaycastResult& o) const {
        if (overlay != o.overlay) return overlay;
        if (sortingOrder != o.sortingOrder) return sortingOrder > o.sortingOrder;
        if (rootCanvasSequence != o.rootCanvasSequence) return rootCanvasSequence > o.rootCanvasSequence;
        if (depth != o.depth) return depth > o.depth;
        return distance < o.distance;
    }
};

} // namespace Engine
