/*
 * Runs a blast cycle on its own timer. PostStart plays the drop-in, whose end callback arms the
 * weapon; PostUpdate then counts _t down and calls BlowUp, whose tweens open and close the blast
 * sphere and bring the model back. The sphere's enabled flag is the link to OnTriggerEnter, which
 * ignores contacts while it is off. The tween callbacks reach the weapon through a handle, since
 * it may be destroyed before they run.
 */
#include "game/weapons/ExplosionWeapon.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

using CharactersLogic::CharacterController;

void ExplosionWeapon::PostStart() {
    if (cooldown <= 0.0f) {
        Ctx().log.Error(
            "ExplosionWeapon on {0}: a cooldown of {1} would blow up every frame; it never blows up",
            GetGameObject().Name(), cooldown);
        return;
    }
    // Must be stored before the first blast shrinks the model, as each regrowth aims at this size.
    if (Engine::GameObject* model = renderer.Get()) _startScale = model->GetTransform().LocalScale();
    const Engine::Handle<ExplosionWeapon> self(this);
    DropInAppearance::Play(
        GetTransform(),
        [self] {
            ExplosionWeapon* w = self.Get();
            if (!w) return;
            w->Sound("Dynamite_start");
            w->_t = w->cooldown;
            w->_armed = true;
        },
        AppearDelay);
}

void ExplosionWeapon::Sound(const char* name) {
    if (IsDestroyed() || GetGameObject().IsDestroyed()) return;
    WeaponSound::Post(GetGameObject(), name);
}

void ExplosionWeapon::PostUpdate() {
    if (!_armed) return;
    // The frame that uses up the countdown only returns, and the blast comes on the next one: 0.01
    // left minus a 0.016 frame gives -0.006, then the next update blows up. The overshoot is
    // dropped, because _t restarts from the full cooldown.
    if (_t > 0.0f) {
        _t -= Ctx().time.DeltaTime();
        return;
    }
    BlowUp();
    _t = cooldown;
    Sound("Dynamite_end");
}

void ExplosionWeapon::BlowUp() {
    Engine::GameObject* model = renderer.Get();
    const Engine::Vector3 at = model ? model->GetTransform().Position() : GetTransform().Position();
    if (explosion) Ctx().assets.Instantiate(*explosion, at, GetTransform().Rotation());
    if (model) Engine::DOScale(model->GetTransform(), 0.0f, BlastSeconds).SetTarget(model);
    const Engine::Handle<ExplosionWeapon> self(this);
    Ctx()
        .tweens
        .Float(0.0f, smashImpulseRadius, BlastSeconds,
               [self](float r) {
                   ExplosionWeapon* w = self.Get();
                   Engine::SphereCollider* blast = w ? w->collider.Get() : nullptr;
                   if (!blast) return;
                   blast->SetEnabled(true);
                   blast->SetRadius(r);
               })
        .SetTarget(this)
        .OnComplete([self] {
            ExplosionWeapon* w = self.Get();
            if (!w) return;
            if (Engine::SphereCollider* blast = w->collider.Get()) {
                blast->SetEnabled(false);
                blast->SetRadius(RestRadius);
            }
            // Without a model the chain ends here, so "Dynamite_start" is heard only at arming.
            Engine::GameObject* m = w->renderer.Get();
            if (!m) return;
            // With a cooldown of 4 the model waits 2 s after the sphere closes and is back to full
            // size about 2.5 s after the blast began.
            Engine::DOScale(m->GetTransform(), w->_startScale, BlastSeconds)
                .SetDelay(w->cooldown * 0.5f)
                .SetTarget(m)
                .OnComplete([self] {
                    if (ExplosionWeapon* again = self.Get()) again->Sound("Dynamite_start");
                });
        });
}

DeathEffects::KnockAwayShape ExplosionWeapon::Shape() const {
    DeathEffects::KnockAwayShape shape;
    shape.multiplier = smashImpulseMultiplayer > 0.0f ? smashImpulseMultiplayer : 1.0f;
    return shape;
}

void ExplosionWeapon::OnTriggerEnter(Engine::Collider& other) {
    Engine::SphereCollider* blast = collider.Get();
    if (!blast || !blast->Enabled()) return;
    CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // Taken at the contact and captured by value, so the knock-away needs no live weapon for its
    // numbers.
    const DeathEffects::KnockAwayShape shape = Shape();
    character->Damage(
        Caller,
        DeathEffects::Through(
            *this, [shape](CharacterController& c) { DeathEffects::KnockAway(c, nullptr, Caller, shape); }),
        true, BlastDamage);
}

// Unlike the callback made in OnTriggerEnter, this passes the live collider to the knock-away.
void ExplosionWeapon::Die(CharacterController& character) {
    DeathEffects::KnockAway(character, collider.Get(), Caller, Shape());
}

} // namespace Weapons
