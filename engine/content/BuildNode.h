#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// One scene object while a content file is being built. A live build creates the object in the world
// (inside a batch, so no callback has run yet); a check builds only these nodes, with components
// made on their own (never attached, never awoken) so that field values and references can be
// checked against real types.
struct BuildNode {
    std::string name;
    BuildNode* parent = nullptr;
    std::vector<BuildNode*> children;
    GameObject* object = nullptr;                     // live builds only
    std::vector<Component*> components;               // in order, without the Transform
    std::vector<std::unique_ptr<Component>> detached; // checks only: owns `components`

    template <typename T> T* Find() const {
        for (Component* c : components)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // "Canvas/Panel/Button": the names from the root of its file.
    std::string PathName() const { return parent ? parent->PathName() + "/" + name : name; }
};

} // namespace Engine
