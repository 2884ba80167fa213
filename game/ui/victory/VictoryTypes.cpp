/*
 * Ties the victory components' content names to their C++ classes in the type registry. The call
 * has to come before anything looks these types up by name.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/victory/LootCollectScreen.h"
#include "game/ui/victory/MoneySpinScreen.h"
#include "game/ui/victory/NextBiomButton.h"
#include "game/ui/victory/SpinController.h"
#include "game/ui/victory/StarsCollectScreen.h"
#include "game/ui/victory/VictoryController.h"
#include "game/ui/victory/VictoryUIController.h"
#include "game/ui/victory/WeaponUnlockScreen.h"

namespace UI::VictoryUI {

// The victory panel of the level canvases, and the screen-by-screen presentation.
void RegisterVictoryTypes(Engine::TypeRegistry& types) {
    // The string is the key and is separate from the class name: when a class is renamed, the key
    // has to stay as it is for content that uses it.
    types.AddComponent<VictoryController>("VictoryController");
    types.AddComponent<SpinController>("SpinController");
    types.AddComponent<NextBiomButton>("NextBiomButton");
    types.AddComponent<VictoryUIController>("VictoryUIController");
    types.AddComponent<StarsCollectScreen>("StarsCollectScreen");
    types.AddComponent<LootCollectScreen>("LootCollectScreen");
    types.AddComponent<MoneySpinScreen>("MoneySpinScreen");
    types.AddComponent<WeaponUnlockScreen>("WeaponUnlockScreen");
}

} // namespace UI::VictoryUI
