#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

int Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    unscaledDeltaTime = realSeconds;
    unscaledTime += realSeconds;
    deltaTime = std::min(realSeconds, maximumDeltaTime) * timeScale;
    time += deltaTime;
    fixedAccumulator += deltaTime;
    // A tolerance of a nanosecond keeps steps from slipping a frame through rounding (six frames of
    // 1/60 s hold exactly five steps of 0.02 s).
    int steps = 0;
    while (fixedAccumulator + 1e-9 >= fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        fixedAccumulator -= fixedDeltaTime;
        ++steps;
    }
    if (steps == maxFixedStepsPerFrame) fixedAccumulator = std::min(fixedAccumulator, fixedDeltaTime);
    if (fixedAccumulator < 0) fixedAccumulator = 0;
    return steps;
}

void Time::BeginFixedStep() {
    inFixedStep = true;
    fixedTime += fixedDeltaTime;
}

void Time::EndFixedStep() {
    inFixedStep = false;
}

} // namespace Engine
