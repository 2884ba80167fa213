/*
 * Registers the panel and its two list entries as component types, under the names content uses
 * for them.
 */
#include "game/debug/CheatPanelTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatPanel.h"
#include "game/debug/CheatedSkillButton.h"
#include "game/debug/CheatedWeaponButton.h"
#include "game/skills/SkillButton.h"
#include "game/weapons/WeaponUpgradeController.h"

namespace Base::CheatPanel {

// Declared only when CHESTGUARD_CHEAT_PANEL is on, so a caller needs the same condition.
void RegisterCheatPanelTypes(Engine::TypeRegistry& types) {
    types.AddComponent<CheatPanel>("CheatPanel");
    types.AddComponent<CheatedWeaponButton>("CheatedWeaponButton");
    types.AddComponent<CheatedSkillButton>("CheatedSkillButton");
}

} // namespace Base::CheatPanel
