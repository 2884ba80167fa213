#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenOps.h"

#include <functional>

namespace Engine {

// A handle to a sequence: a timeline of nested tweens and callbacks driven as one tween (see TweenOps
// for the controls). Items are added before the sequence starts; an added tween leaves the manager's
// own list and moves only with the sequence (a tween looping for ever is refused as an item and
// given one loop). A sequence's own loops replay the timeline: Restart writes every item's start
// value back before the next pass, Yoyo runs the timeline backward. Callback items fire when the
// sequence's time passes them, in either direction.
class Sequence : public TweenOps<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the start time of the tween added last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At the given time (the timeline grows when it ends later).
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Insert(float atSeconds, const Sequence& sequence);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by the given seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The same sequence seen as a plain tween handle.
    operator Tween() const { return Tween(manager, slot, generation); } // NOLINT: a sequence is a tween

private:
    friend class TweenManager;
    Sequence(TweenManager* m, std::uint32_t s, std::uint32_t g) : TweenOps(m, s, g) {}
    Sequence& Add(TweenCore* child, double at, const char* what);
};

} // namespace Engine
