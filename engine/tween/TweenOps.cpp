/*
 * Turns calls on a tween or sequence handle into reads and changes of the record behind it. Each
 * public method first looks the record up in the manager by slot and generation; without one,
 * setters just return the handle and queries answer false or zero. Setters write straight into the
 * record, while kill, complete and restart are passed to the manager. No record pointer is kept
 * between calls, so every link of a chain looks it up again.
 */
#include "engine/tween/TweenOps.h"

#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace Engine {

// A default-constructed handle has no manager and gives null just like a stale one, so callers
// need a single check.
template <typename Self> TweenCore* TweenOps<Self>::Core() const {
    return manager ? manager->Resolve(slot, generation) : nullptr;
}

template <typename Self> Self& TweenOps<Self>::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetDelay(float seconds) {
    TweenCore* c = Core();
    if (!c) return Me();
    if (c->parent) {
        manager->GetLog().Warning(
            "tween SetDelay: the tween is already inside a sequence; the delay is ignored");
        return Me();
    }
    // The isfinite test is needed for NaN, which would pass the comparison with 0; a rejected
    // value still sets the delay, to 0.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        manager->GetLog().Error("tween SetDelay: {0} is not a finite number of seconds >= 0; using 0",
                                seconds);
        seconds = 0.0f;
    }
    c->delay = seconds;
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetLoops(int loops, LoopType type) {
    TweenCore* c = Core();
    if (!c) return Me();
    if (c->parent) {
        manager->GetLog().Warning(
            "tween SetLoops: the tween is already inside a sequence; the loops are ignored");
        return Me();
    }
    // Leaves either -1 or a count of at least 1: 0 becomes 1 and -5 becomes -1. Other methods rely
    // on this, reading a negative count as endless.
    if (loops == 0) loops = 1;
    if (loops < -1) loops = -1;
    c->loops = c->loopsAsSet = loops;
    c->loopType = type;
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetId(TweenId id) {
    if (TweenCore* c = Core()) c->id = std::move(id);
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetTarget(Object* target) {
    if (TweenCore* c = Core()) {
        c->target = Handle<Object>(target);
        // Kept apart from the handle so that a tween that never had a target can be told from one
        // whose target has been destroyed.
        c->hasTarget = target != nullptr;
    }
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetUpdate(bool realTime) {
    if (TweenCore* c = Core()) c->realTime = realTime;
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetRelative(bool relative) {
    if (TweenCore* c = Core()) c->relative = relative;
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetSnapping(bool snapping) {
    if (TweenCore* c = Core()) c->snapping = snapping;
    return Me();
}

template <typename Self> Self& TweenOps<Self>::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return Me();
}

// Each event holds one callback, so setting it again replaces the earlier one and an empty
// function removes it.
template <typename Self> Self& TweenOps<Self>::OnStart(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onStart = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenOps<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenOps<Self>::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onStepComplete = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenOps<Self>::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onComplete = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenOps<Self>::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onKill = std::move(callback);
    return Me();
}

template <typename Self> void TweenOps<Self>::Kill(bool complete) {
    if (TweenCore* c = Core()) manager->KillCore(*c, complete, false);
}

template <typename Self> void TweenOps<Self>::Complete() {
    if (TweenCore* c = Core()) manager->CompleteCore(*c);
}

template <typename Self> void TweenOps<Self>::Pause() {
    // Only the flag changes; the elapsed time stays, so Play resumes from the same point. A nested
    // tween is left alone because its sequence drives it.
    if (TweenCore* c = Core(); c && !c->parent) c->playing = false;
}

template <typename Self> void TweenOps<Self>::Play() {
    if (TweenCore* c = Core(); c && !c->parent) c->playing = true;
}

template <typename Self> void TweenOps<Self>::Restart() {
    if (TweenCore* c = Core()) manager->RestartCore(*c);
}

template <typename Self> bool TweenOps<Self>::IsActive() const {
    return Core() != nullptr;
}

template <typename Self> bool TweenOps<Self>::IsPlaying() const {
    const TweenCore* c = Core();
    if (!c) return false;
    // Only the outermost sequence's state counts, since Pause and Play never touch the flag of a
    // nested tween.
    while (c->parent)
        c = c->parent;
    return c->playing && !c->complete;
}

template <typename Self> bool TweenOps<Self>::IsComplete() const {
    const TweenCore* c = Core();
    return c && c->complete;
}

template <typename Self> float TweenOps<Self>::Elapsed(bool includeLoops) const {
    const TweenCore* c = Core();
    if (!c) return 0.0f;
    if (includeLoops) return static_cast<float>(c->full);
    // At the end the subtraction below would give 0 once the last loop is counted, so a finished
    // tween reports a full loop. While running, 5 seconds into loops of 2 seconds with 2 completed
    // gives 1.
    if (c->complete) return static_cast<float>(c->duration);
    return static_cast<float>(c->full - c->completedLoops * c->duration);
}

template <typename Self> float TweenOps<Self>::ElapsedPercentage(bool includeLoops) const {
    const TweenCore* c = Core();
    if (!c) return 0.0f;
    // An endless tween has an infinite total, which would hold the fraction at 0, so it reports
    // the fraction of its current loop even when loops are included.
    const double total = includeLoops && c->loops >= 0 ? TweenManager::Total(*c) : c->duration;
    // A zero duration cannot be divided by, so the answer jumps from 0 to 1 on completion.
    if (!(total > 0.0)) return c->complete ? 1.0f : 0.0f;
    const double elapsed = includeLoops && c->loops >= 0 ? c->full : Elapsed(false);
    return static_cast<float>(elapsed / total);
}

template <typename Self> float TweenOps<Self>::Duration(bool includeLoops) const {
    const TweenCore* c = Core();
    if (!c) return 0.0f;
    return static_cast<float>(includeLoops ? TweenManager::Total(*c) : c->duration);
}

template <typename Self> int TweenOps<Self>::CompletedLoops() const {
    const TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

template <typename Self> float TweenOps<Self>::Delay() const {
    const TweenCore* c = Core();
    return c ? static_cast<float>(c->delay) : 0.0f;
}

// The member templates are defined in this source file, so they must be instantiated here for both
// handle types or other sources would fail to link.
template class TweenOps<Tween>;
template class TweenOps<Sequence>;

} // namespace Engine
