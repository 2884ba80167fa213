/*
 * Prepares a run and watches its content. RunHeadless calls CheckRunFolders first, then
 * OpenGameContext for the context with its log and preferences store, then LoadStartScene, and
 * ReportContentErrors after each frame. Failures come back as a text or as lines on `err`, and the
 * caller picks the exit status.
 */
#include "app/headless/GameContext.h"

#include "app/headless/LifecycleDemo.h"
#include "engine/Context.h"
#include "game/common/GameTypes.h"
#include "game/startup/GameFilesCheck.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace App {

std::optional<std::string> CheckRunFolders(const RunnerOptions& options, const std::string& dataDir) {
    // A default ContextSettings supplies the shipped folder, the same value OpenGameContext leaves
    // in place when no folder is given, so both look at one folder.
    const std::filesystem::path content = options.contentDir.empty()
                                              ? std::filesystem::path(Engine::ContextSettings().contentDir)
                                              : std::filesystem::path(options.contentDir);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(content / (std::string(Base::StartSceneId) + ".json"), ec))
        return "the content folder '" + content.string() + "' holds no game content (no " +
               Base::StartSceneId + ".json)";

    const std::filesystem::path data(dataDir);
    // Runs after the content check, so a wrong content folder does not leave a new data folder
    // behind.
    std::filesystem::create_directories(data, ec);
    if (ec) return "the data folder '" + dataDir + "' cannot be created: " + ec.message();
    if (!std::filesystem::is_directory(data, ec)) return "the data folder '" + dataDir + "' is not a folder";
    // Permissions alone do not say it (root, read-only mounts, /proc): a file is written and removed.
    const std::filesystem::path probe = data / (".write-test-" + std::to_string(::getpid()));
    bool written = false;
    {
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        // The flush is part of the test: the text may sit in the stream's buffer until then, and a
        // full disk would go unnoticed.
        written = static_cast<bool>(file << "chestguard") && static_cast<bool>(file.flush());
    }
    std::filesystem::remove(probe, ec);
    if (!written) return "the data folder '" + dataDir + "' cannot be written: progress could not be saved";
    return std::nullopt;
}

bool ReportContentErrors(const Engine::Context& context, std::ostream& err) {
    // The list is not cleared here, so a caller that went on after true would print the same
    // errors again.
    const std::vector<std::string>& errors = context.assets.ContentErrors();
    if (errors.empty()) return false;
    for (const std::string& error : errors)
        err << "chestguard: content error: " << error << "\n";
    err << "chestguard: the run stops: the content has errors (--check-content lists them all)\n";
    return true;
}

std::unique_ptr<Engine::Context> OpenGameContext(const RunnerOptions& options, const std::string& dataDir,
                                                 std::string& error) {
    Engine::ContextSettings settings;
    // Unset without --seed; a recording therefore takes its seed from context.Seed().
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
    std::filesystem::create_directories(dataDir, ec);
    // A missing log file is only a warning, as the console still shows the log; a store that
    // cannot be opened ends the run.
    if (ec || !c.log.OpenFile(dataDir + "/chestguard.log"))
        c.log.Warning("cannot write the log file in '{0}'", dataDir);
    // Opened after the log file, so that the reason for a failure can reach it.
    auto store = Engine::PreferencesStore::Open(std::filesystem::path(dataDir) / "prefs.sqlite3", c.log);
    if (!store) {
        // Playing on would lose every bit of progress without a word.
        error = "the saved progress in '" + dataDir + "' cannot be opened (the log has the reason)";
        return nullptr;
    }
    c.store = std::move(store);
    return context;
}

bool LoadStartScene(Engine::Context& context, const RunnerOptions& options, std::ostream& err) {
    if (options.lifecycleDemo) {
        BuildLifecycleDemo(context);
        return true;
    }
    Engine::SceneHandle start =
        context.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>(Base::StartSceneId));
    // Catches only a load that has already failed on return; errors met later show up through
    // ReportContentErrors.
    if (start.Status() == Engine::LoadStatus::Failed) {
        err << "chestguard: the start scene cannot be loaded: " << start.Error() << "\n";
        return false;
    }
    return true;
}

} // namespace App
