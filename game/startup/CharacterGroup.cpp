#include "game/startup/CharacterGroup.h"

#include "engine/Context.h"

namespace LevelsData {

Engine::AssetHandle<Engine::ObjectTemplate> CharacterGroup::Next(Engine::Context& context) const {
    if (LoadedCharacters.empty()) return {};
    return LoadedCharacters[static_cast<std::size_t>(
        context.random.Range(0, static_cast<int>(LoadedCharacters.size())))];
}

Engine::Task CharacterGroup::Preload(Engine::Context& context) {
    // The group is a data asset shared by every level that names it; it outlives this task.
    for (std::size_t i = 0; i < CharactersRefs.size(); ++i) {
        Engine::AssetHandle<Engine::ObjectTemplate> handle = context.assets.LoadTemplate(CharactersRefs[i]);
        co_await Engine::WaitUntil{[handle] { return handle.IsDone(); }};
        LoadedCharacters.push_back(handle);
    }
}

void CharacterGroup::Unload(Engine::Context& context) {
    for (auto& handle : LoadedCharacters)
        context.assets.Release(handle);
    LoadedCharacters.clear();
}

} // namespace LevelsData
