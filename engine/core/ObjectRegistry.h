#pragma once

#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Owns every scene object and component of a context in numbered slots. A freed slot's generation
// is bumped, so handles that still name the old generation resolve to nothing; freed slots are
// reused last-freed-first. Resolve is O(1).
class ObjectRegistry {
public:
    explicit ObjectRegistry(Context& context) : context(context) {}
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Takes ownership and assigns slot, generation and sequence number.
    template <typename T> T* Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        Insert(std::unique_ptr<Object>(std::move(object)));
        return raw;
    }
    // Frees the object now. Only the world calls this, at the end of a frame.
    void Free(Object* object);

    Object* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= slots.size()) return nullptr;
        const Slot& s = slots[slot];
        return s.generation == generation ? s.object.get() : nullptr;
    }

    // Starts loading the slot's record (see Prefetch): the first step of fetching an object ahead.
    void PrefetchSlot(std::uint32_t slot) const {
        if (slot < slots.size()) Prefetch(&slots[slot], sizeof(Slot));
    }

    std::size_t LiveCount() const { return live; }
    // Marks the object destroyed (the flag that IsDestroyed reads).
    static void MarkDestroyed(Object& object) { object.destroyed = true; }

private:
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    void Insert(std::unique_ptr<Object> object);

    Context& context;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextSequence = 1;
    std::size_t live = 0;
};

} // namespace Engine
