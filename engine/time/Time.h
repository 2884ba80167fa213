#pragma once

#include <cstdint>

namespace Engine {

// Game time and real time of a context. Game time advances by the frame's real duration times the
// time scale (0 pauses it); real time always advances. Values are kept in double precision and read
// as float, so that long runs keep millisecond accuracy. During a fixed step DeltaTime() reads the
// fixed step, as the engine the game was designed on does.
class Time {
public:
    // Seconds of game time since the start.
    float Now() const { return static_cast<float>(inFixedStep ? fixedTime : time); }
    double TimeAsDouble() const { return time; }
    float DeltaTime() const { return static_cast<float>(inFixedStep ? fixedDeltaTime : deltaTime); }
    float UnscaledTime() const { return static_cast<float>(unscaledTime); }
    double UnscaledTimeAsDouble() const { return unscaledTime; }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime); }
    // Seconds since start-up by the real clock (headless: the sum of the frame durations).
    float RealtimeSinceStartup() const { return static_cast<float>(unscaledTime); }

    float FixedDeltaTime() const { return static_cast<float>(fixedDeltaTime); }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds > 0 ? seconds : fixedDeltaTime; }
    float FixedTime() const { return static_cast<float>(fixedTime); }

    float TimeScale() const { return static_cast<float>(timeScale); }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }

    // Frames completed since start; the first frame is frame 0.
    std::int64_t FrameCount() const { return frameCount; }

    // A frame longer than this is cut to it for game time (real time is not cut).
    float MaximumDeltaTime() const { return static_cast<float>(maximumDeltaTime); }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds; }
    // Fixed steps run in one frame at most; time beyond them is dropped.
    int MaxFixedStepsPerFrame() const { return maxFixedStepsPerFrame; }
    void SetMaxFixedStepsPerFrame(int steps) { maxFixedStepsPerFrame = steps < 1 ? 1 : steps; }

    // The loop's side: start a frame of the given real duration and tell how many fixed steps it runs.
    int BeginFrame(double realSeconds);
    void BeginFixedStep();
    void EndFixedStep();
    void EndFrame() { ++frameCount; }
    bool InFixedStep() const { return inFixedStep; }

private:
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    int maxFixedStepsPerFrame = 8;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace Engine
