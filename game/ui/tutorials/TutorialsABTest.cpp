/*
 * Switches one referenced object on as the component awakes, skipping an empty handle.
 */
#include "game/ui/tutorials/TutorialsABTest.h"

#include "engine/core/GameObject.h"

namespace UI::Tutorials {

void TutorialsABTest::Awake() {
    if (Engine::GameObject* set = tutorialDefault.Get()) set->SetActive(true);
}

} // namespace UI::Tutorials
