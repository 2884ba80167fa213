/*
 * Turns a landed rocket into a blast: Explode enables the sphere, whose trigger contacts then
 * request damage, and a fatal request comes back through Die, which knocks the character away
 * using that same sphere.
 */
#include "game/weapons/RocketWeapon.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Weapons {

void RocketWeapon::Start() {
    if (!sphere) sphere = GetComponent<Engine::SphereCollider>();
}

void RocketWeapon::Explode() {
    // Repeats the lookup in Start so that Explode does not depend on Start having run first.
    if (!sphere) sphere = GetComponent<Engine::SphereCollider>();
    if (Engine::ParticleSystem* effect = explosion.Get()) {
        // Detached in place because the launcher destroys the rocket soon after the explosion,
        // which would cut short an effect still parented to it.
        effect->GetTransform().SetParent(nullptr, true);
        effect->GetTransform().SetRotation(Engine::Quaternion::Identity());
        effect->Play();
    }
    if (Engine::SphereCollider* blast = sphere.Get())
        blast->SetEnabled(true);
    else
        Ctx().log.Error("the rocket {0} has no sphere collider for its blast", GetGameObject().Name());
}

void RocketWeapon::OnTriggerEnter(Engine::Collider& other) {
    Engine::SphereCollider* blast = sphere.Get();
    // Contacts count only once Explode has enabled the sphere; anything touched in flight is
    // ignored.
    if (!blast || !blast->Enabled()) return;
    CharactersLogic::CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // The rocket (with its sphere) may be gone by the damage tick: the knock-away then takes the
    // mirrored push, as for a missing blast.
    character->Damage(Caller,
                      DeathEffects::Through(*this,
                                            [](CharactersLogic::CharacterController& c) {
                                                DeathEffects::KnockAway(c, nullptr, Caller);
                                            }),
                      true, damage);
}

void RocketWeapon::Die(CharactersLogic::CharacterController& character) {
    DeathEffects::KnockAway(character, sphere.Get(), Caller);
}

} // namespace Weapons
