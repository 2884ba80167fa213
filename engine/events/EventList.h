#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

// Identifies one listener of an event list, for removing it again.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

// A list of callbacks invoked together, with typed arguments. Listeners may be added and removed at
// any time, also from inside a callback of the same list: a listener removed during an invoke is not
// called any more; one added during an invoke is first called by the next invoke. A listener bound to
// an owner object is skipped once the owner is destroyed (and dropped at the next invoke).
// Invoke costs one call per listener; removal finds the listener by binary search (ids grow with
// every add, so the list stays sorted by id) and marks it, and the marked ones are swept out once
// they are half the list, so a crowd of characters leaving one by one costs O(n log n) in all.
template <typename... Args> class EventList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback callback) { return Add(Handle<Object>(), false, std::move(callback)); }
    ListenerId AddListener(Object* owner, Callback callback) {
        return Add(Handle<Object>(owner), owner != nullptr, std::move(callback));
    }

    // Returns false when the listener was not (or no longer) in the list.
    bool RemoveListener(ListenerId id) {
        auto it = std::lower_bound(listeners.begin(), listeners.end(), id.value,
                                   [](const Listener& l, std::uint64_t v) { return l.id < v; });
        if (it == listeners.end() || it->id != id.value || it->removed) return false;
        it->removed = true;
        ++removedCount;
        if (removedCount * 2 > listeners.size()) Compact();
        return true;
    }

    void RemoveAllListeners() {
        for (auto& l : listeners) {
            if (!l.removed) {
                l.removed = true;
                ++removedCount;
            }
        }
        Compact();
    }

    void Invoke(Args... args) {
        ++depth;
        const std::size_t n = listeners.size();
        for (std::size_t i = 0; i < n; ++i) {
            Listener& l = listeners[i];
            if (l.removed) continue;
            if (l.hasOwner && !l.owner.IsAlive()) {
                l.removed = true;
                ++removedCount;
                continue;
            }
            // std::deque keeps references valid while listeners are appended during the call.
            l.callback(args...);
        }
        --depth;
        if (removedCount * 2 > listeners.size()) Compact();
    }

    // Live listeners (those not removed; owners are checked at the next invoke).
    std::size_t Count() const { return listeners.size() - removedCount; }
    bool Empty() const { return Count() == 0; }

private:
    struct Listener {
        std::uint64_t id;
        Handle<Object> owner;
        bool hasOwner;
        bool removed;
        Callback callback;
    };

    ListenerId Add(Handle<Object> owner, bool hasOwner, Callback callback) {
        ListenerId id{nextId++};
        listeners.push_back(Listener{id.value, owner, hasOwner, false, std::move(callback)});
        return id;
    }

    void Compact() {
        if (depth > 0 || removedCount == 0) return;
        listeners.erase(
            std::remove_if(listeners.begin(), listeners.end(), [](const Listener& l) { return l.removed; }),
            listeners.end());
        removedCount = 0;
    }

    std::deque<Listener> listeners;
    std::size_t removedCount = 0;
    int depth = 0;
    std::uint64_t nextId = 1;
};

} // namespace Engine
