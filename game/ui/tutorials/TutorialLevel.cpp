/*
 * Reads the level index from the running loader and falls back to one more than the stored game
 * level without one.
 */
#include "game/ui/tutorials/TutorialLevel.h"

#include "engine/Context.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"

namespace UI::Tutorials {

int TutorialLevel(Engine::Context& ctx) {
    if (const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get()) return loader->Level();
    return LevelsData::SavedProgress(*ctx.store).GameLevel() + 1;
}

} // namespace UI::Tutorials
