/*
 * Replaces the characters that touch a landed hex with creatures. The work is split in time:
 * OnTriggerEnter only hands over the hit with a callback, and HexedDeath does the replacing when
 * that callback runs.
 */
#include "game/skills/SkillHex.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/MaterialSyncBase.h"
#include "game/weapons/CharacterLookup.h"

namespace Skills {

using CharactersLogic::CharacterController;

void SkillHex::OnLanded() {
    if (!m_collider) m_collider = GetComponent<Engine::SphereCollider>();
    Engine::Transform& body = Moving();
    DestroyLater(&body, BodySeconds, true);
    if (Engine::SphereCollider* c = m_collider.Get()) c->SetRadius(radius);
    if (hexPuddle) {
        // The puddle is offset from the body by one unit on each axis: a body at (4, 0, 7) leaves
        // it at (5, 1, 8).
        if (Engine::GameObject* puddle = Ctx().assets.Instantiate(*hexPuddle))
            puddle->GetTransform().SetPosition(body.Position() + Engine::Vector3{1, 1, 1});
    }
}

void SkillHex::OnTriggerEnter(Engine::Collider& other) {
    CharacterController* character = Weapons::CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    SoftHaptic();
    // The callback captures copies of the shared pointers, which keep both templates alive without
    // the hex.
    character->Damage(
        Caller,
        [creature = hexObject, particle = hexParticle](CharacterController& c) {
            HexedDeath(c, creature, particle);
        },
        false, Damage);
}

void SkillHex::HexedDeath(CharacterController& character,
                          const std::shared_ptr<const Engine::ObjectTemplate>& creature,
                          const std::shared_ptr<const Engine::ObjectTemplate>& particle) {
    Engine::Context& ctx = character.Ctx();
    if (auto* sync = character.materialSync.Get()) sync->HideAll();
    // Place and facing are read before Die, and either template may be null: the character dies
    // all the same.
    const Engine::Vector3 position = character.GetTransform().Position();
    const Engine::Quaternion rotation = character.GetTransform().Rotation();
    if (creature) ctx.assets.Instantiate(*creature, position, rotation);
    if (particle) ctx.assets.Instantiate(*particle, position, rotation);
    character.Die(Caller, 0.0f);
}

} // namespace Skills
