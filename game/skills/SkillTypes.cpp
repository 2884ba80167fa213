/*
 * Enters the skill component classes in the type registry, each under a string equal to its class
 * name.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/skills/SkillBoost.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillFreeze.h"
#include "game/skills/SkillHex.h"
#include "game/skills/SkillHexedLamb.h"
#include "game/skills/SkillMeteor.h"
#include "game/skills/SkillPanel.h"
#include "game/skills/SkillTotem.h"
#include "game/skills/SkillZap.h"

namespace Skills {

// The skills bar and the six skill effects.
void RegisterSkillTypes(Engine::TypeRegistry& types) {
    // The string is separate from the C++ name: renaming a class leaves its registered name as it
    // was until the string is changed too.
    types.AddComponent<SkillPanel>("SkillPanel");
    types.AddComponent<SkillButton>("SkillButton");
    types.AddComponent<SkillFreeze>("SkillFreeze");
    types.AddComponent<SkillHex>("SkillHex");
    types.AddComponent<SkillHexedLamb>("SkillHexedLamb");
    types.AddComponent<SkillMeteor>("SkillMeteor");
    types.AddComponent<SkillTotem>("SkillTotem");
    types.AddComponent<SkillBoost>("SkillBoost");
    types.AddComponent<SkillZap>("SkillZap");
}

} // namespace Skills
