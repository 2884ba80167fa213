#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/CharacterArmor.h"
#include "game/characters/CharacterCutter.h"
#include "game/characters/CharacterFamily.h"
#include "game/characters/CharacterPathWriter.h"
#include "game/characters/CharacterPoison.h"
#include "game/characters/DamageApplier.h"
#include "game/characters/Freezer.h"
#include "game/characters/Guid.h"
#include "game/characters/MaterialSyncBase.h"
#include "game/characters/ParticleSync.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace CharactersLogic {

class CharactersBase;

// One character of the crowd: its lives, its walk to the totem on the navigation mesh, and the only
// way weapons, skills and effects hurt it. Damage is queued by Damage and applied in the roster's
// damage tick (ApplyDamage), so one attacker can be held to one hit per tick; the attacker's death
// callback decides how a character dies.
class CharacterController : public Engine::Component {
public:
    // What the passes over the whole crowd read of every character (the target filter each frame,
    // FixedUpdate, the damage tick) comes first, beside the component's flags: two cache lines.
    // Given by the spawner; the scene object is named with its text.
    CharactersLogic::Guid Guid;
    Engine::Handle<Engine::NavMeshAgent> agent;
    bool active = true;
    float lives = 1.0f;
    // Distance to the roster's target at which the character has reached the totem.
    float totemRadius = 8.5f;
    CharacterFamily family = CharacterFamily::Abstract;
    Engine::Handle<ParticleSync> particleSync;
    // The status effects: taken from the object (and, for armour, freezer and cutter, its children)
    // when created, if empty.
    Engine::Handle<Freezer> freezer;
    Engine::Handle<AnimationSync> animationSync;
    Engine::Handle<CharacterArmor> characterArmor;
    Engine::Handle<MaterialControl::MaterialSyncBase> materialSync;
    Engine::Handle<Engine::Rigidbody> rigidbody;
    Engine::Handle<CharacterCutter> cutter;
    // Lives the player loses when this character reaches the totem.
    int totemDamage = 1;
    // Fired at 90 % of a delayed death (see Die).
    Engine::EventList<> onDie;
    Engine::Handle<CharacterPathWriter> pathWriter;
    Engine::Handle<CharacterPoison> poison;
    bool running = false;
    // The listener of the roster's damage tick, as the spawner added it; Die removes it.
    Engine::ListenerId applyDamageListener;

    using DeathCallback = std::function<void(CharacterController&)>;

    // lives = livesCount + 1; the armour starts without the parts beyond livesCount.
    void SetupLives(int livesCount);
    // Queues a request of `damage`; ignored while the character is not active. `onDie` runs, with
    // this character, when the request is fatal.
    void Damage(std::string caller, DeathCallback onDie, bool oneHitPerTick, float damage);
    // The damage tick: runs the queued requests in order, at most one per caller among those marked
    // one-hit-per-tick (the others of that caller are dropped); a fatal request ends the tick (the
    // rest are dropped), deactivates the character, destroys its colliders and lowers the roster's
    // counter. The queue is empty afterwards.
    void ApplyDamage();
    // Equal counts as fatal.
    bool IsFatalDamage(float damage) const { return damage >= lives; }
    // The plain death: Die at once.
    void ClassicDeath(const std::string& caller);
    // The delayed death: leaves the damage tick at once, fires onDie after 0.9 × timeOut and
    // deactivates the scene object after timeOut, both in real time (a paused game does not hold
    // them). timeOut ≤ 0 does both at once.
    void Die(const std::string& caller, float timeOut);
    void StartMovement();
    void StopMoving();
    void ResumeMoving();
    void SetPriority(int i);
    // A navigation-mesh point lies within the start distance + 1 of the character.
    bool IsOnGround() const;
    bool IsFamily(CharacterFamily f) const { return family == f; }

    bool FirstHitPending() const { return _firstHit; }
    std::size_t QueuedRequests() const { return _damageQuery.size(); }
    const std::vector<Engine::Handle<Engine::CapsuleCollider>>& Colliders() const { return m_colliders; }

    void Awake() override;
    void Start() override;
    // Reaching the totem is tested at every physics step.
    void FixedUpdate() override;

    static void Fields(Engine::FieldTable<CharacterController>& t) {
        t.Field("family", &CharacterController::family)
            .Field("particleSync", &CharacterController::particleSync)
            .Field("freezer", &CharacterController::freezer)
            .Field("animationSync", &CharacterController::animationSync)
            .Field("characterArmor", &CharacterController::characterArmor)
            .Field("materialSync", &CharacterController::materialSync)
            .Field("agent", &CharacterController::agent)
            .Field("rigidbody", &CharacterController::rigidbody)
            .Field("cutter", &CharacterController::cutter)
            .Field("totemDamage", &CharacterController::totemDamage)
            .Field("onDie", &CharacterController::onDie)
            .Field("pathWriter", &CharacterController::pathWriter)
            .Field("lives", &CharacterController::lives)
            .Field("poison", &CharacterController::poison)
            .Field("totemRadius", &CharacterController::totemRadius)
            .Method("StartMovement", &CharacterController::StartMovement)
            .Method("StopMoving", &CharacterController::StopMoving)
            .Method("ResumeMoving", &CharacterController::ResumeMoving);
    }

private:
    void ProcessDamageRequest(float damage, const DeathCallback& onDeath);
    void TakeStatusEffects();
    void ReachTotem();
    // Leaves the roster's damage tick (once dead or through).
    void StopApplyingDamage();
    // Posts the death sound of the weapon named by the fatal request's caller.
    void PlayDeathSound(const std::string& caller);
    // Detaches the character's "Flesh" effect, so that it outlives the character, and plays it.
    void PlayFlesh();
    Engine::Task DelayedDeath(float timeOut);
    Engine::NavigationWorld& Navigation() const;

    Engine::Handle<CharactersBase> _charactersBase;
    bool _firstHit = true;
    std::vector<Engine::Handle<Engine::CapsuleCollider>> m_colliders;
    std::deque<DamageApplier> _damageQuery;
    float _startDistance = 0.0f;
    // The last IsOnGround answer and what it was asked for.
    mutable std::int64_t _groundFrame = -1;
    mutable Engine::Vector3 _groundPosition;
    mutable float _groundDistance = 0.0f;
    mutable bool _onGround = false;
};

} // namespace CharactersLogic
