#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ICanKillCharacters.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Weapons {

// A totem bolt. It hurts only its own target: when it touches the character whose object name is
// _name it requests "SkillTotem" damage (one hit per tick) of its damage, lets its trails go and
// destroys itself; every other character it passes through is left alone. A killed character dies
// the classic way.
//
// The bolt flies itself (Home), so it never outlives its flight even when the totem that shot it is
// gone first; `onEnd` runs exactly once when the bolt ends, however it ends (hit, arrived, target
// gone, flight cap, destroyed with the scene).
class DefendingTotemBullet : public BulletBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "SkillTotem";
    // A flight that has not met its target in this many seconds of game time ends anyway.
    static constexpr float MaxFlightSeconds = 10.0f;

    std::vector<Engine::Handle<Engine::GameObject>> trails;

    const std::string& TargetName() const { return _name; }
    void SetBulletTarget(const std::string& characterName) { _name = characterName; }
    // Moves every trail out of the bolt, so that it fades where it is.
    void Detach();
    // Leaves its parent, then every frame moves straight toward `target` by the fixed step × speed ×
    // 2 (never past it) while both exist and are at least stopDistance apart; then a soft haptic
    // impulse, the trails let go and the bolt destroyed. A speed ≤ 0 is refused: the bolt ends at once.
    void Home(Engine::Handle<Engine::Transform> target, float speed, float stopDistance,
              std::function<void()> onEnd);

    void Die(CharactersLogic::CharacterController& character) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<DefendingTotemBullet>& t) {
        t.Inherit<BulletBehaviour>()
            .Field("_name", &DefendingTotemBullet::_name)
            .Field("trails", &DefendingTotemBullet::trails)
            .Method("Detach", &DefendingTotemBullet::Detach);
    }

private:
    Engine::Task Homing(Engine::Handle<Engine::Transform> target, float step, float stopDistance);
    void End();

    std::string _name;
    std::function<void()> _onEnd;
};

} // namespace Weapons
