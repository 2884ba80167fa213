#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace CharactersLogic {

// One armour part of a character: the pieces that fall together, and the point they fly away from.
struct ArmorElements {
    // Optional: without it each piece flies away from a random point near itself.
    Engine::Handle<Engine::Transform> center;
    // The pieces as the editor lists them (entries may be empty).
    std::vector<Engine::Handle<Engine::Transform>> elementsT;
    // Built in the armour's first frame: the non-empty entries of elementsT, and their mesh renderers
    // at the same indices (empty where a piece has none).
    std::vector<Engine::Handle<Engine::Transform>> transforms;
    std::vector<Engine::Handle<Engine::MeshRenderer>> renderers;

    static void Fields(Engine::FieldTable<ArmorElements>& t) {
        t.Field("center", &ArmorElements::center).Field("elementsT", &ArmorElements::elementsT);
    }
};

} // namespace CharactersLogic
