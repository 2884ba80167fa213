/*
 * Collects step and draw times in two parallel lists and reduces each to a mean and a 95th
 * percentile on request.
 */
#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace App::Desktop {

namespace {

// Takes a copy, so dropping the first value and sorting leave the recorded order intact.
void Stats(std::vector<double> v, double& mean, double& p95) {
    if (v.size() > 1) v.erase(v.begin());
    mean = p95 = 0;
    if (v.empty()) return;
    mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    // For 10 values the index 9.5 is cut to 9, the largest value.
    p95 = v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * 0.95))];
}

} // namespace

void FrameTimes::Add(double stepMs, double drawMs) {
    step.push_back(stepMs);
    draw.push_back(drawMs);
}

std::string FrameTimes::Summary() const {
    double sm, sp, dm, dp;
    Stats(step, sm, sp);
    Stats(draw, dm, dp);
    return fmt::format("{} frames: step mean {:.2f} ms (p95 {:.2f}), draw mean {:.2f} ms (p95 {:.2f})",
                       Count(), sm, sp, dm, dp);
}

} // namespace App::Desktop
