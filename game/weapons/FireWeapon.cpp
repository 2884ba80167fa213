#include "game/weapons/FireWeapon.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/DeathEffects.h"
#include "platform/haptics/Haptics.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {
// The character whose Guid names the collider's object; anything else (ground, props) is ignored
// without the roster's warning.
CharacterController* TouchedCharacter(const Engine::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    CharacterController* character = nullptr;
    if (roster && CharactersLogic::Guid::Parse(name)) roster->TryGetCharacter(name, character);
    return character;
}
} // namespace

void FireWeapon::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = TouchedCharacter(other);
    if (!character) return;
    const CharactersLogic::Guid id = character->Guid;
    // A listed Guid means a burn is already pending, so leaving and re-entering before it lands
    // does not stack a second one.
    if (std::find(_charactersInList.begin(), _charactersInList.end(), id) != _charactersInList.end()) return;
    _charactersInList.push_back(id);
    Engine::Handle<FireWeapon> self(this);
    Engine::Handle<CharacterController> target(character);
    // Copied now because the zone, and its damage field with it, may not exist when the burn
    // lands.
    const float burn = damage;
    // Not targeted at the zone: a burn already started lands even if the zone goes meanwhile.
    Ctx().tweens.DelayedCall(BurnDelay, [self, target, id, burn] {
        // Removed before the target is checked, so the entry goes even when no damage follows. A
        // later entry into the zone can then start a new burn.
        if (FireWeapon* zone = self.Get()) std::erase(zone->_charactersInList, id);
        CharacterController* c = target.Get();
        // The character may have been destroyed or made inactive during the delay, for instance by
        // a cut.
        if (!c || !c->active) return;
        c->Damage("Fire", &FireWeapon::Die, false, burn);
    });
}

void FireWeapon::Die(CharacterController& character) {
    DeathEffects::FireSmash(character, "Fire");
}

} // namespace Weapons
