#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/Guid.h"
#include "game/weapons/TargetingType.h"

#include <map>
#include <utility>
#include <vector>

namespace CharactersLogic {
class CharacterController;
class CharactersBase;
} // namespace CharactersLogic

namespace Weapons {

class WeaponBehaviour;

// The one component of a level scene that hands characters to weapons. Every frame while the level
// runs it collects the characters that may be attacked and gives each registered weapon without a
// target a set chosen by that weapon's mode. A character handed to one weapon is reserved: no other
// weapon is offered it until RemoveTarget releases it.
class TargetManager : public Engine::Component {
public:
    static inline Engine::Handle<TargetManager> Instance;

    // A weapon registers once; registering it again is refused with an error.
    void RegisterWeapon(WeaponBehaviour& weaponBehaviour, TargetingType type);
    void UnregisterWeapon(WeaponBehaviour& weaponBehaviour);
    void RemoveTarget(const CharactersLogic::Guid& id);
    bool IsReserved(const CharactersLogic::Guid& id) const { return _targeted.contains(id); }
    std::size_t RegisteredCount() const { return _registeredWeapons.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Handle<CharactersLogic::CharactersBase> _charactersBase;
    std::map<CharactersLogic::Guid, Engine::Handle<CharactersLogic::CharacterController>> _targeted;
    // In registration order.
    std::vector<std::pair<Engine::Handle<WeaponBehaviour>, TargetingType>> _registeredWeapons;
};

} // namespace Weapons
