#pragma once

#include "engine/core/Handle.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Base {

// The list of scene objects that survive scene loads, so that they can all be destroyed together.
class DontDestroyOnLoadManager {
public:
    // Marks the object to survive scene loads and appends it to the list.
    static void DontDestroyOnLoad(Engine::GameObject& object);
    // Destroys every survivor that still exists, then empties the list.
    static void DestroyAll();
    static const std::vector<Engine::Handle<Engine::GameObject>>& Objects() { return _ddolObjects; }

private:
    static inline std::vector<Engine::Handle<Engine::GameObject>> _ddolObjects;
};

} // namespace Base
