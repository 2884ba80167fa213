/*
 * Lays out a sequence's timeline by turning tweens and callbacks into items with a start time and
 * growing the duration to cover them. Tweens go through Add, which links the child to its parent,
 * while callbacks and intervals edit the timeline directly. A call on a handle that resolves to
 * nothing has no effect, and a refused call still returns the handle, so a chain carries on. Edits
 * must come before the first step, because the manager counts on a fixed item list while it drives
 * it.
 */
#include "engine/tween/Sequence.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Corrects the caller's variable in place, so callers ignore the result and carry on with 0 after
// a negative, infinite or NaN time.
bool ValidTime(float& seconds, Log& log, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return true;
    log.Error("sequence {0}: {1} is not a finite number of seconds >= 0; using 0", what, seconds);
    seconds = 0.0f;
    return false;
}
} // namespace

Sequence& Sequence::Add(TweenCore* child, double at, const char* what) {
    TweenCore* s = Core();
    if (!s) return *this;
    Log& log = manager->GetLog();
    if (!child) {
        log.Error("sequence {0}: the tween to add is not alive", what);
        return *this;
    }
    if (s->started) {
        log.Error("sequence {0}: the sequence has already started; items are added before it runs", what);
        return *this;
    }
    if (child == s) {
        log.Error("sequence {0}: a sequence cannot contain itself", what);
        return *this;
    }
    if (child->parent) {
        log.Error("sequence {0}: the tween is already inside a sequence", what);
        return *this;
    }
    // Adding an ancestor would close a ring of parents, and walks down the items, such as the one
    // that marks a tree dead, would never end.
    for (const TweenCore* p = s->parent; p; p = p->parent) {
        if (p == child) {
            log.Error("sequence {0}: the tween contains this sequence", what);
            return *this;
        }
    }
    if (child->started) {
        log.Error("sequence {0}: the tween has already started; only new tweens can be added", what);
        return *this;
    }
    // This has to come before the span is taken: an endless child has an infinite span, which
    // would make the sequence's own duration infinite.
    if (child->loops < 0) {
        log.Error("sequence {0}: a tween looping for ever cannot be an item; it plays once", what);
        child->loops = child->loopsAsSet = 1;
    }
    child->parent = s;
    s->items.push_back(TweenCore::Item{child, {}, at, false});
    s->lastInsertAt = at;
    // The duration only grows. With A of 1 s and B of 2 s appended, B starts at 1; joining C of 4
    // s also starts it at 1, and the duration goes from 3 to 5.
    s->duration = std::max(s->duration, at + TweenManager::Span(*child));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    TweenCore* s = Core();
    return Add(tween.Core(), s ? s->duration : 0.0, "Append");
}
Sequence& Sequence::Append(const Sequence& sequence) {
    return Append(static_cast<Tween>(sequence));
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenCore* s = Core();
    return Add(tween.Core(), s ? s->lastInsertAt : 0.0, "Join");
}
Sequence& Sequence::Join(const Sequence& sequence) {
    return Join(static_cast<Tween>(sequence));
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (!Core()) return *this;
    ValidTime(atSeconds, manager->GetLog(), "Insert");
    return Add(tween.Core(), atSeconds, "Insert");
}
Sequence& Sequence::Insert(float atSeconds, const Sequence& sequence) {
    return Insert(atSeconds, static_cast<Tween>(sequence));
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenCore* s = Core();
    if (!s) return *this;
    ValidTime(seconds, manager->GetLog(), "AppendInterval");
    if (s->started) {
        manager->GetLog().Error("sequence AppendInterval: the sequence has already started");
        return *this;
    }
    // lastInsertAt stays as it is, so a Join after the interval still lines up with the last tween
    // and not with the gap.
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenCore* s = Core();
    if (!s) return *this;
    ValidTime(seconds, manager->GetLog(), "PrependInterval");
    if (s->started) {
        manager->GetLog().Error("sequence PrependInterval: the sequence has already started");
        return *this;
    }
    for (auto& it : s->items)
        it.at += seconds;
    // Join's reference time moves with the items; otherwise the next joined tween would start
    // earlier than its partner by the prepended time.
    s->lastInsertAt += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenCore* s = Core();
    if (!s) return *this;
    return InsertCallback(static_cast<float>(s->duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenCore* s = Core();
    if (!s) return *this;
    Log& log = manager->GetLog();
    ValidTime(atSeconds, log, "InsertCallback");
    if (!callback) {
        log.Error("sequence InsertCallback: no callback given");
        return *this;
    }
    if (s->started) {
        log.Error("sequence InsertCallback: the sequence has already started");
        return *this;
    }
    // Callbacks leave lastInsertAt alone, so Join keeps referring to the last tween.
    s->items.push_back(TweenCore::Item{nullptr, std::move(callback), atSeconds, false});
    s->duration = std::max(s->duration, static_cast<double>(atSeconds));
    return *this;
}

} // namespace Engine
