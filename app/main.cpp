#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/PrefsCommand.h"

#include <filesystem>
#include <iostream>

namespace {

// "chestguard prefs ...": reads and edits the saved progress of the data folder.
int RunPrefs(const App::RunnerOptions& options) {
    Engine::Log log(Engine::LogLevel::Warning);
    log.KeepRecords(false);
    log.EnableConsole(true);
    const std::filesystem::path file = std::filesystem::path(App::ResolveDataDir(options.dataDir)) / "prefs.sqlite3";
    auto store = Engine::PreferencesStore::Open(file, log);
    if (!store) return 1;
    return Engine::RunPrefsCommand(*store, options.prefsArgs, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    App::RunnerOptions options;
    const int status = App::ParseCommandLine(argc, argv, options, std::cout, std::cerr);
    if (status >= 0) return status;
    if (options.prefsCommand) return RunPrefs(options);
    return App::RunHeadless(options);
}
