/*
 * Builds the shapes of an icon and measures them: how far a point lies from a shape's edge, and
 * which box around the shape is worth scanning. The factories pack every shape into the same few
 * fields, whose meaning depends on the kind, so Distance and Bounds have to read them by the same
 * switch. Each distance is taken to a simple core, such as a point, a segment or a shrunken box,
 * and a radius or half thickness is then subtracted.
 */
#include "app/desktop/ui/IconShape.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace App::Desktop {

using Engine::Vector2;

IconShape IconShape::Circle(Vector2 centre, float radius) {
    IconShape s;
    s.kind = Kind::Circle;
    s.a = centre;
    s.radius = radius;
    return s;
}

IconShape IconShape::Ring(Vector2 centre, float radius, float thickness) {
    IconShape s;
    s.kind = Kind::Ring;
    s.a = centre;
    s.radius = radius;
    s.halfThickness = thickness * 0.5f;
    return s;
}

IconShape IconShape::Box(Vector2 centre, Vector2 size, float cornerRadius, float angleDeg) {
    IconShape s;
    s.kind = Kind::Box;
    s.a = centre;
    s.b = size * 0.5f;
    // A corner radius above the smaller half side would turn the inner box of Distance inside out.
    // A size of {0.4, 0.2} with radius 0.3 is cut to 0.1, which gives a pill.
    s.radius = std::min({cornerRadius, s.b.x, s.b.y});
    s.angle = angleDeg * Engine::Mathf::Deg2Rad;
    return s;
}

IconShape IconShape::Capsule(Vector2 from, Vector2 to, float radius) {
    IconShape s;
    s.kind = Kind::Capsule;
    s.a = from;
    s.b = to;
    s.radius = radius;
    return s;
}

IconShape IconShape::Polygon(std::vector<Vector2> points, float rounding) {
    IconShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.radius = rounding;
    return s;
}

namespace {
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Vector2::Dot(ba, ba);
    // The clamp makes points past an end measure to that end, which rounds a capsule's tips. A
    // segment of zero length counts as the point a.
    const float h = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Magnitude();
}

// Exact distance to the polygon's edges, negative inside (even-odd rule).
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
    // Too few points enclose nothing, so the shape is far away from everywhere.
    if (v.size() < 3) return 1e9f;
    float d = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, v[j], v[i]));
        // Comparing both ends with the same strict test counts a shared vertex once and skips
        // level edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}
} // namespace

float IconShape::Distance(Vector2 p) const {
    switch (kind) {
    case Kind::Circle:
        return (p - a).Magnitude() - radius;
    case Kind::Ring:
        return std::fabs((p - a).Magnitude() - radius) - halfThickness;
    case Kind::Box: {
        const float c = std::cos(-angle), s = std::sin(-angle);
        const Vector2 d = p - a;
        const Vector2 local{std::fabs(d.x * c - d.y * s), std::fabs(d.x * s + d.y * c)};
        // Measured from the box shrunk by the corner radius. With half size {0.3, 0.2} and radius
        // 0.1 the centre gives q = {-0.2, -0.1} and a result of -0.1 - 0.1 = -0.2, the distance to
        // the nearer side.
        const Vector2 q{local.x - b.x + radius, local.y - b.y + radius};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }
    case Kind::Capsule:
        return SegmentDistance(p, a, b) - radius;
    case Kind::Polygon:
        // Rounding grows the polygon outwards, whereas a box keeps its size.
        return PolygonDistance(p, points) - radius;
    }
    return 1e9f;
}

void IconShape::Bounds(float grow, Vector2& lo, Vector2& hi) const {
    switch (kind) {
    case Kind::Circle:
    case Kind::Ring: {
        const float r = radius + halfThickness + grow;
        lo = a - Vector2{r, r};
        hi = a + Vector2{r, r};
        return;
    }
    case Kind::Box: {
        // The half diagonal covers the box at every rotation, at the price of a loose fit.
        const float r = b.Magnitude() + grow;
        lo = a - Vector2{r, r};
        hi = a + Vector2{r, r};
        return;
    }
    case Kind::Capsule: {
        const float r = radius + grow;
        lo = {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r};
        hi = {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
        return;
    }
    case Kind::Polygon: {
        lo = {1e30f, 1e30f};
        hi = {-1e30f, -1e30f};
        for (Vector2 v : points) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        const float r = radius + grow;
        lo -= Vector2{r, r};
        hi += Vector2{r, r};
        return;
    }
    }
}

} // namespace App::Desktop
