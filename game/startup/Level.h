#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "engine/content/SceneAsset.h"
#include "game/startup/BiomType.h"
#include "game/startup/SpawnUnit.h"

#include <vector>

namespace LevelsData {

// One level: its scene, the crowd it releases, its biome, prize and kind, and the skills it grants.
// Copies are independent levels (the loader selects fresh copies of the tutorial, for example).
class Level : public Engine::DataAsset {
public:
    Engine::AssetRef<Engine::SceneAsset> scene;
    int levelSceneDomainIndex = 1; // carried, not read
    std::vector<SpawnUnit> spawnUnits;
    int index = -1; // not stored, not read
    BiomType biomType = BiomType::Abstract;
    float baseMoney = 0.0f;
    bool isBossLevel = false;
    bool isWeaponUnlockLevel = false;
    bool isSpecialLevel = false;
    bool meteorSkill = false;
    bool freezeSkill = false;
    bool zapSkill = false;
    bool boostSkill = false;
    bool hexSkill = false;
    bool totemSkill = false;

    // The sum of the spawn units' counts; each read also keeps it in _spawnCount.
    int SpawnCount();

    // The largest crowd a level may release (the content check refuses more).
    static constexpr int MaxCrowd = 100'000;

    // A level that can load and end: it names a scene and releases 1 to MaxCrowd characters, each of
    // its units from a group.
    static void CheckLevel(const Level& level, Engine::ContentReader& reader);

    static void Fields(Engine::FieldTable<Level>& t) {
        t.Field("scene", &Level::scene)
            .Field("levelSceneDomainIndex", &Level::levelSceneDomainIndex)
            .Field("spawnUnits", &Level::spawnUnits)
            .Field("biomType", &Level::biomType)
            .Field("baseMoney", &Level::baseMoney)
            .Field("isBossLevel", &Level::isBossLevel)
            .Field("isWeaponUnlockLevel", &Level::isWeaponUnlockLevel)
            .Field("isSpecialLevel", &Level::isSpecialLevel)
            .Field("meteorSkill", &Level::meteorSkill)
            .Field("freezeSkill", &Level::freezeSkill)
            .Field("zapSkill", &Level::zapSkill)
            .Field("boostSkill", &Level::boostSkill)
            .Field("hexSkill", &Level::hexSkill)
            .Field("totemSkill", &Level::totemSkill)
            .Check(&Level::CheckLevel);
    }

private:
    int _spawnCount = 0;
};

} // namespace LevelsData
