#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/tasks/Task.h"

#include <vector>

namespace Engine {
class Context;
}

namespace LevelsData {

// Characters that are loaded together, with the lives and size of every character released from it.
class CharacterGroup : public Engine::DataAsset {
public:
    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> CharactersRefs;
    // Filled by Preload; empty at creation.
    std::vector<Engine::AssetHandle<Engine::ObjectTemplate>> LoadedCharacters;
    int Lives = 1;
    float Scale = 1.0f;

    bool IsLoaded() const { return !LoadedCharacters.empty(); }
    // One loaded template, chosen uniformly (engine random, upper bound exclusive); empty when none.
    Engine::AssetHandle<Engine::ObjectTemplate> Next(Engine::Context& context) const;
    // Loads every reference in order, each awaited before the next, appending its handle.
    Engine::Task Preload(Engine::Context& context);
    // Empties LoadedCharacters and releases every handle.
    void Unload(Engine::Context& context);

    // A group that can release characters: at least one template, each with a CharacterController
    // on its root (the spawner drives the character through it).
    static void CheckGroup(const CharacterGroup& group, Engine::ContentReader& reader);

    static void Fields(Engine::FieldTable<CharacterGroup>& t) {
        t.Field("CharactersRefs", &CharacterGroup::CharactersRefs)
            .Field("Lives", &CharacterGroup::Lives)
            .Field("Scale", &CharacterGroup::Scale)
            .Check(&CharacterGroup::CheckGroup);
    }
};

} // namespace LevelsData
