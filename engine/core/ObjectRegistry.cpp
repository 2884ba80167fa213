#include "engine/core/ObjectRegistry.h"

namespace Engine {

ObjectRegistry::~ObjectRegistry() {
    // Objects are freed by the world before the registry goes; whatever is left is released here
    // without callbacks, highest slot first.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
        it->object.reset();
}

void ObjectRegistry::Insert(std::unique_ptr<Object> object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    object->registry = this;
    object->context = &context;
    object->slot = index;
    object->generation = s.generation;
    object->sequence = nextSequence++;
    s.object = std::move(object);
    ++live;
}

void ObjectRegistry::Free(Object* object) {
    if (!object || object->registry != this) return;
    Slot& s = slots[object->slot];
    if (s.object.get() != object) return;
    std::uint32_t index = object->slot;
    // Bump first so that handles read empty while the destructor runs.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    std::unique_ptr<Object> doomed = std::move(s.object);
    doomed.reset();
    freeSlots.push_back(index);
    --live;
}

} // namespace Engine
