#include "game/skills/SkillMeteor.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Skills {

using CharactersLogic::CharacterController;
using Weapons::DeathEffects;

void SkillMeteor::OnStartMoving() {
    Moving().LookAt(target);
    Sound("Meteorite");
}

void SkillMeteor::OnLanded() {
    if (!m_collider) m_collider = GetComponent<Engine::SphereCollider>();
    Engine::SphereCollider* c = m_collider.Get();
    if (c) {
        c->SetRadius(smashImpulseRadius);
        // Switched off rather than destroyed after its time, so that a victim of the last tick is
        // still thrown from the impact's centre.
        const Engine::Handle<Engine::SphereCollider> h(c);
        Ctx().tweens.DelayedCall(TriggerSeconds, [h] {
            if (Engine::SphereCollider* s = h.Get()) s->SetEnabled(false);
        });
    }
    Engine::ParticleSystem* blast = explosion.Get();
    if (blast) blast->Play(true);
    Detach(tail.Get());
    if (blast) {
        Detach(&blast->GetTransform());
        blast->GetTransform().SetEulerAngles({0, 0, 0});
    }
    _center = c ? c->Bounds().center : GetTransform().Position();
    if (ZorvikBridge::ZorvikBridge::AdditionalSounds()) {
        if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get()) {
            if (Audio::AudioController* audio = loader->AudioController())
                audio->SetSwitch("Death", "Meteor", GetGameObject());
        }
    }
    Sound("Death");
    DestroyBody();
}

void SkillMeteor::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = Weapons::CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    SoftHaptic();
    // Once the meteor is gone its victims die the plain way.
    character->Damage(Caller, DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller)), true,
                      Damage(LevelIndex()));
}

void SkillMeteor::Die(CharacterController& character) {
    DeathEffects::KnockAwayShape shape;
    shape.multiplier = smashImpulseMultiplayer;
    // The impact's centre at landing (the trigger's, which stays where it landed).
    Engine::SphereCollider* c = m_collider.Get();
    DeathEffects::KnockAway(character, c, Caller, shape);
}

} // namespace Skills
