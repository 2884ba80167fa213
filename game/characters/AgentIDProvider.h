#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace CharactersLogic {

// Gives its scene object a small id at creation: the object's name gets a blank and the id in
// decimal appended.
class AgentIDProvider : public Engine::Component {
public:
    std::uint8_t id = 0;

    void Awake() override;

    static void Fields(Engine::FieldTable<AgentIDProvider>&) {}
};

} // namespace CharactersLogic
