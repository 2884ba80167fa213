#include "game/ui/tutorials/SkillTutorialHand.h"

#include "engine/Context.h"

namespace UI::Tutorials {

// At Start, passes its own object to the context for destruction.
void SkillTutorialHand::Start() {
    Ctx().Destroy(&GetGameObject());
}

} // namespace UI::Tutorials
