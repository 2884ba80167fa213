/*
 * Reads the command line into one set of options, then hands control to a single runner whose
 * result becomes the exit code.
 */
#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/PrefsRunner.h"

#ifdef CHESTGUARD_DESKTOP
#include "app/desktop/DesktopCommandLine.h"
#include "app/desktop/DesktopRunner.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
    App::RunnerOptions options;
#ifdef CHESTGUARD_DESKTOP
    // The desktop game unless --headless; the window's own flags are taken out first.
    App::Desktop::DesktopOptions desktop;
    const int status =
        App::Desktop::ParseDesktopCommandLine(argc, argv, options, desktop, std::cout, std::cerr);
    // Zero or more is a finished exit code; a negative status means carry on with the options.
    if (status >= 0) return status;
    // Tested before the window choice, so the prefs command needs no --headless.
    if (options.prefsCommand) return App::RunPrefs(options, std::cout, std::cerr);
    if (!desktop.headless) return App::Desktop::RunDesktop(options, desktop);
    return App::RunHeadless(options);
#else
    const int status = App::ParseCommandLine(argc, argv, options, std::cout, std::cerr);
    if (status >= 0) return status;
    if (options.prefsCommand) return App::RunPrefs(options, std::cout, std::cerr);
    return App::RunHeadless(options);
#endif
}
