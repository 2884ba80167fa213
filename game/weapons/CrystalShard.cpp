/*
 * Damages characters that touch the spike and plays their death. OnTriggerEnter resolves the
 * collider to a character and sends the request with the static Die as its callback, so the later
 * death does not depend on the spike. Die throws the body, changes its looks, tag and layer, and
 * finally starts the timed death.
 */
#include "game/weapons/CrystalShard.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "platform/haptics/Haptics.h"

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {
// The character whose Guid names the collider's object; anything else is ignored without the
// roster's warning.
CharacterController* TouchedCharacter(const Engine::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    CharacterController* character = nullptr;
    if (roster && CharactersLogic::Guid::Parse(name)) roster->TryGetCharacter(name, character);
    return character;
}
} // namespace

void CrystalShard::OnTriggerEnter(Engine::Collider& other) {
    if (CharacterController* character = TouchedCharacter(other))
        character->Damage("Crystal", &CrystalShard::Die, true, damage);
}

void CrystalShard::Die(CharacterController& character) {
    Engine::Context& ctx = character.Ctx();
    // The agent goes because it would otherwise keep steering a character that physics now has to
    // move.
    if (Engine::NavMeshAgent* agent = character.agent.Get()) ctx.Destroy(agent);
    if (Engine::Rigidbody* body = character.rigidbody.Get()) {
        // A kinematic body ignores forces, so this has to come before AddForce.
        body->SetIsKinematic(false);
        // For a character facing (0, 0, 1) the cross product is (25, -17, 0); its height is
        // replaced by Lift, giving an impulse of (25, 50, 0).
        const Engine::Vector3 side =
            Engine::Vector3::Cross({17.0f, 25.0f, 17.0f}, character.GetTransform().Forward());
        body->AddForce({side.x, Lift, side.z}, Engine::ForceMode::Impulse);
        body->SetAngularVelocity(ctx.random.OnUnitSphere() * Spin);
    }
    if (CharactersLogic::MaterialControl::MaterialSyncBase* looks = character.materialSync.Get())
        looks->FadeToGray();
    if (auto* haptics = ctx.services.Find<Platform::Haptics>()) haptics->PlayTransient(0.35f, 0.0f);
    Engine::GameObject& go = character.GetGameObject();
    go.SetTag("Untagged");
    if (const int ghost = ctx.layers.NameToLayer("Ghost"); ghost >= 0)
        go.SetLayer(ghost);
    else
        ctx.log.Warning("CrystalShard: the layer \"Ghost\" is not defined; '{}' keeps its layer", go.Name());
    character.Die("Crystal", DeathSeconds);
}

} // namespace Weapons
