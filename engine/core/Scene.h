#pragma once

#include <string>

namespace Engine {

// A loaded scene: a named set of root objects. Scene 0 holds the objects marked to survive scene
// loads; it is never unloaded.
struct Scene {
    int id = 0;
    std::string name;
    bool isLoaded = true;
};

} // namespace Engine
