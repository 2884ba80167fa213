/*
 * Registers the level interface's widgets by name with the type registry. The engine headers above
 * supply full definitions of types that the widget headers only forward-declare, such as Image,
 * Canvas and Camera.
 */
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/widgets/BossWavePanel.h"
#include "game/ui/widgets/ButtonHider.h"
#include "game/ui/widgets/ExperimentalScaleController.h"
#include "game/ui/widgets/LevelProgressionBar.h"
#include "game/ui/widgets/SideUI.h"
#include "game/ui/widgets/SpecialWavePanel.h"
#include "game/ui/widgets/StandBoostButtons.h"
#include "game/ui/widgets/StartEndAnimator.h"
#include "game/ui/widgets/WorldSpaceCameraSetup.h"

namespace UI {

// The small widgets of the level's interface: the level strip, the wave banners, the side offer and
// the boost buttons above the columns.
void RegisterWidgetTypes(Engine::TypeRegistry& types) {
    // The names are plain strings, independent of the C++ identifiers: renaming a class leaves its
    // registered name unchanged.
    types.AddComponent<LevelProgressionBar>("LevelProgressionBar");
    types.AddComponent<BossWavePanel>("BossWavePanel");
    types.AddComponent<SpecialWavePanel>("SpecialWavePanel");
    // The namespace and the class share one name, hence the doubled qualifier; the registered name
    // carries it once.
    types.AddComponent<StartEndAnimator::StartEndAnimator>("StartEndAnimator");
    types.AddComponent<ButtonHider>("ButtonHider");
    types.AddComponent<WorldSpaceCameraSetup>("WorldSpaceCameraSetup");
    types.AddComponent<ExperimentalScaleController>("ExperimentalScaleController");
    types.AddComponent<SideUI>("SideUI");
    types.AddComponent<StandBoostButtons>("StandBoostButtons");
}

} // namespace UI
