/*
 * Runs the strike on two timers: the flight's start schedules the end of the whole effect, and
 * landing schedules the end of the collider alone. Until the collider goes, a character entering
 * it takes damage scaled to its lives.
 */
#include "game/skills/SkillZap.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"

namespace Skills {

using CharactersLogic::CharacterController;
using Weapons::DeathEffects;

void SkillZap::OnStartMoving() {
    Sound("Lightning");
    // The whole effect: the behaviour's parent, or its own object without one.
    Engine::Transform* parent = GetTransform().Parent();
    DestroyLater(parent ? static_cast<Engine::Component*>(parent) : this, LifeSeconds, true);
}

void SkillZap::OnLanded() {
    if (!m_collider) m_collider = GetComponent<Engine::SphereCollider>();
    DestroyLater(m_collider.Get(), TriggerSeconds);
}

void SkillZap::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = Weapons::CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    if (!m_collider) m_collider = GetComponent<Engine::SphereCollider>();
    SoftHaptic();
    // With 3 lives the damage is 2, which leaves 1; with 0.5 lives it is 1, enough to kill.
    character->Damage(Caller, DeathEffects::Through(*this, &DeathEffects::TeslaShock), true,
                      Damage(character->lives));
}

void SkillZap::Die(CharacterController& character) {
    DeathEffects::TeslaShock(character);
}

} // namespace Skills
