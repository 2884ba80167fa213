#pragma once

#include "app/headless/RunnerOptions.h"

#include <string>

namespace App {

// Runs the game without a window with a fixed frame duration, as fast as the machine goes, until
// the frame or time limit or a quit request. Returns the process exit status.
int RunHeadless(const RunnerOptions& options);
// Loads every content file (the shipped ones unless a folder is given) with the game's types and
// prints every error; 0 when clean.
int RunCheckContent(const std::string& contentDir = "");

} // namespace App
