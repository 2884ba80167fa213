#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/victory/NextBiomButton.h"
#include "game/ui/victory/SpinController.h"
#include "game/ui/victory/VictoryController.h"

namespace UI::VictoryUI {

// The victory panel of the level canvases.
void RegisterVictoryTypes(Engine::TypeRegistry& types) {
    types.AddComponent<VictoryController>("VictoryController");
    types.AddComponent<SpinController>("SpinController");
    types.AddComponent<NextBiomButton>("NextBiomButton");
}

} // namespace UI::VictoryUI
