/*
 * Flies a bolt to its target and ends it by a trigger hit, by the end of the flight or by outside
 * destruction. Each of these leads to OnDestroy, the one place that runs the end callback. The
 * name that decides hits and the handle that steers the flight are set separately.
 */
#include "game/weapons/DefendingTotemBullet.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"
#include "platform/haptics/Haptics.h"

namespace Weapons {

using CharactersLogic::CharacterController;

void DefendingTotemBullet::OnTriggerEnter(Engine::Collider& other) {
    // An empty name matches nothing, so a bolt without a name set can fly but hurts nobody.
    if (_name.empty() || other.GetGameObject().Name() != _name) return;
    CharacterController* character = CharacterLookup::FromObject(other.GetGameObject());
    if (!character) return;
    // The bolt is destroyed just below, so the death callback must work without it: Through falls
    // back to the classic death.
    character->Damage(Caller, DeathEffects::Through(*this, DeathEffects::ClassicCallback(Caller)), true,
                      damage);
    Detach();
    Ctx().Destroy(&GetGameObject());
}

void DefendingTotemBullet::Die(CharacterController& character) {
    DeathEffects::Classic(character, Caller);
}

void DefendingTotemBullet::Detach() {
    for (const auto& trail : trails)
        if (Engine::GameObject* t = trail.Get()) t->GetTransform().SetParent(nullptr, true);
    trails.clear();
}

void DefendingTotemBullet::Home(Engine::Handle<Engine::Transform> target, float speed, float stopDistance,
                                std::function<void()> onEnd) {
    // Stored before the speed test, so that a refused flight also reports its end through
    // OnDestroy.
    _onEnd = std::move(onEnd);
    GetTransform().SetParent(nullptr, true);
    // Written as a negation so that NaN is refused too.
    if (!(speed > 0.0f)) {
        Ctx().log.Error(
            "DefendingTotemBullet on {0}: a speed factor of {1} would never arrive; the bolt ends",
            GetGameObject().Name(), speed);
        End();
        return;
    }
    // The step is distance per frame, computed once: a fixed step of 0.02 s and a speed of 5 give
    // 0.2 units.
    StartCoroutine(Homing(target, Ctx().time.FixedDeltaTime() * speed * 2.0f, stopDistance));
}

Engine::Task DefendingTotemBullet::Homing(Engine::Handle<Engine::Transform> target, float step,
                                          float stopDistance) {
    // Counts seconds, not distance.
    float flown = 0.0f;
    while (flown < MaxFlightSeconds) {
        Engine::Transform* t = target.Get();
        if (!t) break;
        const Engine::Vector3 goal = t->Position();
        const Engine::Vector3 from = GetTransform().Position();
        if (Engine::Vector3::Distance(from, goal) < stopDistance) break;
        GetTransform().SetPosition(Engine::Vector3::MoveTowards(from, goal, step));
        co_await Engine::NextFrame{};
        flown += Ctx().time.DeltaTime();
    }
    // Reached however the loop ends, target gone and time cap included.
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Soft);
    End();
}

void DefendingTotemBullet::End() {
    Detach();
    Ctx().Destroy(&GetGameObject());
}

void DefendingTotemBullet::OnDestroy() {
    if (!_onEnd) return;
    // Moved out and cleared before the call, so that the callback cannot be run a second time from
    // within itself.
    std::function<void()> onEnd = std::move(_onEnd);
    _onEnd = nullptr;
    onEnd();
}

} // namespace Weapons
