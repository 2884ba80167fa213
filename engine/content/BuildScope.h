#pragma once

#include "engine/content/BuildNode.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

// The objects one content file can refer to: its roots (paths start at a root's name) and its ids.
// A template instance inside a file gets a scope of its own for the template's references; the file
// still reaches into the instance by path.
struct BuildScope {
    std::vector<BuildNode*> roots;
    std::map<std::string, BuildNode*, std::less<>> ids;
};

} // namespace Engine
