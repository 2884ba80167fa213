#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPlugin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// The manager's record of one tween, sequence or delayed call. Handles (Tween, Sequence) reach it by
// slot and generation; the record itself is only freed (and reused) between frames, never while one
// of its callbacks can be running.
struct TweenCore {
    enum class Kind : std::uint8_t { Value, Sequence, Interval };

    // One entry of a sequence's timeline: a nested tween, or a callback, at a time of the sequence.
    struct Item {
        TweenCore* tween = nullptr;
        std::function<void()> callback;
        double at = 0;
        bool passed = false; // callbacks: the sequence's time is at or past `at`
    };

    Kind kind = Kind::Value;
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;

    // Set up by the builder and the fluent setters.
    std::unique_ptr<TweenPlugin> plugin; // value tweens
    std::vector<Item> items;             // sequences, in the order they were added
    double lastInsertAt = 0;             // sequences: where Join puts the next tween
    TweenCore* parent = nullptr;         // the sequence that drives this tween
    double duration = 0;                 // of one loop, in seconds
    int loops = 1;                       // -1: forever
    int loopsAsSet = 1;                  // Complete() may end an endless tween; Restart() undoes that
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    TweenId id;
    Handle<Object> target;
    bool hasTarget = false;
    bool realTime = false;
    bool relative = false;
    bool snapping = false;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Progress.
    double delayElapsed = 0;
    double full = 0; // position through all loops, delay excluded
    int completedLoops = 0;
    double local = 0;  // sequences: the eased time their items were last driven to
    int driveLoop = 0; // sequences: the loop that time belongs to
    bool startupDone = false;
    bool started = false;
    bool complete = false;
    bool playing = true;
    bool dead = false;
    bool inGoto = false;
    bool pendingComplete = false;
    bool pendingKill = false;
};

} // namespace Engine
