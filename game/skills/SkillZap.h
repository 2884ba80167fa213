#pragma once

#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterController.h"
#include "game/skills/SkillBehaviour.h"

namespace Skills {

// The zap skill: its trigger strikes from the start of the flight until 0.25 s after landing, and
// the whole effect goes 1.25 s after the flight starts. A character with more than 1 life is left
// with exactly 1; one with 1 or fewer dies the electric cannon's death.
class SkillZap : public SkillBehaviour {
public:
    static constexpr const char* Caller = "Light";
    static constexpr float LifeSeconds = 1.25f;
    static constexpr float TriggerSeconds = 0.25f;

    Engine::Handle<Engine::SphereCollider> m_collider;

    static float Damage(float lives) { return lives > 1.0f ? lives - 1.0f : 1.0f; }

    virtual void Die(CharactersLogic::CharacterController& character);
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<SkillZap>& t) {
        t.Inherit<SkillBehaviour>().Field("m_collider", &SkillZap::m_collider);
    }

protected:
    void OnStartMoving() override;
    void OnLanded() override;
};

} // namespace Skills
