#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class RectTransform;
class Transform;

// Screen points and interface rectangles. The camera is the canvas's event camera
// (Canvas::EventCamera): none for an overlay canvas, whose world space is screen pixels.
class RectTransformUtility {
public:
    // Where the screen point's ray meets the element's plane, in the element's local space (relative
    // to its pivot). False when the ray runs parallel to the plane, the plane lies behind the camera,
    // or the element is scaled to nothing. Syncs the element's chain first.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // Whether the screen point lies in the element's rectangle (edges included).
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

    // The same on a Transform's XY plane, with no syncing; distance is along the camera's ray.
    static bool ScreenPointToWorldPointInPlane(const Transform& plane, Vector2 screenPoint,
                                               const Camera* camera, Vector3& worldPoint,
                                               float* distance = nullptr);
};

} // namespace Engine
