/*
 * Turns waypoints into a polyline that can be read at even speed. Build must run first: it samples
 * the curve and stores the distance travelled up to each sample. PointAt then searches those
 * distances, so equal steps of the fraction cover equal lengths however unevenly the waypoints are
 * spaced.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace Engine {

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
} // namespace

void TweenPath::Build(Vector3 start, const std::vector<Vector3>& points, PathType type, int resolution) {
    std::vector<Vector3> way;
    way.reserve(points.size() + 1);
    way.push_back(start);
    way.insert(way.end(), points.begin(), points.end());
    samples.clear();
    // Two points make a straight line anyway, and the mirroring below needs at least two to exist.
    if (type == PathType::Linear || way.size() < 3) {
        samples = way;
    } else {
        resolution = std::max(resolution, 1);
        const std::size_t n = way.size();
        samples.reserve((n - 1) * static_cast<std::size_t>(resolution) + 1);
        // The ends are continued by mirroring their neighbours, so the curve leaves and enters them
        // along the first and last segments.
        auto at = [&](std::ptrdiff_t i) {
            if (i < 0) return way[0] * 2.0f - way[1];
            if (i >= static_cast<std::ptrdiff_t>(n)) return way[n - 1] * 2.0f - way[n - 2];
            return way[static_cast<std::size_t>(i)];
        };
        samples.push_back(way[0]);
        for (std::size_t s = 0; s + 1 < n; ++s) {
            const auto i = static_cast<std::ptrdiff_t>(s);
            // Starts at 1 because t = 0 repeats the previous segment's last sample. Four waypoints
            // at resolution 10 give 3 * 10 + 1 = 31 samples.
            for (int k = 1; k <= resolution; ++k)
                samples.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                             static_cast<float>(k) / static_cast<float>(resolution)));
        }
    }
    cumulative.assign(samples.size(), 0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i)
        cumulative[i] = cumulative[i - 1] + Vector3::Distance(samples[i - 1], samples[i]);
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (samples.empty()) return {};
    const float length = Length();
    if (samples.size() == 1 || length <= 0.0f) return samples.front();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * length;
    // Finds the first sample at or beyond the distance. With cumulative lengths 0, 3 and 10,
    // fraction 0.5 means distance 5, so i is 2 and t is (5 - 3) / 7.
    auto it = std::lower_bound(cumulative.begin(), cumulative.end(), distance);
    if (it == cumulative.begin()) return samples.front();
    if (it == cumulative.end()) return samples.back();
    const auto i = static_cast<std::size_t>(it - cumulative.begin());
    const float span = cumulative[i] - cumulative[i - 1];
    const float t = span > 0.0f ? (distance - cumulative[i - 1]) / span : 0.0f;
    return Vector3::LerpUnclamped(samples[i - 1], samples[i], t);
}

} // namespace Engine
