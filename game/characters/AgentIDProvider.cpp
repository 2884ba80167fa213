/*
 * Takes the next generated id in Awake, then appends it to whatever name the object has by then.
 */
#include "game/characters/AgentIDProvider.h"

#include "engine/core/GameObject.h"
#include "game/characters/IDGenerator.h"

#include <string>

namespace CharactersLogic {

void AgentIDProvider::Awake() {
    id = IDGenerator::GenerateNext();
    GetGameObject().SetName(GetGameObject().Name() + " " + std::to_string(static_cast<int>(id)));
}

} // namespace CharactersLogic
