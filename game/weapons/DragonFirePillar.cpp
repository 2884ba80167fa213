/*
 * Runs a fire that schedules its own end in Start and burns characters through delayed calls. A
 * character's Guid stays in the list from its entry until its burn call fires, and that list
 * blocks a second burn in between. The delayed calls hold handles, since the pillar or the
 * character may go first.
 */
#include "game/weapons/DragonFirePillar.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

void DragonFirePillar::Start() {
    Engine::GameObject& self = GetGameObject();
    // The object to destroy at the end: the pillar's parent, or the pillar itself at the root.
    Engine::Transform* parent = GetTransform().Parent();
    const Engine::Handle<Engine::GameObject> whole(parent ? &parent->GetGameObject() : &self);
    Engine::Transform* p = puddle.Get();
    if (!p) {
        // Without a puddle the lifetime is unchanged: a lifeTime of 1 gives 1 + 0.25 + 0.25 = 1.5
        // s.
        Ctx().Destroy(whole.Get(), lifeTime + EndDelay + ShrinkSeconds);
        return;
    }
    // Read before the scale is zeroed, because it is the size the puddle grows back to.
    const Engine::Vector3 full = p->LocalScale();
    p->SetLocalScale(Engine::Vector3::Zero());
    Engine::DOScale(*p, full, GrowSeconds);
    // The delay counts from Start, not from the end of the growth.
    Engine::DOScale(*p, Engine::Vector3::Zero(), ShrinkSeconds)
        .SetDelay(lifeTime + EndDelay)
        .OnComplete([whole] {
            if (Engine::GameObject* o = whole.Get()) o->Ctx().Destroy(o);
        });
}

void DragonFirePillar::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    const CharactersLogic::Guid id = character->Guid;
    // Leaving and coming back within the 0.1 s wait adds no second burn; an entry after it does.
    if (std::find(_charactersInList.begin(), _charactersInList.end(), id) != _charactersInList.end()) return;
    _charactersInList.push_back(id);
    const Engine::Handle<DragonFirePillar> self(this);
    const Engine::Handle<CharacterController> target(character);
    // Copied now, as the pillar may be gone when the call fires.
    const float burn = damage;
    // Not targeted at the pillar: a burn already started lands even if the pillar goes meanwhile.
    Ctx().tweens.DelayedCall(BurnDelay, [self, target, id, burn] {
        // Unlisted before the character is tested, so a dead character's id does not stay behind.
        if (DragonFirePillar* pillar = self.Get()) std::erase(pillar->_charactersInList, id);
        CharacterController* c = target.Get();
        if (!c || !c->active) return;
        c->Damage(Caller, &DragonFirePillar::Burn, false, burn);
    });
}

void DragonFirePillar::Die(CharacterController& character) {
    Burn(character);
}

void DragonFirePillar::Burn(CharacterController& character) {
    DeathEffects::FireSmash(character, Caller);
}

} // namespace Weapons
