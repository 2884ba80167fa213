/*
 * Ties each tutorial component class to a string name in the type registry. The names are written
 * out here, not derived from the classes, so renaming a class leaves its registered name as it
 * was, and changing a string changes the lookup name.
 */
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/ui/tutorials/BoostTutorialController.h"
#include "game/ui/tutorials/SkillTutorial.h"
#include "game/ui/tutorials/SkillTutorialHand.h"
#include "game/ui/tutorials/TutorialController.h"
#include "game/ui/tutorials/TutorialsABTest.h"
#include "game/ui/tutorials/UpgradeTutorialController.h"

namespace UI::Tutorials {

void RegisterTutorialTypes(Engine::TypeRegistry& types) {
    types.AddComponent<TutorialController>("TutorialController");
    types.AddComponent<UpgradeTutorialController>("UpgradeTutorialController");
    types.AddComponent<BoostTutorialController>("BoostTutorialController");
    types.AddComponent<TutorialsABTest>("TutorialsABTest");
    types.AddComponent<SkillTutorial>("SkillTutorial");
    types.AddComponent<SkillTutorialHand>("SkillTutorialHand");
}

} // namespace UI::Tutorials
