#pragma once

#include "app/headless/RunnerOptions.h"

#include <iosfwd>

namespace App {

// Parses the command line into options. Returns −1 to go on with the run, or the exit status to end
// with: 0 after --help, 2 after a bad flag or value (one line on `err` says what was wrong).
int ParseCommandLine(int argc, const char* const* argv, RunnerOptions& options, std::ostream& out,
                     std::ostream& err);

} // namespace App
