#pragma once

#include <string>
#include <vector>

namespace App::Desktop {

// The measured cost of frames: the simulation step and the drawing (up to the buffer swap, which
// waits for vertical sync and is left out), in milliseconds.
class FrameTimes {
public:
    void Add(double stepMs, double drawMs);
    int Count() const { return static_cast<int>(step.size()); }
    // "N frames: step mean A ms (p95 B), draw mean C ms (p95 D)"; the first frame (the start scene's
    // load, shader compilation) is left out when there are others.
    std::string Summary() const;

private:
    std::vector<double> step, draw;
};

} // namespace App::Desktop
