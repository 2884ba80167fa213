/*
 * Turns poisons into repeated hits on one character. AddPoison stores the poison and starts the
 * Run task if none is running; Run passes the sources to Serve one by one; Serve counts down,
 * queues the hit through the controller's Damage and drops the poison after its last tick. The
 * task ends once the list is empty, and the next AddPoison starts a new one.
 */
#include "game/characters/CharacterPoison.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace CharactersLogic {

CharacterController* CharacterPoison::Controller() {
    // The lookup is repeated on later calls for as long as no controller is found.
    if (!_characterController)
        _characterController = GetGameObject().GetComponentInParent<CharacterController>();
    return _characterController.Get();
}

void CharacterPoison::Awake() {
    Controller();
}

const PoisonDamage* CharacterPoison::Find(std::string_view source) const {
    auto it = std::find_if(_poisoned.begin(), _poisoned.end(),
                           [source](const PoisonDamage& p) { return p.damageSource == source; });
    return it == _poisoned.end() ? nullptr : &*it;
}

void CharacterPoison::AddPoison(std::string damageSource, int ticks, float period, float damage,
                                PoisonDamage::Callback onDie, PoisonDamage::Callback onDisappear) {
    // The isfinite tests are needed beside the sign tests, since NaN is not less than 0 and would
    // pass those.
    if (ticks < 1 || !std::isfinite(period) || period < 0 || !std::isfinite(damage) || damage < 0) {
        Ctx().log.Error("CharacterPoison on '{}': poison \"{}\" refused (ticks {}, period {}, damage {})",
                        GetGameObject().Name(), damageSource, ticks, period, damage);
        return;
    }
    // Returning before anything is stored means a repeat neither extends the running poison nor
    // changes what DieNow uses.
    if (Find(damageSource)) return;
    PoisonDamage poison{std::move(damageSource), ticks, period, damage, std::move(onDie),
                        std::move(onDisappear)};
    // Copied before the move below; the copy outlives the poison, so DieNow still works after the
    // last tick.
    _lastPoisonDamage = poison;
    _poisoned.push_back(std::move(poison));
    if (!_task.IsRunning()) {
        // Set before the task starts, so that Run's own reset at its end is not overwritten.
        _updateNeeded = true;
        _task = StartCoroutine(Run());
        if (!_task.IsRunning()) _updateNeeded = false;
    }
}

Engine::Task CharacterPoison::Run() {
    std::vector<std::string> order;
    while (!_poisoned.empty()) {
        order.clear();
        // The names are copied because Serve erases from _poisoned and AddPoison may grow it
        // between frames, which would invalidate iterators held across the waits.
        for (const PoisonDamage& p : _poisoned)
            order.push_back(p.damageSource);
        for (const std::string& source : order) {
            Serve(source);
            co_await Engine::NextFrame{};
        }
        co_await Engine::WaitForEndOfFrame{};
    }
    _updateNeeded = false;
}

void CharacterPoison::Serve(const std::string& source) {
    auto it = std::find_if(_poisoned.begin(), _poisoned.end(),
                           [&source](const PoisonDamage& p) { return p.damageSource == source; });
    if (it == _poisoned.end()) return;
    if (it->internalTimer >= 0) {
        // Time counts only in frames in which this poison is served, so a period lasts longer the
        // more poisons run.
        it->internalTimer -= Ctx().time.DeltaTime();
        return;
    }
    it->internalTimer = it->period;
    --it->ticks;
    CharacterController* controller = Controller();
    // The false lets this hit land beside others from the same caller in one damage tick.
    if (controller) controller->Damage(source + "-Poison", it->onDie, false, it->damage);
    if (it->ticks > 0) return;
    // Moved out first, because the erase invalidates the iterator and onDisappear is still needed.
    PoisonDamage ended = std::move(*it);
    _poisoned.erase(it);
    // The last hit is only queued: compare with the lives before it lands.
    if (controller && ended.damage < controller->lives && ended.onDisappear) ended.onDisappear(*controller);
}

void CharacterPoison::DieNow() {
    if (!_lastPoisonDamage) {
        Ctx().log.Warning("CharacterPoison on '{}': DieNow without any poison", GetGameObject().Name());
        return;
    }
    if (CharacterController* controller = Controller())
        controller->Damage(_lastPoisonDamage->damageSource + "-Poison", _lastPoisonDamage->onDie, true,
                           DieNowDamage);
}

} // namespace CharactersLogic
