/*
 * Converts between screen points and interface elements by casting a ray onto the element's plane.
 * The conversions build on each other: the plane intersection gives a world point, the element's
 * Transform turns that into a local point, and the containment test compares it with the
 * rectangle. A failure at any step is passed up as false, and the output is then left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInPlane(const Transform& plane, Vector2 screenPoint,
                                                          const Camera* camera, Vector3& worldPoint,
                                                          float* distance) {
    const Vector3 scale = plane.LossyScale();
    // A plane flattened on x or y has no usable inverse, so a world point on it could not be
    // turned back into local coordinates.
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) return false;
    // An overlay's world space is the screen: the ray runs straight into it.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                           : Ray({screenPoint.x, screenPoint.y, 0.0f}, Vector3::Forward());
    const Vector3 normal = plane.TransformDirection(Vector3::Forward());
    const float denom = Vector3::Dot(ray.direction, normal);
    // The ray is almost parallel to the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::Dot(plane.Position() - ray.origin, normal) / denom;
    // Negative t is refused only with a camera, where it means behind the ray's origin. An overlay
    // ray starts at z = 0, and elements may lie on either side of that.
    if (camera && t < 0) return false;
    worldPoint = ray.GetPoint(t);
    if (distance) *distance = t;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    rect.SyncChain();
    return ScreenPointToWorldPointInPlane(rect.GetTransform(), screenPoint, camera, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.GetTransform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The rectangle is read only after the conversion succeeds; both it and the local point are
    // relative to the pivot, so they compare directly.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

} // namespace Engine
