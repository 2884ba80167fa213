/*
 * Runs a flame whose box trigger deals the damage. A shot enables the box and starts a coroutine
 * that disables it again; meanwhile each physics step reads the box's overlaps and schedules one
 * delayed hit per character. The id list joins the two halves: the step adds an id, the delayed
 * call removes it.
 */
#include "game/weapons/IceFlamethrower.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/DropInAppearance.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {
void Burst(CharacterController& character) {
    DeathEffects::FireSmash(character, IceFlamethrower::Caller);
}
} // namespace

void IceFlamethrower::PostStart() {
    _box = GetComponent<Engine::BoxCollider>();
    if (!_box)
        Ctx().log.Error("IceFlamethrower on {0}: no box collider for its flame", GetGameObject().Name());
    DropInAppearance::Play(root ? *root.Get() : GetTransform());
    RegisterWeapon(TargetingType::Random);
    controlRotation = true;
    waitForRotation = true;
}

void IceFlamethrower::OnWeaponReady(CharacterController&) {
    if (Engine::BoxCollider* box = _box.Get()) box->SetEnabled(true);
    if (Engine::ParticleSystem* effect = flame.Get()) effect->Play();
    // A breath left over from the previous shot would disable the box in the middle of this one,
    // so it is stopped first.
    if (_breath.IsRunning()) StopCoroutine(_breath);
    _breath = StartCoroutine(Breathe());
}

Engine::Task IceFlamethrower::Breathe() {
    float elapsed = 0.0f;
    // The wait comes before the test, so the box stays on until the next frame even with no flame
    // set.
    do {
        co_await Engine::NextFrame{};
        elapsed += Ctx().time.DeltaTime();
    } while (flame && flame->IsPlaying() && elapsed < MaxFlameSeconds);
    if (Engine::BoxCollider* box = _box.Get()) box->SetEnabled(false);
}

void IceFlamethrower::FixedUpdate() {
    Engine::BoxCollider* box = _box.Get();
    if (!box || !box->Enabled()) return;
    for (Engine::Collider* other : Ctx().physics.TriggerOverlaps(*box)) {
        CharacterController* character = CharacterLookup::FromObject(other->GetGameObject());
        if (!character) continue;
        // The id is copied so that the delayed call can clear the list entry even when the
        // character no longer exists.
        const CharactersLogic::Guid id = character->Guid;
        if (std::find(_charactersInList.begin(), _charactersInList.end(), id) != _charactersInList.end())
            continue;
        _charactersInList.push_back(id);
        const Engine::Handle<IceFlamethrower> self(this);
        const Engine::Handle<CharacterController> target(character);
        Ctx().tweens.DelayedCall(immutableTime, [self, target, id] {
            IceFlamethrower* weapon = self.Get();
            // Erasing comes before the early return below; otherwise a character that turned
            // inactive would stay listed.
            if (weapon) std::erase(weapon->_charactersInList, id);
            CharacterController* c = target.Get();
            if (!c || !c->active) return;
            // The hit still lands when the weapon is gone, with plain Burst as its death callback.
            c->Damage(Caller,
                      weapon ? DeathEffects::Through(*weapon, &Burst) : DeathEffects::DeathCallback(&Burst),
                      false, BurnDamage);
            if (CharactersLogic::Freezer* freezer = c->freezer.Get())
                freezer->FreezeIfNot(FreezeSeconds, "freeze");
        });
    }
}

void IceFlamethrower::Die(CharacterController& character) {
    Burst(character);
}

} // namespace Weapons
