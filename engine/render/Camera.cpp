/*
 * Builds the camera's matrices and converts points between world, viewport and screen space.
 * Screen conversions scale by the screen size and pass through the viewport ones, which work in
 * camera space with z as the depth. Both projections are computed from the public fields and the
 * current screen size on each call, so nothing is cached. The point conversions repeat the
 * projection's maths directly, so a change to one has to be made in the others.
 */
#include "engine/render/Camera.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

Camera* Camera::Main(const World& world) {
    for (GameObject* go : world.FindGameObjectsWithTag("MainCamera"))
        if (auto* cam = go->GetComponent<Camera>(); cam && cam->Enabled()) return cam;
    return nullptr;
}

Vector2 Camera::ScreenSize() const {
    const Application& app = Ctx().app;
    return {static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight())};
}

float Camera::Aspect() const {
    Vector2 s = ScreenSize();
    // A zero height, which would divide by zero, counts as a square screen.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    Matrix4x4 p;
    const float n = nearClipPlane, f = farClipPlane;
    if (orthographic) {
        // orthographicSize is half the view height. Elements are indexed column first, so m[3][2]
        // is the depth offset. With near 1 and far 3, depth becomes z - 2, taking 1 to -1 and 3 to
        // 1.
        const float h = orthographicSize, w = orthographicSize * Aspect();
        p.m[0][0] = 1.0f / w;
        p.m[1][1] = 1.0f / h;
        p.m[2][2] = 2.0f / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
        return p;
    }
    const float t = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Left-handed, depth mapped to -1..1, w = +z (camera space looks down +Z).
    p.m[0][0] = t / Aspect();
    p.m[1][1] = t;
    p.m[2][2] = (f + n) / (f - n);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * f * n / (f - n);
    // Must be zero, or w would be z plus a constant and the perspective divide would be off.
    p.m[3][3] = 0.0f;
    return p;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the object's own scale from stretching the view.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return {0.5f + 0.5f * local.x / w, 0.5f + 0.5f * local.y / h, local.z};
    }
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Keeps a point on the camera plane from dividing by zero; the returned z is still the real
    // depth. Behind the camera z is negative, so x and y come out mirrored. With a 90 degree view
    // and aspect 2, local (5, 0, 5) gives x = 0.75.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    return {0.5f + 0.5f * local.x / (z * t * Aspect()), 0.5f + 0.5f * local.y / (z * t), local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& tr = GetTransform();
    const float z = viewport.z;
    Vector3 local;
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * Aspect();
        local = {(viewport.x - 0.5f) * 2.0f * w, (viewport.y - 0.5f) * 2.0f * h, z};
    } else {
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // Inverse of WorldToViewportPoint: with the same view, x = 0.75 at depth 5 gives local x =
        // 5. At depth 0 every viewport point falls on the camera's position.
        local = {(viewport.x - 0.5f) * 2.0f * z * t * Aspect(), (viewport.y - 0.5f) * 2.0f * z * t, z};
    }
    return tr.Position() + tr.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 s = ScreenSize();
    return ViewportToWorldPoint({s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Transform& tr = GetTransform();
    Vector2 s = ScreenSize();
    // With no screen size the ray goes through the middle of the view.
    const float vx = s.x > 0 ? screenPoint.x / s.x : 0.5f;
    const float vy = s.y > 0 ? screenPoint.y / s.y : 0.5f;
    if (orthographic) {
        // Orthographic rays are parallel, so the screen point moves the origin across the near
        // plane, not the direction.
        Vector3 origin = ViewportToWorldPoint({vx, vy, nearClipPlane});
        return Ray(origin, tr.Forward());
    }
    // Depth 1 is arbitrary, as any positive depth lies on the same line. The ray starts at the
    // camera, not at the near plane.
    Vector3 through = ViewportToWorldPoint({vx, vy, 1.0f});
    return Ray(tr.Position(), through - tr.Position());
}

} // namespace Engine
