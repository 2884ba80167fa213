#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "game/characters/PoisonDamage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CharactersLogic {

class CharacterController;

// Damage over time, at most one poison per source. One frame task serves the poisons in the order
// they were added, one per frame, and after the last one waits for the end of the frame before it
// starts again at the first; it ends when no poison is left. A hit is a queued Damage from
// "<source>-Poison", applied in the roster's next tick.
class CharacterPoison : public Engine::Component {
public:
    static constexpr float DieNowDamage = 9999.0f;

    // Ignored while a poison of the same source runs; refused (error logged) for fewer than one tick
    // or a negative or non-finite period or damage.
    void AddPoison(std::string damageSource, int ticks, float period, float damage,
                   PoisonDamage::Callback onDie, PoisonDamage::Callback onDisappear);
    bool IsPoisoned() const { return !_poisoned.empty(); }
    bool IsPoisoned(std::string_view type) const { return Find(type) != nullptr; }
    // A fatal hit of the last poison added, one per tick: the character dies of the poison (at the
    // totem instead of costing a life).
    void DieNow();

    // The running poisons in the order they are served.
    const std::vector<PoisonDamage>& Poisons() const { return _poisoned; }
    bool UpdateNeeded() const { return _updateNeeded && _task.IsRunning(); }

    void Awake() override;

private:
    Engine::Task Run();
    // One serve of the named poison (it may have ended meanwhile).
    void Serve(const std::string& source);
    const PoisonDamage* Find(std::string_view source) const;
    CharacterController* Controller();

    std::vector<PoisonDamage> _poisoned;
    Engine::Handle<CharacterController> _characterController;
    bool _updateNeeded = false;
    Engine::TaskHandle _task;
    std::optional<PoisonDamage> _lastPoisonDamage;
};

} // namespace CharactersLogic
