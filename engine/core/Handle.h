#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Engine {

class Object;
class ObjectRegistry;

// A weak reference to a scene object or component: a registry slot and the generation the object was
// given when it took that slot. Once the object is freed at the end of the frame in which it was
// destroyed, the slot's generation moves on and every handle to it reads as empty. Until then the
// handle still reaches the object, whose IsDestroyed() already answers true.
//
// Handles are 16 bytes and trivially copyable. They must not outlive the Context whose registry issued
// them; the Context destroys every object (calling OnDestroy) before it goes, which is where the
// game's static single instances clear themselves.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live object (or null). Works for any T derived from Object.
    Handle(T* object); // NOLINT(google-explicit-constructor): handles stand in for pointers.

    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other)
        : registry(other.registry), slot(other.slot), generation(other.generation) {}

    // The object, or nullptr once it has been freed. O(1): one indexed load and a compare.
    T* Get() const;
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True while the object exists and has not been marked for destruction.
    bool IsAlive() const;

    // Starts loading the registry record Get() reads (see Prefetch); no effect on behaviour.
    void Prefetch() const;

    void Reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return slot == o.slot && generation == o.generation; }
    bool operator!=(const Handle& o) const { return !(*this == o); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return Get() != nullptr; }

    // A handle to the same object seen as another type; empty when the object is not a U.
    template <typename U> Handle<U> As() const { return Handle<U>(dynamic_cast<U*>(Get())); }

    std::uint32_t Slot() const { return slot; }
    std::uint32_t Generation() const { return generation; }

private:
    template <typename U> friend class Handle;
    ObjectRegistry* registry = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace Engine

#include "engine/core/ObjectRegistry.h"

namespace Engine {

template <typename T> Handle<T>::Handle(T* object) {
    if (object) {
        const Object* base = object;
        registry = base->Registry();
        slot = base->Slot();
        generation = base->Generation();
    }
}

template <typename T> T* Handle<T>::Get() const {
    if (!registry) return nullptr;
    return static_cast<T*>(registry->Resolve(slot, generation));
}

template <typename T> void Handle<T>::Prefetch() const {
    if (registry) registry->PrefetchSlot(slot);
}

template <typename T> bool Handle<T>::IsAlive() const {
    T* p = Get();
    return p && !static_cast<const Object*>(p)->IsDestroyed();
}

} // namespace Engine

template <typename T> struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(const Engine::Handle<T>& h) const noexcept {
        return (static_cast<std::size_t>(h.Slot()) << 32) ^ h.Generation();
    }
};
