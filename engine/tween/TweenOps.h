#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Object;
class TweenManager;
struct TweenCore;

// The controls shared by Tween and Sequence; every setter returns the handle itself, so that calls
// chain. A handle is a weak reference: once its tween has been killed (or has completed and killed
// itself) every call is a no-op and every query answers as for a dead tween (inactive, 0). Handles
// must not outlive the Context whose manager issued them.
//
// A tween inside a sequence is driven by the sequence: its loops and delay must be set before it is
// added, and Kill, Complete, Pause and Play on it do nothing (control the sequence instead).
template <typename Self> class TweenOps {
public:
    // Ease of the tween's time; a sequence's ease reshapes the time of its whole timeline.
    Self& SetEase(Ease ease);
    // Seconds to wait before starting (a nested tween waits within its sequence).
    Self& SetDelay(float seconds);
    // Number of loops, -1 for ever; 0 is taken as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetId(TweenId id);
    // Kill(target) and IsTweening(target) find it by this object; once the object is destroyed the
    // tween stops without touching it again and without calling its callbacks.
    Self& SetTarget(Object* target);
    // Real time (runs on while the time scale is 0) instead of game time; items follow their sequence.
    Self& SetUpdate(bool realTime);
    // The end value is an offset from the start value read when the tween starts.
    Self& SetRelative(bool relative = true);
    // Written values are rounded to whole numbers.
    Self& SetSnapping(bool snapping = true);
    // Off: a completed tween stays (inactive until Restart or Kill) instead of killing itself.
    Self& SetAutoKill(bool autoKill);
    // Once, the first time it moves after its delay.
    Self& OnStart(std::function<void()> callback);
    // Every step that moves it, after the value was written.
    Self& OnUpdate(std::function<void()> callback);
    // At the end of a loop (once per frame, however many loops that frame finished).
    Self& OnStepComplete(std::function<void()> callback);
    // Once, when it reaches its end.
    Self& OnComplete(std::function<void()> callback);
    // When it is killed (by Kill, or by itself after completing); not when its target was destroyed.
    Self& OnKill(std::function<void()> callback);

    // Kills it; complete first jumps to the end (see Complete). Called from one of its own callbacks,
    // Kill(true) takes effect when that step ends.
    void Kill(bool complete = false);
    // Jumps to the end value and calls OnComplete once. A tween looping for ever ends at the end of
    // its current loop instead (so a back-and-forth pulse rests where its loop ends).
    void Complete();
    void Pause();
    void Play();
    // Back to the start (the start values are written) and playing again; for tweens that are still
    // alive (autoKill off, or not yet complete).
    void Restart();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay excluded: through all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Elapsed as a fraction of Duration (0..1).
    float ElapsedPercentage(bool includeLoops = true) const;
    // Seconds of all loops (infinity when looping for ever) or of one loop.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenOps& o) const {
        return manager == o.manager && slot == o.slot && generation == o.generation;
    }

protected:
    TweenOps() = default;
    TweenOps(TweenManager* m, std::uint32_t s, std::uint32_t g) : manager(m), slot(s), generation(g) {}
    TweenCore* Core() const;
    Self& Me() { return static_cast<Self&>(*this); }

    friend class TweenManager;
    friend class Sequence;
    TweenManager* manager = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace Engine
