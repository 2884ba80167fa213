/*
 * Owns the tween records and moves them on every frame. Update spends each record's delay, then
 * passes its new position to Goto, which works out loop and eased time, applies the value or
 * drives a sequence's items, and fires the callbacks. Callbacks may create, complete or kill
 * tweens in the middle of a pass, so killing only marks a record dead, and requests made inside a
 * running step can be held back until it ends. Purge frees dead records after the outermost
 * Update, and their slots are used again under a new generation, so that old handles no longer
 * match.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Slack for comparing accumulated frame times with delays, loop ends and item times: a microsecond,
// far below a frame, so that thirty frames of 1/60 s reach a 0.5 s mark whichever way they round.
constexpr double Eps = 1e-6;
} // namespace

TweenManager::TweenManager(Log& logIn) : log(logIn) {}

// Records go without their callbacks being called.
TweenManager::~TweenManager() = default;

// Turns a handle into its record. The generation check rejects a handle whose slot has since gone
// to another tween, and the dead check covers records waiting to be purged.
TweenCore* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots.size()) return nullptr;
    TweenCore* c = slots[slot].get();
    if (!c || c->dead || c->generation != generation) return nullptr;
    return c;
}

TweenCore& TweenManager::NewCore(TweenCore::Kind kind, double duration) {
    // Records are allocated one by one, so their addresses hold while the slot vector grows;
    // items, parents and the live list all keep raw pointers to them.
    TweenCore* c;
    if (!freeSlots.empty()) {
        const std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        c = slots[index].get();
        const std::uint32_t generation = c->generation; // moved on when it died
        *c = TweenCore{};
        c->slot = index;
        c->generation = generation;
    } else {
        slots.push_back(std::make_unique<TweenCore>());
        c = slots.back().get();
        c->slot = static_cast<std::uint32_t>(slots.size() - 1);
    }
    c->kind = kind;
    c->duration = duration;
    c->ease = kind == TweenCore::Kind::Value ? defaultEase : Ease::Linear;
    live.push_back(c);
    return *c;
}

bool TweenManager::CheckDuration(float& duration, const char* what) const {
    if (std::isfinite(duration) && duration >= 0.0f) return true;
    log.Error("tween {0}: duration {1} is not a finite number of seconds >= 0; using 0", what, duration);
    duration = 0.0f;
    return false;
}

Tween TweenManager::MakeValue(std::unique_ptr<TweenPlugin> plugin, float duration, const char* what) {
    if (!plugin) {
        log.Error("tween {0}: a getter, a setter or the end function is missing; no tween was made", what);
        return Tween();
    }
    CheckDuration(duration, what);
    TweenCore& c = NewCore(TweenCore::Kind::Value, duration);
    c.plugin = std::move(plugin);
    return Tween(this, c.slot, c.generation);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Passing no plugin sends a missing callback through MakeValue's single error path, under this
    // function's name.
    if (!onValue) return MakeValue(nullptr, duration, "Float");
    return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

Sequence TweenManager::CreateSequence() {
    TweenCore& c = NewCore(TweenCore::Kind::Sequence, 0.0);
    return Sequence(this, c.slot, c.generation);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    if (!callback) {
        log.Error("tween DelayedCall: no callback given; nothing was scheduled");
        return Tween();
    }
    CheckDuration(seconds, "DelayedCall");
    TweenCore& c = NewCore(TweenCore::Kind::Interval, seconds);
    // The call is the end of a loop of an otherwise empty tween, so given more loops it repeats at
    // the same interval.
    c.onStepComplete = std::move(callback);
    c.realTime = realTime;
    return Tween(this, c.slot, c.generation);
}

double TweenManager::Total(const TweenCore& c) {
    if (c.loops < 0) return std::numeric_limits<double>::infinity();
    return c.duration * c.loops;
}

// A target matches itself, and a component also matches through its game object, so killing by
// object reaches tweens made on its components. A target that is gone matches nothing.
bool TweenManager::Matches(const TweenCore& c, const Object* target) const {
    if (!c.hasTarget || !target) return false;
    const Object* t = c.target.Get();
    if (!t) return false;
    if (t == target) return true;
    const auto* component = dynamic_cast<const Component*>(t);
    return component && static_cast<const Object*>(&component->GetGameObject()) == target;
}

int TweenManager::Kill(const Object* target, bool complete) {
    int count = 0;
    // The count is taken up front, so tweens created by the callbacks of this kill are spared.
    // Indexing is needed because such additions may reallocate the list. Items of sequences are
    // passed over, since they go with their sequence.
    const std::size_t n = live.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* c = live[i];
        if (c->dead || c->parent || !Matches(*c, target)) continue;
        KillCore(*c, complete, false);
        ++count;
    }
    return count;
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    if (!id.IsSet()) return 0;
    int count = 0;
    const std::size_t n = live.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* c = live[i];
        if (c->dead || c->parent || c->id != id) continue;
        KillCore(*c, complete, false);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const std::size_t n = live.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* c = live[i];
        if (c->dead || c->parent) continue;
        KillCore(*c, complete, false);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    for (const TweenCore* c : live)
        if (!c->dead && !c->parent && Matches(*c, target)) return true;
    return false;
}

bool TweenManager::IsTweeningId(const TweenId& id) const {
    if (!id.IsSet()) return false;
    for (const TweenCore* c : live)
        if (!c->dead && !c->parent && c->id == id) return true;
    return false;
}

// Paused tweens count as active, and so do finished ones that are not killed automatically; a
// sequence counts once, whatever it contains.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (const TweenCore* c : live)
        if (!c->dead && !c->parent) ++count;
    return count;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A depth counter and not a flag, so an Update called from a callback does not purge records
    // that the outer pass still points to.
    ++updating;
    // Records made during the pass are first moved by the next one.
    const std::size_t n = live.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* c = live[i];
        if (c->dead || c->parent || !c->playing || c->complete) continue;
        if (c->hasTarget && !c->target.IsAlive()) {
            // Killed silently: OnKill is not called for a tween whose target has gone.
            KillCore(*c, false, true);
            continue;
        }
        double step = c->realTime ? unscaledDeltaTime : deltaTime;
        // A zero step, as when time is stopped, does nothing at all, so even an instant tween
        // waits for the first frame that moves. NaN is rejected by the same test.
        if (!(step > 0.0)) continue;
        if (c->delayElapsed < c->delay) {
            c->delayElapsed += step;
            if (c->delayElapsed + Eps < c->delay) continue;
            // The part of the frame beyond the delay goes to the tween. With a delay of 0.10 s,
            // 0.09 s elapsed and a step of 0.03 s, the tween itself moves by 0.02 s.
            step = std::max(0.0, c->delayElapsed - c->delay);
            c->delayElapsed = c->delay;
        }
        Goto(*c, c->full + step, false);
        if (!c->dead && c->complete && c->autoKill) KillCore(*c, false, false);
    }
    --updating;
    if (updating == 0) Purge();
}

void TweenManager::Fire(std::function<void()>& callback) {
    if (!callback) return;
    // Moved out while it runs, so that the callback may replace itself (or its tween's other
    // callbacks) without destroying the closure that is executing. Moving allocates nothing.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    // Put back only if the callback did not install a replacement. While it runs the member is
    // empty, so a nested Fire of the same callback does nothing.
    if (!callback) callback = std::move(running);
}

void TweenManager::Goto(TweenCore& c, double to, bool quiet) {
    // A tween whose target is gone keeps its timing (so its sequence stays consistent) but neither
    // reads nor writes values, nor calls back.
    const bool targetGone = c.hasTarget && !c.target.IsAlive();
    if (targetGone) quiet = true;
    c.inGoto = true;
    // The start value is read before OnStart fires, and both happen once in a record's life;
    // restarting resets neither flag.
    if (!c.startupDone && !targetGone) {
        c.startupDone = true;
        if (c.plugin) c.plugin->Startup(c.relative);
    }
    if (!c.started) {
        c.started = true;
        if (!quiet) Fire(c.onStart);
    }

    const int prevLoops = c.completedLoops;
    const bool wasComplete = c.complete;
    // OnStart may have killed the tween, in which case no value may be written any more.
    if (!c.dead) {
        if (c.loops < 0 && c.duration <= 0.0) c.loops = c.completedLoops + 1; // nothing to loop over
        const double total = Total(c);
        to = std::clamp(to, 0.0, total);
        bool done;
        int loopsNow;
        double pos;
        // An endless tween cannot enter this branch. One of zero length always does, because its
        // total is 0, and that keeps the division by the duration below away from zero.
        if (c.loops >= 0 && to >= total - Eps) {
            done = true;
            loopsNow = c.loops;
            pos = c.duration;
            to = total;
        } else {
            // For a duration of 2 s and 3 loops, 5 s gives 2 whole loops and a position of 1 s.
            // The slack can count a loop just before its end, which would make the position
            // slightly negative, hence the max below.
            const double whole = std::floor((to + Eps) / c.duration);
            loopsNow =
                static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
            pos = std::max(0.0, to - loopsNow * c.duration);
            done = false;
        }
        c.full = to;
        c.completedLoops = loopsNow;
        c.complete = done;

        // At the end all loops are counted, but the value still belongs to the last one, whose
        // index is one less. A Yoyo tween of 2 loops thus ends in loop 1, where the fraction 1
        // turns into 0 and the start value is written.
        const int loop = done ? std::max(0, c.loops - 1) : loopsNow;
        const bool yoyo = c.loopType == LoopType::Yoyo;
        // The eased time within a loop: odd loops of a back-and-forth tween run backward.
        auto eased = [&](int l, double p) {
            double t = c.duration > 0.0 ? p / c.duration : 1.0;
            if (yoyo && l % 2 == 1) t = 1.0 - t;
            return static_cast<double>(EvaluateEase(c.ease, static_cast<float>(t)));
        };

        if (!targetGone && c.kind == TweenCore::Kind::Value && c.plugin) {
            c.plugin->Apply(static_cast<float>(eased(loop, pos)),
                            c.loopType == LoopType::Incremental ? loop : 0, c.snapping);
        } else if (!targetGone && c.kind == TweenCore::Kind::Sequence) {
            auto localAt = [&](int l, double p) { return eased(l, p) * c.duration; };
            // A step across a loop border is split so that items near it are not skipped. With a
            // duration of 2 s and linear ease, going from 1.5 s to 2.25 s drives the items to 2,
            // rewinds them to 0 and drives on to 0.25. Yoyo needs no rewind: its next pass begins
            // at 2 and runs down to 1.75.
            if (loop != c.driveLoop) {
                const bool forward = loop > c.driveLoop;
                // Finish the pass we were in, then enter the new one from its proper end.
                DriveItems(c, c.local, localAt(c.driveLoop, forward ? c.duration : 0.0), quiet);
                const double entry = localAt(loop, forward ? 0.0 : c.duration);
                if (!c.dead && !yoyo) {
                    if (forward) {
                        RewindItems(c);
                    } else {
                        // Going back into an earlier pass, the items are first put silently into
                        // their finished state, so that the backward drive has something to undo.
                        DriveItems(c, c.local, c.duration, true);
                    }
                }
                if (!c.dead && c.local != entry) DriveItems(c, c.local, entry, quiet);
                c.driveLoop = loop;
            }
            if (!c.dead) DriveItems(c, c.local, localAt(loop, pos), quiet);
        }

        if (!quiet && !c.dead) Fire(c.onUpdate);
        // Fires once per step, even if the step crossed several loops. Each callback may kill the
        // tween, so dead is checked again before the next one.
        if (!quiet && !c.dead && c.completedLoops > prevLoops) Fire(c.onStepComplete);
        if (!quiet && !c.dead && c.complete && !wasComplete) Fire(c.onComplete);
    }

    // This must be cleared before the held-back requests run, or CompleteCore would only postpone
    // itself again. Completion goes first, so that OnComplete comes before OnKill.
    c.inGoto = false;
    if (c.dead) return;
    if (c.pendingComplete) {
        c.pendingComplete = false;
        CompleteCore(c);
    }
    if (c.pendingKill && !c.dead) {
        c.pendingKill = false;
        KillCore(c, false, false);
    }
}

// Moves the items from one sequence time to another, in the order they were added when going
// forward and in reverse when going back. Each child receives its time relative to its own start,
// and Goto clamps it to the child's length, so a large step still lands exactly on the start or
// end value.
void TweenManager::DriveItems(TweenCore& seq, double from, double to, bool quiet) {
    auto& items = seq.items; // cannot grow: items are refused once a sequence has started
    if (to >= from) {
        for (std::size_t i = 0; i < items.size() && !seq.dead; ++i) {
            TweenCore::Item& it = items[i];
            if (it.tween) {
                TweenCore& child = *it.tween;
                // An item's delay simply moves its start. An item at 1 s with a delay of 0.5 s
                // begins at 1.5 s, since Update, which counts delays, skips nested tweens.
                const double start = it.at + child.delay;
                if (to + Eps >= start && !child.complete) Goto(child, to - start, quiet);
            } else if (!it.passed && to + Eps >= it.at) {
                it.passed = true;
                if (!quiet) Fire(it.callback);
            }
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0 && !seq.dead;) {
            TweenCore::Item& it = items[i];
            if (it.tween) {
                TweenCore& child = *it.tween;
                const double start = it.at + child.delay;
                const double total = Total(child);
                // Going back, an item is left alone if it has not moved yet or if the time is
                // still at or beyond its end.
                if (!(child.full > 0.0 || child.complete) || to >= start + total - Eps) continue;
                // Goto would report a zero-length item as complete at any time, so its flags are
                // cleared by hand and it can play again on the next forward pass.
                if (total <= 0.0) { // an instant item is undone once the time is back before it
                    if (to + Eps < start) {
                        child.complete = false;
                        child.completedLoops = 0;
                    }
                    continue;
                }
                Goto(child, to - start, quiet);
            } else if (it.passed && to + Eps < it.at) {
                it.passed = false;
                if (!quiet) Fire(it.callback);
            }
        }
    }
    seq.local = to;
}

void TweenManager::RewindItems(TweenCore& seq) {
    // Last to first, so that where items overlap the earliest one's start value is what remains.
    for (std::size_t i = seq.items.size(); i-- > 0 && !seq.dead;) {
        TweenCore::Item& it = seq.items[i];
        it.passed = false;
        if (!it.tween) continue;
        TweenCore& child = *it.tween;
        // An item that has not started has read no start value, so there is nothing to write back.
        if (!child.started) continue;
        Goto(child, 0.0, true);
        // Set by hand because Goto marks a zero-length child as complete even at time 0, and a
        // complete child would be skipped in the next pass.
        child.full = 0.0;
        child.completedLoops = 0;
        child.complete = false;
    }
    seq.local = 0.0;
}

void TweenManager::CompleteCore(TweenCore& c) {
    if (c.dead || c.parent || c.complete) return;
    // A step is still running further up the stack, and a nested one would change the loop counts
    // under it. Goto picks the request up when it ends.
    if (c.inGoto) {
        c.pendingComplete = true;
        return;
    }
    if (c.hasTarget && !c.target.IsAlive()) {
        KillCore(c, false, true);
        return;
    }
    c.delayElapsed = c.delay;
    if (c.loops < 0) c.loops = c.completedLoops + 1; // ends with the loop it is in
    // The jump is an ordinary, audible step: the final value is applied and OnUpdate,
    // OnStepComplete and OnComplete fire as they would at a natural end.
    Goto(c, Total(c), false);
    if (!c.dead && c.complete && c.autoKill) KillCore(c, false, false);
}

void TweenManager::KillCore(TweenCore& c, bool complete, bool silent) {
    if (c.dead) return;
    if (c.parent) {
        log.Warning("tween: a tween inside a sequence goes with its sequence; kill the sequence instead");
        return;
    }
    if (complete && c.inGoto) {
        // Asked from one of its own callbacks: its step ends first (its OnComplete included, when
        // this step completes it), then it completes and is killed.
        c.pendingComplete = true;
        c.pendingKill = true;
        return;
    }
    if (complete && !c.complete) {
        CompleteCore(c);
        // CompleteCore kills by itself when autoKill is set; going on would fire OnKill a second
        // time.
        if (c.dead) return;
    }
    // Dead before OnKill runs, so inside the callback handles no longer resolve and a further kill
    // returns at once.
    MarkDead(c);
    if (!silent) Fire(c.onKill);
}

void TweenManager::RestartCore(TweenCore& c) {
    // Ignored from within the tween's own step, as Goto's later checks rely on the progress that
    // this would reset.
    if (c.dead || c.parent || c.inGoto) return;
    c.loops = c.loopsAsSet;
    if (c.kind == TweenCore::Kind::Sequence) {
        RewindItems(c);
        c.driveLoop = 0;
    } else if (c.startupDone && c.plugin && !(c.hasTarget && !c.target.IsAlive())) {
        // Writes the start value at once and not on the next frame, which may be a whole delay
        // away. Sequences do the same for their items through RewindItems.
        c.plugin->Apply(EvaluateEase(c.ease, 0.0f), 0, c.snapping);
    }
    c.full = 0.0;
    c.completedLoops = 0;
    c.complete = false;
    c.delayElapsed = 0.0;
    c.playing = true;
}

void TweenManager::MarkDead(TweenCore& c) {
    c.dead = true;
    // Existing handles stop matching from here on, before the slot is free. The wrap skips 0, so
    // no record carries that generation.
    if (++c.generation == 0) c.generation = 1;
    // Nested tweens die with their sequence, but without an OnKill call of their own.
    for (auto& it : c.items)
        if (it.tween) MarkDead(*it.tween);
}

void TweenManager::Purge() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        TweenCore* c = live[i];
        // This test has to come before the dead check. A nested tween can still be listed when its
        // sequence dies, and releasing it from both places would put its slot on the free list
        // twice, giving two tweens one record.
        if (c->parent) continue; // driven by its sequence, freed with it
        if (c->dead) {
            Release(*c);
            continue;
        }
        live[kept++] = c;
    }
    live.resize(kept);
}

// Closures and plugin are dropped now and not when the slot is next used, so whatever they
// captured is not held by an idle record. The generation stays, as NewCore carries it over.
void TweenManager::Release(TweenCore& c) {
    for (auto& it : c.items)
        if (it.tween) Release(*it.tween);
    c.items.clear();
    c.plugin.reset();
    c.onStart = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.onComplete = nullptr;
    c.onKill = nullptr;
    freeSlots.push_back(c.slot);
}

} // namespace Engine
