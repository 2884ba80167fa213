/*
 * Fills the scene's spawn areas with a level's characters. Awake collects the areas and settles
 * the level, so it must run before SpawnNext, which expands the level into one shuffled list and
 * deals it out by Quotas. SpawnUnit then creates each object and enters it in the roster's map and
 * damage tick. The roster takes its own starting counter from the same level through EnemyCount.
 */
#include "game/characters/CharacterSpawner.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/startup/LevelLoader.h"

namespace AreaSpawner {

void CharacterSpawner::Fields(Engine::FieldTable<CharacterSpawner>& t) {
    t.Field("charactersBase", &CharacterSpawner::charactersBase)
        .Field("level", &CharacterSpawner::level)
        .Field("autoSpawn", &CharacterSpawner::autoSpawn);
}

void CharacterSpawner::Awake() {
    Instance = this;
    if (!level && LevelsData::LevelLoader::Loader) level = LevelsData::LevelLoader::Loader->SelectedLevel();
    areas.clear();
    for (Curve* area : Ctx().world.FindObjectsOfType<Curve>())
        areas.emplace_back(area);
    _spawnedUnits.clear();
    if (level) {
        level = std::make_shared<LevelsData::Level>(*level);
        // Doubled once, before anything spawns, so SpawnNext already expands the doubled counts: a
        // unit of 20 yields 40 characters.
        if (Base::CheatPanel::CheatPanelSettings::EnableDoubleCrowdMode)
            for (auto& unit : level->spawnUnits)
                unit.Count *= 2;
    }
}

void CharacterSpawner::Start() {
    if (autoSpawn) SpawnNext(false, false);
}

void CharacterSpawner::OnDestroy() {
    // A spawner created later may have taken over Instance; its entry must stay.
    if (Instance.Get() == this) Instance.Reset();
}

std::vector<int> CharacterSpawner::Quotas(int total, int areaCount) {
    // Guards both the division and the access to quotas[0] below.
    if (areaCount <= 0) return {};
    std::vector<int> quotas(static_cast<std::size_t>(areaCount), total / areaCount);
    // 50 characters over 4 areas give 12 each, and the first takes the remaining 2 for 14, so the
    // shares add up to total.
    quotas[0] += total % areaCount;
    return quotas;
}

void CharacterSpawner::SpawnNext(bool, bool) {
    if (!level) {
        Ctx().log.Error("CharacterSpawner '{0}': no level to spawn", GetGameObject().Name());
        return;
    }
    const std::vector<int> quotas = Quotas(level->SpawnCount(), static_cast<int>(areas.size()));
    if (quotas.empty()) return;
    // May still be empty afterwards; SpawnUnit then places characters without registering them.
    if (!charactersBase) charactersBase = CharactersLogic::CharactersBase::Instance;

    std::vector<UnitSpawnSettings> units;
    for (const auto& spawnUnit : level->spawnUnits) {
        if (!spawnUnit.Group) continue;
        // Next is asked once per character rather than once per unit, so characters of one unit
        // need not share a template.
        for (int i = 0; i < spawnUnit.Count; ++i)
            units.push_back({spawnUnit.Group->Next(Ctx()), spawnUnit.Group->Lives, spawnUnit.Group->Scale});
    }
    // Without the shuffle, the first area would be filled from the first units of the level.
    Base::Helpers::Shuffle(Ctx(), units);

    // Units without a group count in the spawn count but add nothing, so the list can run out first.
    std::size_t next = 0;
    for (std::size_t a = 0; a < areas.size(); ++a) {
        Curve* area = areas[a].Get();
        for (int q = 0; q < quotas[a] && next < units.size(); ++q, ++next) {
            // An area that is gone still uses up its share: its characters are skipped, not moved
            // to another area.
            if (!area) continue;
            SpawnUnit(*area, units[next].unit, units[next].lives, units[next].scale);
        }
    }
}

CharactersLogic::CharacterController*
CharacterSpawner::SpawnUnit(Curve& area, const Engine::AssetHandle<Engine::ObjectTemplate>& unit, int lives,
                            float scale) {
    const Engine::Vector3 position = area.GetSpawnPosition();
    _spawnedUnits.push_back(unit);
    const auto characterTemplate = unit.Result();
    if (!characterTemplate) {
        Ctx().log.Error("CharacterSpawner: a character template of the level is not loaded");
        return nullptr;
    }
    Engine::GameObject* instance =
        Ctx().assets.Instantiate(*characterTemplate, position, Engine::Quaternion::Identity());
    if (!instance) return nullptr;
    auto* controller = instance->GetComponent<CharactersLogic::CharacterController>();
    if (!controller) {
        Ctx().log.Error("CharacterSpawner: template '{0}' has no CharacterController",
                        characterTemplate->AssetId());
        // Without the release, an object that no controller drives would stay in the scene.
        Ctx().assets.ReleaseInstance(instance);
        return nullptr;
    }
    Engine::Transform& t = instance->GetTransform();
    t.SetRotation(area.GetTransform().Rotation());
    // A scale of 0 or less keeps the size the template came with.
    if (scale > 0) t.SetLocalScale({scale, scale, scale});

    // Set before the name and the map entry, which both derive from it:
    // CharactersBase::TryGetCharacter parses an object's name back into this Guid to find the
    // character.
    controller->Guid = CharactersLogic::Guid::NewGuid(Ctx().random);
    instance->SetName(controller->Guid.ToString());
    controller->SetupLives(lives);
    if (CharactersLogic::CharactersBase* roster = charactersBase.Get()) {
        roster->Characters[controller->Guid] = controller;
        Engine::Handle<CharactersLogic::CharacterController> h(controller);
        // The listener holds a handle, so a tick that comes after the character is gone does
        // nothing.
        controller->applyDamageListener = roster->OnApplyDamage.AddListener(controller, [h] {
            if (auto* c = h.Get()) c->ApplyDamage();
        });
    }
    return controller;
}

} // namespace AreaSpawner
