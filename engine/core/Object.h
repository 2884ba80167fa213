#pragma once

#include "engine/core/ObjectArena.h"
#include "engine/core/Prefetch.h"

#include <cstdint>
#include <string>

namespace Engine {

class ObjectRegistry;
class Context;

// The base of everything that lives in the registry: scene objects and components. An object has a
// name, a creation sequence number (which orders every callback deterministically) and a registry
// slot with a generation, which is what handles hold.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects live in the object arena, side by side in creation order (see ObjectArena).
    static void* operator new(std::size_t bytes) { return ObjectArena::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ObjectArena::Free(p, bytes); }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Marked for destruction (visible at once); the object itself is freed at the end of the frame.
    bool IsDestroyed() const { return destroyed; }
    // Starts loading the destroyed flag (see Prefetch), for passes that check thousands of objects.
    void PrefetchDestroyed() const { Prefetch(&destroyed); }
    // Creation order across the whole context: earlier objects get their callbacks first.
    std::uint64_t Sequence() const { return sequence; }

    ObjectRegistry* Registry() const { return registry; }
    std::uint32_t Slot() const { return slot; }
    std::uint32_t Generation() const { return generation; }
    Context& Ctx() const { return *context; }

protected:
    std::string name;

private:
    friend class ObjectRegistry;
    friend class World;
    ObjectRegistry* registry = nullptr;
    Context* context = nullptr;
    std::uint64_t sequence = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool destroyed = false;
};

} // namespace Engine
