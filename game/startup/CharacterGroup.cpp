/*
 * Checks a character group while its content is read, then loads, hands out and releases its
 * templates at run time. Preload fills LoadedCharacters, Next draws from it, and Unload empties
 * it.
 */
#include "game/startup/CharacterGroup.h"

#include "engine/Context.h"
#include "engine/content/ContentReader.h"

#include <algorithm>

namespace LevelsData {

void CharacterGroup::CheckGroup(const CharacterGroup& group, Engine::ContentReader& reader) {
    auto atRefs = reader.Enter("CharactersRefs");
    if (group.CharactersRefs.empty()) reader.Fail("a character group needs at least one character template");
    for (std::size_t i = 0; i < group.CharactersRefs.size(); ++i) {
        auto at = reader.Enter(i);
        const std::string& id = group.CharactersRefs[i].id;
        if (id.empty()) reader.Fail("expected a character template, got an empty reference");
        const auto characterTemplate = reader.LoadTemplate(nlohmann::json(id));
        // A root without components yields null, which is not an array and so counts as having no
        // character.
        const nlohmann::json& components = characterTemplate->Root().value("components", nlohmann::json());
        const bool hasCharacter =
            components.is_array() && std::any_of(components.begin(), components.end(), [](const auto& c) {
                return c.is_object() && c.value("type", std::string()) == "CharacterController";
            });
        if (!hasCharacter)
            reader.Fail("the template '" + id + "' has no CharacterController on its root object");
    }
}

// With 3 loaded templates the index is 0, 1 or 2. The empty case returns first, so the range
// always holds an index.
Engine::AssetHandle<Engine::ObjectTemplate> CharacterGroup::Next(Engine::Context& context) const {
    if (LoadedCharacters.empty()) return {};
    return LoadedCharacters[static_cast<std::size_t>(
        context.random.Range(0, static_cast<int>(LoadedCharacters.size())))];
}

// Appends without clearing, so a second run without Unload between them would list every template
// twice.
Engine::Task CharacterGroup::Preload(Engine::Context& context) {
    // The group is a data asset shared by every level that names it; it outlives this task.
    for (std::size_t i = 0; i < CharactersRefs.size(); ++i) {
        Engine::AssetHandle<Engine::ObjectTemplate> handle = context.assets.LoadTemplate(CharactersRefs[i]);
        co_await Engine::WaitUntil{[handle] { return handle.IsDone(); }};
        // Added only once done, so Next never draws a handle that is still loading.
        LoadedCharacters.push_back(handle);
    }
}

void CharacterGroup::Unload(Engine::Context& context) {
    for (auto& handle : LoadedCharacters)
        context.assets.Release(handle);
    LoadedCharacters.clear();
}

} // namespace LevelsData
