/*
 * Builds the engine context of a run and starts its first scene. OpenGameContext has to come
 * first, since it registers the game's types and opens the store that the scene's code may use.
 * Trouble with the data folder only costs the log file or the saved progress, with a warning; a
 * start scene that fails to load is reported to the caller as false.
 */
#include "app/headless/GameContext.h"

#include "app/headless/LifecycleDemo.h"
#include "engine/Context.h"
#include "game/common/GameTypes.h"

#include <filesystem>
#include <ostream>

namespace App {

namespace {
constexpr const char* StartScene = "scenes/start";
}

std::unique_ptr<Engine::Context> OpenGameContext(const RunnerOptions& options, const std::string& dataDir) {
    Engine::ContextSettings settings;
    settings.seed = options.seed;
    settings.frameSeconds = options.dt;
    settings.logLevel = options.logLevel;
    if (!options.contentDir.empty()) settings.contentDir = options.contentDir;
    auto context = std::make_unique<Engine::Context>(settings);
    Engine::Context& c = *context;
    c.log.KeepRecords(false);
    c.log.EnableConsole(true);
    Base::RegisterGameTypes(c.types);
    if (options.offline) c.app.SetInternetReachability(Engine::NetworkReachability::NotReachable);

    std::error_code ec;
    // The error_code overload reports failure through `ec` instead of throwing, so a folder that
    // cannot be created leads to the warning below.
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !c.log.OpenFile(dataDir + "/chestguard.log"))
        c.log.Warning("cannot write the log file in '{0}'", dataDir);
    // When Open gives nothing, c.store is left as the context made it.
    if (auto store = Engine::PreferencesStore::Open(std::filesystem::path(dataDir) / "prefs.sqlite3", c.log))
        c.store = std::move(store);
    else
        c.log.Warning("playing without saved progress: the store in '{0}' cannot be opened", dataDir);
    return context;
}

bool LoadStartScene(Engine::Context& context, const RunnerOptions& options, std::ostream& err) {
    if (options.lifecycleDemo) {
        BuildLifecycleDemo(context);
        return true;
    }
    Engine::SceneHandle start = context.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>(StartScene));
    // Only a failure known at once is caught here; a load still in progress counts as success.
    if (start.Status() == Engine::LoadStatus::Failed) {
        err << "chestguard: the start scene cannot be loaded: " << start.Error() << "\n";
        return false;
    }
    return true;
}

} // namespace App
