#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/Curve.h"
#include "game/startup/Level.h"

#include <memory>
#include <vector>

namespace CharactersLogic {
class CharactersBase;
class CharacterController;
} // namespace CharactersLogic

namespace AreaSpawner {

// Releases the level's whole crowd at once in its first frame: the spawn units expand into one list
// of characters, the list is shuffled and divided among the scene's spawn areas, and each character
// is placed at a random point of its area, named with a fresh Guid, registered with the roster and
// subscribed to its damage tick. The characters stand still until the roster starts the level.
class CharacterSpawner : public Engine::Component {
public:
    static inline Engine::Handle<CharacterSpawner> Instance;

    // One character to place.
    struct UnitSpawnSettings {
        Engine::AssetHandle<Engine::ObjectTemplate> unit;
        int lives = 0;
        float scale = 0.0f;
    };

    Engine::Handle<CharactersLogic::CharactersBase> charactersBase;
    // Optional; empty: the loader's selected level. Replaced at creation by a private copy, so
    // changes (the double-crowd cheat) never reach the catalogue.
    std::shared_ptr<LevelsData::Level> level;
    // Every spawn area of the scene at creation, in find order.
    std::vector<Engine::Handle<Curve>> areas;
    bool autoSpawn = true;

    // Places the whole crowd (both arguments are ignored).
    void SpawnNext(bool start = false, bool useZ = false);
    // The number of characters the level releases (0 without a level).
    int EnemyCount() const { return level ? level->SpawnCount() : 0; }
    // Each area's share of `total`: total / n, the first area also taking total mod n. Empty for
    // no area.
    static std::vector<int> Quotas(int total, int areaCount);
    // The template of every character placed, in placing order. Kept, never released: each
    // instance releases its template reference itself when it goes.
    const std::vector<Engine::AssetHandle<Engine::ObjectTemplate>>& SpawnedUnits() const {
        return _spawnedUnits;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Defined with the class body in the source: the fields name types this header only declares.
    static void Fields(Engine::FieldTable<CharacterSpawner>& t);

private:
    CharactersLogic::CharacterController*
    SpawnUnit(Curve& area, const Engine::AssetHandle<Engine::ObjectTemplate>& unit, int lives, float scale);

    std::vector<Engine::AssetHandle<Engine::ObjectTemplate>> _spawnedUnits;
};

} // namespace AreaSpawner
