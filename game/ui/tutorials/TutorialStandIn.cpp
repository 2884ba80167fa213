/*
 * Stores the completion mark on level index 2 unless one exists, without saving the store itself.
 */
#include "game/ui/tutorials/TutorialStandIn.h"

#include "engine/Context.h"

namespace UI::Tutorials {

void TutorialStandIn::OnLevelWon(Engine::Context& ctx, int levelIndex) {
    if (levelIndex == 2 && !ctx.store->HasKey("Tutorial")) ctx.store->SetString("Tutorial", "completed");
}

} // namespace UI::Tutorials
