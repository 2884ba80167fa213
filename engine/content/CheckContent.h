#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {

class ContentDatabase;
class TypeRegistry;

// A check of what the asset files alone do not say (the files a game needs, its settings): returns one
// message per fault, each naming its file.
using ContentFolderCheck = std::function<std::vector<std::string>(const ContentDatabase&)>;

// Loads every file of a content folder (project.json, then every asset of templates/, scenes/,
// materials/ and data/, each checked in full) and writes one line per broken file, then a summary
// line. Returns 0 when everything loads, 1 otherwise; a folder without a single asset file is an error.
// Types are those of the registry: the game's components and data assets must be registered in it
// first. `folderCheck`, when given, runs after the assets and its faults count as errors. Asset ids
// that begin with one of `skippedPrefixes` are neither loaded nor counted (content a build never opens,
// naming types it does not have).
int CheckContent(const std::filesystem::path& contentDir, const TypeRegistry& types, std::ostream& out,
                 const ContentFolderCheck& folderCheck = {},
                 const std::vector<std::string>& skippedPrefixes = {});
// The same with the engine's own types only (enough for content that names no game type).
int CheckContent(const std::filesystem::path& contentDir, std::ostream& out);

} // namespace Engine
