#pragma once

#include "app/headless/RunnerOptions.h"

#include <iosfwd>

namespace App {

// "chestguard prefs ...": reads and edits the saved progress of the data folder. A usage error is
// refused (status 2) before the folder or the store is touched, so it writes nothing.
int RunPrefs(const RunnerOptions& options, std::ostream& out, std::ostream& err);

} // namespace App
