#pragma once

#include "app/desktop/DesktopOptions.h"
#include "app/headless/RunnerOptions.h"

#include <iosfwd>

namespace App::Desktop {

// Takes the window's flags (--screenshot FILE.png, --window WxH, --hidden) out of the command line
// and parses the rest as the headless runner does. Returns −1 to go on, or the exit status (0 after
// --help, which also lists the window's flags; 2 after a bad flag, with one line on `err`).
int ParseDesktopCommandLine(int argc, const char* const* argv, RunnerOptions& options,
                            DesktopOptions& desktop, std::ostream& out, std::ostream& err);

} // namespace App::Desktop
