#pragma once

#include "app/headless/RunnerOptions.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Context;
}

namespace App {

// The game's context for a run, headless or in the window: the command line's seed, frame duration,
// log level and content folder; the game's types; the log on the console and in `dataDir`'s
// chestguard.log; the preferences store of `dataDir`; no internet when asked for. Null, with the
// reason in `error`, when the store cannot be opened.
std::unique_ptr<Engine::Context> OpenGameContext(const RunnerOptions& options, const std::string& dataDir,
                                                 std::string& error);

// Why a run cannot be played with its folders, before anything is written: the content folder
// (--content-dir, else the shipped one) must hold the start scene, and `dataDir` must be a folder
// that can be created and written in (saved progress would otherwise be lost without a word).
std::optional<std::string> CheckRunFolders(const RunnerOptions& options, const std::string& dataDir);

// When the run has met content errors (failed loads of content files, see
// AssetLoader::ContentErrors): writes each on a line of `err`, then a line saying the run stops, and
// returns true. The runners call it after every frame and then end with status 1, since a level
// whose content does not load can neither start nor end.
bool ReportContentErrors(const Engine::Context& context, std::ostream& err);

// Starts loading the start scene (or builds the lifecycle demo); false, with one line on `err`,
// when the scene cannot be loaded.
bool LoadStartScene(Engine::Context& context, const RunnerOptions& options, std::ostream& err);

} // namespace App
