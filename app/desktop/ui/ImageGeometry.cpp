/*
 * Turns an image and its rectangle into a list of triangles carrying positions and texture
 * coordinates. Build picks the form: a grid of up to nine cells for a sliced sprite with borders,
 * one quad for a whole image, a cropped quad for a straight fill, or a fan for a radial one.
 * Radial fills are worked out in the unit square, where a point is also its texture coordinate,
 * and stretched to the rectangle last. Points are appended to the output and what it already holds
 * is kept, so one list can gather several images.
 */
#include "app/desktop/ui/ImageGeometry.h"

#include "app/desktop/ui/SpriteAtlas.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App::Desktop {

using Engine::FillMethod;
using Engine::ImageType;
using Engine::Rect;
using Engine::Vector2;

namespace {

// Two triangles share the diagonal a to c and wind the same way; the shared corners are repeated
// because the list has no indices.
void Quad(const Rect& rect, Vector2 uv0, Vector2 uv1, std::vector<UiPoint>& out) {
    const Vector2 p0 = rect.Min(), p1 = rect.Max();
    const UiPoint a{{p0.x, p0.y}, {uv0.x, uv0.y}}, b{{p0.x, p1.y}, {uv0.x, uv1.y}};
    const UiPoint c{{p1.x, p1.y}, {uv1.x, uv1.y}}, d{{p1.x, p0.y}, {uv1.x, uv0.y}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The same sweep as Image::IsFilledAt: the angle from a to d, positive in the fill's turning sense.
float SweepAngle(Vector2 a, Vector2 d, bool clockwise) {
    const float cross = a.x * d.y - a.y * d.x;
    float angle = std::atan2(cross, Vector2::Dot(a, d)) * Engine::Mathf::Rad2Deg;
    if (clockwise) angle = -angle;
    // atan2 gives -180 to 180, while a sweep needs 0 to 360. From up {0, 1} to right {1, 0} it
    // gives -90, so the result is 90 clockwise and 270 counter-clockwise.
    if (angle < 0) angle += 360.0f;
    return angle;
}

// The inverse of SweepAngle: gives the direction that lies the given degrees from v in the turning
// sense.
Vector2 Turn(Vector2 v, float degrees, bool clockwise) {
    const float r = (clockwise ? -degrees : degrees) * Engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where the ray from a point of the unit square leaves it.
Vector2 Exit(Vector2 from, Vector2 d) {
    float t = 1e30f;
    // The nearest side ahead wins. The threshold matters for directions from Turn: a quarter turn
    // can leave a component near -4e-8 instead of 0, and from a corner that would give t = 0 and
    // collapse the exit onto the corner.
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.0f : 0.0f) - from.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.0f : 0.0f) - from.y) / d.y);
    t = std::max(t, 0.0f);
    return {std::clamp(from.x + d.x * t, 0.0f, 1.0f), std::clamp(from.y + d.y * t, 0.0f, 1.0f)};
}

// These quarter turns swap components and so stay exact, where Turn goes through cos and sin.
Vector2 RotateCcw(Vector2 v) {
    return {-v.y, v.x};
}
Vector2 RotateCw(Vector2 v) {
    return {v.y, -v.x};
}

// Borders are ordered left, bottom, right, top. The corner cells keep their size, the edges
// stretch one way and the middle stretches both ways.
void Sliced(const Rect& rect, const SpriteTexture& sprite, std::vector<UiPoint>& out) {
    const float sw = static_cast<float>(std::max(1, sprite.width)),
                sh = static_cast<float>(std::max(1, sprite.height));
    float l = static_cast<float>(sprite.border[0]), b = static_cast<float>(sprite.border[1]);
    float r = static_cast<float>(sprite.border[2]), t = static_cast<float>(sprite.border[3]);
    // Borders larger than the rectangle shrink together, so the corners meet without overlapping.
    if (l + r > rect.width && l + r > 0) {
        // Borders of 20 and 20 on a width of 30 give k = 0.75, so both become 15 and the middle
        // column vanishes.
        const float k = std::max(0.0f, rect.width) / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = std::max(0.0f, rect.height) / (b + t);
        b *= k;
        t *= k;
    }
    const std::array<float, 4> xs{rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture.
    const std::array<float, 4> us{0, static_cast<float>(sprite.border[0]) / sw,
                                  1 - static_cast<float>(sprite.border[2]) / sw, 1};
    const std::array<float, 4> vs{0, static_cast<float>(sprite.border[1]) / sh,
                                  1 - static_cast<float>(sprite.border[3]) / sh, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A border of zero, or a middle squeezed away, leaves empty cells.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Quad(cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, out);
        }
    }
}

} // namespace

// Gives the largest rectangle of the sprite's aspect that fits, sharing the spare room out by the
// pivot. A square sprite in a 200 by 100 rectangle with pivot.x 0.5 becomes 100 wide and moves
// right by 50. Sizes of zero or less return the rectangle as it came.
Rect ImageGeometry::FitAspect(const Rect& rect, Vector2 pivot, float spriteWidth, float spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = spriteWidth / spriteHeight;
    Rect r = rect;
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

// Lists the filled region's outline in unit coordinates: centre, exit of the start ray, corners
// passed, exit of the end ray. From the middle, starting down and turning clockwise by half of
// 360, that is {0.5, 0.5}, {0.5, 0}, {0, 0}, {0, 1}, {0.5, 1}.
void ImageGeometry::RadialFan(Vector2 centre, Vector2 start, float range, float fill, bool clockwise,
                              std::vector<Vector2>& fan) {
    fan.clear();
    const float end = std::clamp(fill, 0.0f, 1.0f) * range;
    fan.push_back(centre);
    fan.push_back(Exit(centre, start));
    // The square's corners inside the sweep, in sweep order, keep the region's outline exact.
    std::array<std::pair<float, Vector2>, 4> corners;
    int count = 0;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        const Vector2 d = corner - centre;
        // A quarter fill is centred on a corner, which has no direction from itself.
        if (d.SqrMagnitude() < 1e-10f) continue;
        const float angle = SweepAngle(start, d, clockwise);
        // Corners on the start or end ray are left out, as Exit already yields them.
        if (angle > 1e-4f && angle < end) corners[count++] = {angle, corner};
    }
    std::sort(corners.begin(), corners.begin() + count,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < count; ++i)
        fan.push_back(corners[i].second);
    fan.push_back(Exit(centre, Turn(start, end, clockwise)));
}

void ImageGeometry::Build(const Engine::Image& image, const Rect& rectIn, Vector2 pivot,
                          const SpriteTexture* sprite, std::vector<UiPoint>& out) {
    Rect rect = rectIn;
    if (rect.width <= 0 || rect.height <= 0) return;
    // The bitwise or is nonzero when any border is set. A sliced image without borders goes on to
    // the plain quad and ignores preserveAspect.
    if (image.type == ImageType::Sliced && sprite &&
        (sprite->border[0] | sprite->border[1] | sprite->border[2] | sprite->border[3]) != 0) {
        Sliced(rect, *sprite, out);
        return;
    }
    // Fitting comes before the fill, so the fill amount is a share of the fitted picture.
    if (image.preserveAspect && sprite && image.type != ImageType::Sliced)
        rect = FitAspect(rect, pivot, static_cast<float>(sprite->width), static_cast<float>(sprite->height));
    if (image.type != ImageType::Filled || image.fillAmount >= 1.0f) {
        Quad(rect, {0, 0}, {1, 1}, out);
        return;
    }
    const float fill = image.fillAmount;
    if (fill <= 0.0f) return;
    // The origin indexes tables of four below, so values outside 0 to 3 fall back to 0.
    const int origin = image.fillOrigin >= 0 && image.fillOrigin <= 3 ? image.fillOrigin : 0;
    auto toLocal = [&](Vector2 uv) {
        return UiPoint{{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}, uv};
    };
    switch (image.fillMethod) {
    case FillMethod::Horizontal: {
        // Origin 1 fills from the right: a fill of 0.25 covers u from 0.75 to 1. Cutting position
        // and texture alike crops the picture instead of squashing it.
        const float u0 = origin == 1 ? 1 - fill : 0, u1 = origin == 1 ? 1 : fill;
        Quad({rect.x + u0 * rect.width, rect.y, (u1 - u0) * rect.width, rect.height}, {u0, 0}, {u1, 1}, out);
        return;
    }
    case FillMethod::Vertical: {
        const float v0 = origin == 1 ? 1 - fill : 0, v1 = origin == 1 ? 1 : fill;
        Quad({rect.x, rect.y + v0 * rect.height, rect.width, (v1 - v0) * rect.height}, {0, v0}, {1, v1}, out);
        return;
    }
    default:
        break;
    }
    // Radial fills: the pivots and start directions of Image::IsFilledAt.
    Vector2 centre, start;
    float range = 360;
    const bool cw = image.fillClockwise;
    if (image.fillMethod == FillMethod::Radial90) {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr Vector2 cwStart[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        centre = corners[origin];
        // Both turning senses must sweep into the square, so they start along different sides:
        // from corner {0, 0}, clockwise starts up and counter-clockwise starts right.
        start = cw ? cwStart[origin] : RotateCw(cwStart[origin]);
        range = 90;
    } else if (image.fillMethod == FillMethod::Radial180) {
        static constexpr Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr Vector2 inward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        centre = pivots[origin];
        // The sweep starts along the side, a quarter turn before the inward direction. On the
        // bottom side, clockwise runs from left through up to right.
        start = cw ? RotateCcw(inward[origin]) : RotateCw(inward[origin]);
        range = 180;
    } else {
        static constexpr Vector2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        centre = {0.5f, 0.5f};
        start = starts[origin];
    }
    // A thread-local scratch list keeps the steady frame free of allocations.
    thread_local std::vector<Vector2> fan;
    RadialFan(centre, start, range, fill, cw, fan);
    // Each neighbouring pair of outline points forms a triangle with the centre, so five points
    // give three triangles.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        out.insert(out.end(), {toLocal(fan[0]), toLocal(fan[i]), toLocal(fan[i + 1])});
}

} // namespace App::Desktop
