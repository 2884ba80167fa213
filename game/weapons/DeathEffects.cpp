/*
 * Carries out the deaths that weapons ask for, each built from the character's own optional parts,
 * and a part that is absent skips its step. Classic, FleshBurst, FireSmash and KnockAway hand the
 * character to ClassicDeath or Die before they return. TeslaShock and Cut, except for ducks, only
 * start the death and finish it from delayed calls, which hold a handle and look the character up
 * again. Effects that must outlast the character are unparented before Die is reached.
 */
#include "game/weapons/DeathEffects.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/CharacterCutter.h"
#include "game/characters/CharacterFamily.h"
#include "game/characters/MaterialSyncBase.h"
#include "game/characters/ParticleSync.h"
#include "game/common/Helpers.h"
#include "platform/haptics/Haptics.h"

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {

// Null both when the character has no particle sync and when the lookup by name finds nothing, so
// callers need a single test before they play an effect.
Engine::ParticleSystem* Particle(const CharacterController& character, std::string_view name) {
    const CharactersLogic::ParticleSync* sync = character.particleSync.Get();
    return sync ? sync->GetParticle(name) : nullptr;
}

void FadeToGray(CharacterController& character) {
    if (auto* looks = character.materialSync.Get()) looks->FadeToGray();
}

// Destroys the agent component alone; the character object stays for the rest of its death. Does
// nothing if the agent is already gone.
void DestroyAgent(CharacterController& character) {
    if (Engine::NavMeshAgent* agent = character.agent.Get()) character.Ctx().Destroy(agent);
}

// Null where no haptics service is registered; callers then go on without the impulse.
Platform::Haptics* Haptics(const CharacterController& character) {
    return character.Ctx().services.Find<Platform::Haptics>();
}

} // namespace

void DeathEffects::Classic(CharacterController& character, const std::string& caller) {
    character.ClassicDeath(caller);
}

void DeathEffects::FleshBurst(CharacterController& character, const std::string& caller) {
    // The effect is unparented first because Die follows with a delay of 0, and an effect still
    // under the character would go with it.
    if (Engine::ParticleSystem* flesh = Particle(character, "Flesh")) {
        flesh->GetTransform().SetParent(nullptr, true);
        flesh->GetGameObject().SetActive(true);
        flesh->Play();
    }
    if (Platform::Haptics* haptics = Haptics(character)) haptics->PlayImpact(Platform::HapticImpact::Soft);
    character.Die(caller, 0.0f);
}

// Same order as FleshBurst with another effect; DragonFirePillar::Burn ends here.
void DeathEffects::FireSmash(CharacterController& character, const std::string& caller) {
    if (Engine::ParticleSystem* smash = Particle(character, "FireSmash")) {
        smash->GetTransform().SetParent(nullptr, true);
        smash->GetGameObject().SetActive(true);
        smash->Play();
    }
    if (Platform::Haptics* haptics = Haptics(character)) haptics->PlayImpact(Platform::HapticImpact::Soft);
    character.Die(caller, 0.0f);
}

Engine::Vector3 DeathEffects::KnockAwayPush(Engine::Vector3 characterForward, bool leftOfBlast) {
    return KnockAwayPush(characterForward, leftOfBlast, KnockAwayShape{});
}

Engine::Vector3 DeathEffects::KnockAwayPush(Engine::Vector3 characterForward, bool leftOfBlast,
                                            const KnockAwayShape& shape) {
    // Forward (0, 0, 1) gives a cross product of (25, -17, 0), and the fixed height makes it (25,
    // 50, 0). On the left of the blast x becomes -(25 + 4) and the height 52, so the push is (-29,
    // 52, 0). z is not mirrored. The multiplier comes last and scales the height too: a factor of
    // 2 gives (-58, 104, 0).
    Engine::Vector3 push = Engine::Vector3::Cross(PushAxis, characterForward);
    push.y = PushHeight;
    if (leftOfBlast) {
        push.x = -(push.x + shape.mirroredOffset);
        push.y = shape.mirroredHeight;
    }
    return push * shape.multiplier;
}

void DeathEffects::KnockAway(CharacterController& character, const Engine::Collider* blast,
                             const std::string& caller) {
    KnockAway(character, blast, caller, KnockAwayShape{});
}

void DeathEffects::KnockAway(CharacterController& character, const Engine::Collider* blast,
                             const std::string& caller, const KnockAwayShape& shape) {
    Engine::Context& ctx = character.Ctx();
    Engine::Transform& t = character.GetTransform();
    // The agent goes before the body turns dynamic, so that navigation and physics do not both
    // move the character. The body must be dynamic before AddForce, as a kinematic body does not
    // respond to forces.
    DestroyAgent(character);
    Engine::Rigidbody* body = character.rigidbody.Get();
    if (body) body->SetIsKinematic(false);
    FadeToGray(character);
    // Only world x is compared, against the centre of the blast's bounds. With the centre at x 5,
    // a character at 2 is on the left and one at exactly 5 is not.
    const bool left = !blast || t.Position().x < blast->Bounds().center.x;
    const Engine::Vector3 push = KnockAwayPush(t.Forward(), left, shape);
    if (Platform::Haptics* haptics = Haptics(character)) haptics->PlayTransient(0.35f, 0.0f);
    if (body) {
        body->AddForce(push, Engine::ForceMode::Impulse);
        // Normalizing leaves only a random axis, so the spin rate is the same for each character
        // and just its direction varies.
        body->SetAngularVelocity(ctx.random.InsideUnitSphere().Normalized() * Spin);
    } else {
        ctx.log.Warning("{0} has no rigid body to knock away", character.GetGameObject().Name());
    }
    character.GetGameObject().SetTag("Untagged");
    // A negative index means the layer is undefined. The death still goes on, with a warning,
    // since the layer is not needed for Die.
    if (const int ghost = ctx.layers.NameToLayer("Ghost"); ghost >= 0)
        character.GetGameObject().SetLayer(ghost);
    else
        ctx.log.Warning("the layer \"Ghost\" is not defined; {0} keeps its layer",
                        character.GetGameObject().Name());
    character.Die(caller, shape.deathSeconds);
}

void DeathEffects::TeslaShock(CharacterController& character) {
    if (character.IsFamily(CharactersLogic::CharacterFamily::Duck)) {
        Classic(character, TeslaCaller);
        return;
    }
    // This effect stays on the character and moves with it, unlike "Tesla" below, which is
    // unparented and remains where the shock struck.
    if (Engine::ParticleSystem* lightning = Particle(character, "TeslaLightning")) {
        lightning->GetGameObject().SetActive(true);
        lightning->Play();
    }
    if (auto* sync = character.animationSync.Get()) sync->TeslaHit();
    DestroyAgent(character);
    FadeToGray(character);
    if (Engine::ParticleSystem* shock = Particle(character, "Tesla")) {
        shock->GetTransform().SetParent(nullptr, true);
        shock->GetGameObject().SetActive(true);
        shock->Play();
    }
    // The callback runs long after this call has returned, so it holds a handle instead of the
    // reference. SetTarget ties the call to the character, and the null test covers a character
    // that is gone by then.
    Engine::Handle<CharacterController> h(&character);
    character.Ctx()
        .tweens
        .DelayedCall(TeslaFadeDelay,
                     [h] {
                         CharacterController* c = h.Get();
                         if (!c) return;
                         if (auto* looks = c->materialSync.Get()) looks->FadeOut();
                         c->Die(TeslaCaller, TeslaDeathSeconds);
                     })
        .SetTarget(&character);
}

void DeathEffects::Cut(CharacterController& character, Engine::Vector3 bladePosition,
                       const std::string& caller) {
    if (character.IsFamily(CharactersLogic::CharacterFamily::Duck)) {
        Classic(character, caller);
        return;
    }
    if (CharactersLogic::CharacterCutter* cutter = character.cutter.Get()) cutter->Cut(bladePosition);
    // These effects stay attached to the character; only a child named "Puddle" is let go, so that
    // it remains on the ground. A missing effect is skipped without stopping the others.
    for (const char* name : {"BodyCut", "LegsCut", "Fly"}) {
        Engine::ParticleSystem* effect = Particle(character, name);
        if (!effect) continue;
        effect->GetGameObject().SetActive(true);
        effect->Play();
        if (Engine::Transform* puddle = Base::Helpers::FindRecursive(effect->GetTransform(), "Puddle"))
            puddle->SetParent(nullptr, true);
    }
    FadeToGray(character);
    // Cleared at once, although Die comes only 0.75 s later. Code that tests active, such as the
    // delayed burn in DragonFirePillar, leaves the character alone from here on.
    character.active = false;
    // Real-time delays (as every delayed call), dropped with the character if it is destroyed.
    Engine::Handle<CharacterController> h(&character);
    // The second call is scheduled inside the first, so the delays add up: legs fall at 0.25 s,
    // fade and Die at 0.75 s, and Die's own 0.5 s ends at 1.25 s. caller is captured by value
    // because the reference may no longer be valid when the callbacks run.
    character.Ctx()
        .tweens
        .DelayedCall(CutLegFallDelay,
                     [h, caller] {
                         CharacterController* c = h.Get();
                         if (!c) return;
                         // The agent is kept until the legs fall, whereas TeslaShock removes it
                         // straight away.
                         DestroyAgent(*c);
                         if (auto* sync = c->animationSync.Get()) sync->SetLegFall();
                         c->Ctx()
                             .tweens
                             .DelayedCall(CutFadeDelay,
                                          [h, caller] {
                                              // Looked up again, as the character may have been
                                              // destroyed during the second delay.
                                              CharacterController* d = h.Get();
                                              if (!d) return;
                                              if (auto* looks = d->materialSync.Get()) looks->FadeOut();
                                              d->Die(caller, CutDeathSeconds);
                                          })
                             .SetTarget(c);
                     })
        .SetTarget(&character);
}

} // namespace Weapons
