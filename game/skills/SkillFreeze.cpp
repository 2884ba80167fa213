/*
 * Handles the freeze skill's landing and its hits: OnLanded widens the trigger for a moment, and
 * OnTriggerEnter then freezes and damages each character met.
 */
#include "game/skills/SkillFreeze.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Skills {

void SkillFreeze::OnStartMoving() {
    Sound("Ice");
}

void SkillFreeze::OnLanded() {
    if (!m_collider) m_collider = GetComponent<Engine::SphereCollider>();
    if (Engine::SphereCollider* c = m_collider.Get()) {
        c->SetRadius(radius);
        DestroyLater(c, TriggerSeconds);
    }
    Engine::ParticleSystem* blast = explosion.Get();
    if (blast) blast->Play(true);
    // The trail and the explosion are detached before DestroyBody, so that they outlast the body.
    Detach(tail.Get());
    if (blast) {
        Detach(&blast->GetTransform());
        blast->GetTransform().SetEulerAngles({0, 0, 0});
    }
    DestroyBody();
}

void SkillFreeze::OnTriggerEnter(Engine::Collider& other) {
    CharactersLogic::CharacterController* character =
        Weapons::CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    SoftHaptic();
    if (CharactersLogic::Freezer* freezer = character->freezer.Get())
        freezer->Freeze(FreezeSeconds, "freeze");
    // The inner Damage is the static one of this class: level index 99 gives 0.5 and 100 gives 1.
    character->Damage(Caller, Weapons::DeathEffects::ClassicCallback(Caller), true, Damage(LevelIndex()));
}

} // namespace Skills
