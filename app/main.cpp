/*
 * Parses the command line into shared options, then runs one mode and returns its result as the
 * exit code. Saved-progress commands come first and start no game; otherwise the build and flags
 * choose the window or the headless runner.
 */
#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/PrefsCommand.h"

#ifdef CHESTGUARD_DESKTOP
#include "app/desktop/DesktopCommandLine.h"
#include "app/desktop/DesktopRunner.h"
#endif

#include <filesystem>
#include <iostream>

namespace {

// "chestguard prefs ...": reads and edits the saved progress of the data folder.
int RunPrefs(const App::RunnerOptions& options) {
    Engine::Log log(Engine::LogLevel::Warning);
    log.KeepRecords(false);
    log.EnableConsole(true);
    const std::filesystem::path file =
        std::filesystem::path(App::ResolveDataDir(options.dataDir)) / "prefs.sqlite3";
    // Declared after the log, so the store is destroyed first and can still use the log while
    // closing.
    auto store = Engine::PreferencesStore::Open(file, log);
    if (!store) return 1;
    return Engine::RunPrefsCommand(*store, options.prefsArgs, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    App::RunnerOptions options;
#ifdef CHESTGUARD_DESKTOP
    // The desktop game unless --headless; the window's own flags are taken out first.
    App::Desktop::DesktopOptions desktop;
    const int status =
        App::Desktop::ParseDesktopCommandLine(argc, argv, options, desktop, std::cout, std::cerr);
    // Zero or more ends the program with that exit code; a negative status means carry on.
    if (status >= 0) return status;
    // Tested before the window choice, so prefs needs no --headless to stay windowless.
    if (options.prefsCommand) return RunPrefs(options);
    if (!desktop.headless) return App::Desktop::RunDesktop(options, desktop);
    return App::RunHeadless(options);
#else
    const int status = App::ParseCommandLine(argc, argv, options, std::cout, std::cerr);
    if (status >= 0) return status;
    if (options.prefsCommand) return RunPrefs(options);
    return App::RunHeadless(options);
#endif
}
