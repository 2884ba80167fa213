#pragma once

#include "engine/core/Component.h"

#include <chrono>

// Marks the end of the fixed-update and update passes of a frame. Components are visited in
// creation order, so a probe created just before a frame is the last one visited in each pass.
class FrameProbe : public Engine::Component {
public:
    std::chrono::steady_clock::time_point* fixedPassEnd = nullptr;
    std::chrono::steady_clock::time_point* updatePassEnd = nullptr;

    void FixedUpdate() override {
        if (fixedPassEnd) *fixedPassEnd = std::chrono::steady_clock::now();
    }
    void Update() override {
        if (updatePassEnd) *updatePassEnd = std::chrono::steady_clock::now();
    }
};
