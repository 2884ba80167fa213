#pragma once

#include <filesystem>
#include <ostream>

namespace Engine {

class TypeRegistry;

// Loads every file of a content folder (project.json, then every asset of templates/, scenes/,
// materials/ and data/, each checked in full) and writes one line per broken file, then a summary
// line. Returns 0 when everything loads, 1 otherwise. Types are those of the registry: the game's
// components and data assets must be registered in it first.
int CheckContent(const std::filesystem::path& contentDir, const TypeRegistry& types, std::ostream& out);
// The same with the engine's own types only (enough for content that names no game type).
int CheckContent(const std::filesystem::path& contentDir, std::ostream& out);

} // namespace Engine
