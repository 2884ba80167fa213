#pragma once

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/skills/SkillBehaviour.h"

namespace Skills {

// The freeze skill: on landing its trigger widens to `radius` for 0.25 s, the explosion plays and
// stays in the world with the trail, and the flying body goes. Every character the trigger meets is
// frozen for 5 s and takes a "Cannon" hit (0.5 before the hundredth level, 1 from it on).
class SkillFreeze : public SkillBehaviour {
public:
    static constexpr const char* Caller = "Cannon";
    static constexpr float FreezeSeconds = 5.0f;
    static constexpr float TriggerSeconds = 0.25f;

    Engine::Handle<Engine::SphereCollider> m_collider;
    Engine::Handle<Engine::Transform> tail;
    Engine::Handle<Engine::ParticleSystem> explosion;
    float radius = 1.0f;

    static float Damage(int levelIndex) { return levelIndex < 100 ? 0.5f : 1.0f; }

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<SkillFreeze>& t) {
        t.Inherit<SkillBehaviour>()
            .Field("m_collider", &SkillFreeze::m_collider)
            .Field("tail", &SkillFreeze::tail)
            .Field("explosion", &SkillFreeze::explosion)
            .Field("radius", &SkillFreeze::radius);
    }

protected:
    void OnStartMoving() override;
    void OnLanded() override;
};

} // namespace Skills
