#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/ValuePlugin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Log;
class Object;

// Runs every tween, sequence and delayed call of a context, once a frame after the frame tasks.
// Tweens advance by the frame's game time (scaled, so a time scale of 0 holds them) unless set to
// real time. They are updated in creation order, so runs are deterministic; a tween created during
// the update (by a callback) first moves in the next frame. A new tween reads its start value at its
// first step after its delay, in the frame it was created when it has no delay.
//
// Callbacks may create, kill or complete any tween, the running one included: records are only marked
// dead at once and are freed between frames. Updating N live tweens allocates nothing: records and
// the list are reused, only creating a tween allocates.
class TweenManager {
public:
    explicit TweenManager(Log& log);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // One frame: game time delta (scaled) and real time delta.
    void Update(float deltaTime, float unscaledDeltaTime);

    // A tween of a value through a getter (read once, when it starts) and a setter, to endValue.
    template <typename T>
    Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
    // The same, with the end value computed from the start value when the tween starts (SetRelative
    // has no effect on it).
    template <typename T>
    Tween ToComputed(std::function<T()> getter, std::function<void(T)> setter,
                     std::function<T(T start)> endAtStart, float duration);
    // A plain number from `from` to `to`, handed to onValue at every step.
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    Sequence CreateSequence();
    // Calls the callback once after the given seconds of real time (or of game time). It is the
    // tween's OnStepComplete, so with loops it repeats.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = true);

    // Kill the live top-level tweens (sequence items go with their sequence) whose target is the
    // object, or is a component of it when it is a scene object. Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    bool IsTweeningId(const TweenId& id) const;
    // Live top-level tweens, sequences and delayed calls.
    int ActiveCount() const;

    // The ease new tweens get (sequences start linear).
    Ease DefaultEase() const { return defaultEase; }
    void SetDefaultEase(Ease ease) { defaultEase = ease; }

    Log& GetLog() const { return log; }

private:
    template <typename Self> friend class TweenOps;
    friend class Tween;
    friend class Sequence;

    TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    TweenCore& NewCore(TweenCore::Kind kind, double duration);
    Tween MakeValue(std::unique_ptr<TweenPlugin> plugin, float duration, const char* what);
    bool CheckDuration(float& duration, const char* what) const;
    static double Total(const TweenCore& c);
    static double Span(const TweenCore& c) { return c.delay + Total(c); }
    bool Matches(const TweenCore& c, const Object* target) const;

    void Goto(TweenCore& c, double to, bool quiet);
    void DriveItems(TweenCore& seq, double from, double to, bool quiet);
    void RewindItems(TweenCore& seq);
    void CompleteCore(TweenCore& c);
    void KillCore(TweenCore& c, bool complete, bool silent);
    void RestartCore(TweenCore& c);
    void MarkDead(TweenCore& c);
    void Purge();
    void Release(TweenCore& c);
    static void Fire(std::function<void()>& callback);

    Log& log;
    Ease defaultEase = Ease::OutQuad;
    std::vector<std::unique_ptr<TweenCore>> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<TweenCore*> live; // top-level and newly created records, in creation order
    int updating = 0;
};

template <typename T>
Tween TweenManager::To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    if (!getter || !setter) return MakeValue(nullptr, duration, "To");
    return MakeValue(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), endValue),
                     duration, "To");
}

template <typename T>
Tween TweenManager::ToComputed(std::function<T()> getter, std::function<void(T)> setter,
                               std::function<T(T start)> endAtStart, float duration) {
    if (!getter || !setter || !endAtStart) return MakeValue(nullptr, duration, "ToComputed");
    return MakeValue(
        std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), T{}, std::move(endAtStart)),
        duration, "ToComputed");
}

} // namespace Engine
