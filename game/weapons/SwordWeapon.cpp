/*
 * Turns each character handed over into a delayed blow: the effect is attached first, then a
 * delayed call requests the damage and disposes of the effect. The call works through handles,
 * because the character or the effect may be gone when it runs.
 */
#include "game/weapons/SwordWeapon.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

using CharactersLogic::CharacterController;

void SwordWeapon::PostStart() {
    DropInAppearance::Play(GetTransform());
    if (Engine::GameObject* c = column.Get()) c->SetActive(false);
    RegisterWeapon(TargetingType::MultipleRandom);
}

void SwordWeapon::OnWeaponReadyFirstTime() {
    if (Engine::ParticleSystem* beam = swordBeam.Get()) beam->Play();
}

void SwordWeapon::OnWeaponReady(CharacterController& character) {
    Engine::GameObject* effect = nullptr;
    if (bullet) {
        effect = Ctx().assets.Instantiate(*bullet, character.GetTransform().Position(),
                                          Engine::Quaternion::Identity());
        if (effect) {
            effect->GetTransform().SetParent(&character.GetTransform(), true);
            effect->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
        }
    } else {
        // Only the visual is lost: the sound and the damage still follow, with an empty effect
        // handle.
        Ctx().log.Error("SwordWeapon on {0}: bullet is not set", GetGameObject().Name());
    }
    WeaponSound::Post(GetGameObject(), "Sword");
    const Engine::Handle<Engine::GameObject> h(effect);
    const Engine::Handle<CharacterController> target(&character);
    // Copied now, so a change to the tower's damage during the delay does not alter this strike.
    const float hit = damage;
    DeathEffects::DeathCallback onDie = DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller));
    // Not targeted at the tower: a strike already started lands even if the tower goes meanwhile.
    Ctx().tweens.DelayedCall(bulletFlyTime, [h, target, hit, onDie] {
        if (CharacterController* c = target.Get()) c->Damage(Caller, onDie, false, hit);
        // Checked apart from the character, so the effect is cleared even when no damage could be
        // dealt. With the default bulletFlyTime it goes 0.3 + 0.5 = 0.8 s after the strike began.
        if (Engine::GameObject* o = h.Get()) o->Ctx().Destroy(o, StrikeEffectSeconds);
    });
}

void SwordWeapon::Die(CharacterController& character) {
    DeathEffects::Classic(character, Caller);
}

} // namespace Weapons
