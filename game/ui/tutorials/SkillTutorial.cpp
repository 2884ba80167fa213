/*
 * Has the context destroy the component's own object at Start.
 */
#include "game/ui/tutorials/SkillTutorial.h"

#include "engine/Context.h"

namespace UI::Tutorials {

void SkillTutorial::Start() {
    Ctx().Destroy(&GetGameObject());
}

} // namespace UI::Tutorials
