/*
 * Runs a preferences command on the store in the data folder and returns its status, or 1 when the
 * store does not open.
 */
#include "app/headless/PrefsRunner.h"

#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/PrefsCommand.h"

#include <filesystem>

namespace App {

int RunPrefs(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    // A status of 0 or above ends the run here; a negative one lets it go on.
    if (const int status = Engine::CheckPrefsUsage(options.prefsArgs, err); status >= 0) return status;
    Engine::Log log(Engine::LogLevel::Warning);
    log.KeepRecords(false);
    log.EnableConsole(true);
    const std::filesystem::path file =
        std::filesystem::path(ResolveDataDir(options.dataDir)) / "prefs.sqlite3";
    auto store = Engine::PreferencesStore::Open(file, log);
    if (!store) return 1;
    return Engine::RunPrefsCommand(*store, options.prefsArgs, out, err);
}

} // namespace App
