/*
 * Prints loading progress by comparing the game's state after each frame with what was last
 * printed, so a line appears only on a change. It follows the loading screen first and the level
 * loader second, and either may be absent.
 */
#include "app/headless/LoadingReport.h"

#include "engine/Context.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/OnScreenLoading.h"

#include <ostream>

namespace App {

void LoadingReport::Update() {
    if (Base::OnScreenLoading* screen = Base::OnScreenLoading::Instance.Get()) {
        screenSeen = true;
        // A progress of 0.25 gives 2, printed as two '#', eight '.' and 20%. The small addition
        // absorbs float rounding just below a tenth. Progress must stay within 0 to 1, or the
        // string lengths below would wrap around.
        const int tenth = static_cast<int>(screen->Progress() * 10.0f + 1e-4f);
        if (tenth != lastTenth) {
            lastTenth = tenth;
            out << "loading [" << std::string(static_cast<std::size_t>(tenth), '#')
                << std::string(static_cast<std::size_t>(10 - tenth), '.') << "] " << tenth * 10 << "%"
                << std::endl;
        }
    } else if (screenSeen && !screenGone) {
        screenGone = true;
        out << "loading done" << std::endl;
    }
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader || !loader->SceneHandle().IsDone()) return;
    const std::string& scene = loader->SceneHandle().SceneName();
    // Loading the same scene name twice in a row prints one line.
    if (scene == lastScene) return;
    lastScene = scene;
    out << "level loaded: " << scene << " (level " << loader->Level() + 1 << ")" << std::endl;
}

} // namespace App
