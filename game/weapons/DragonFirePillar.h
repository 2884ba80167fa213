#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/Guid.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Weapons {

// The dragon's fire pillar. Its puddle grows from nothing over 0.15 s; after lifeTime + 0.25 s it
// shrinks away over 0.25 s and the pillar (its parent object, or itself at the root) is destroyed.
// A character entering the fire is listed and, 0.1 s (real time) later, if it is still alive, gets
// one "Dragon" request (not one hit per tick) of the pillar's damage and is unlisted: one burn per
// entry, however long it stands in the fire. A killed character bursts into flame.
class DragonFirePillar : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "Dragon";
    static constexpr float GrowSeconds = 0.15f;
    static constexpr float EndDelay = 0.25f;
    static constexpr float ShrinkSeconds = 0.25f;
    static constexpr float BurnDelay = 0.1f;

    float lifeTime = 1.0f;
    Engine::Handle<Engine::Transform> puddle;

    const std::vector<CharactersLogic::Guid>& Waiting() const { return _charactersInList; }

    // The fire burst: the "FireSmash" effect is let go and played, a soft haptic, Die("Dragon", 0).
    // Needs nothing of the pillar, which may be gone by the damage tick.
    void Die(CharactersLogic::CharacterController& character) override;
    static void Burn(CharactersLogic::CharacterController& character);

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<DragonFirePillar>& t) {
        t.Inherit<BulletBehaviour>()
            .Field("lifeTime", &DragonFirePillar::lifeTime)
            .Field("puddle", &DragonFirePillar::puddle);
    }

private:
    std::vector<CharactersLogic::Guid> _charactersInList;
};

} // namespace Weapons
