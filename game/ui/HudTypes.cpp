/*
 * Registers the two HUD components with the type registry, each under the string that names it
 * there.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/UIController.h"
#include "game/ui/WindowOnLose.h"

namespace UI {

void RegisterHudTypes(Engine::TypeRegistry& types) {
    types.AddComponent<UIController>("UIController");
    types.AddComponent<WindowOnLose>("WindowOnLose");
}

} // namespace UI
