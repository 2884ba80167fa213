#pragma once

#include "app/headless/RunnerOptions.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace Engine {
class Context;
}

namespace App {

// The game's context for a run, headless or in the window: the command line's seed, frame duration,
// log level and content folder; the game's types; the log on the console and in `dataDir`'s
// chestguard.log; the preferences store of `dataDir` (a warning and no saved progress when it
// cannot be opened); no internet when asked for.
std::unique_ptr<Engine::Context> OpenGameContext(const RunnerOptions& options, const std::string& dataDir);

// Starts loading the start scene (or builds the lifecycle demo); false, with one line on `err`,
// when the scene cannot be loaded.
bool LoadStartScene(Engine::Context& context, const RunnerOptions& options, std::ostream& err);

} // namespace App
