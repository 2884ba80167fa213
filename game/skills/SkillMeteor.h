#pragma once

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterController.h"
#include "game/skills/SkillBehaviour.h"

namespace Skills {

// The meteor skill: it turns toward the target as it falls; on landing its trigger widens to
// smashImpulseRadius for 0.1 s, the explosion plays and stays with the trail, and the body goes.
// Every character met takes a "Meteor" hit (1 before the hundredth level, 2 from it on); the killed
// are thrown off, those left of the impact the other way and a little higher.
class SkillMeteor : public SkillBehaviour {
public:
    static constexpr const char* Caller = "Meteor";
    static constexpr float TriggerSeconds = 0.1f;

    Engine::Handle<Engine::SphereCollider> m_collider;
    Engine::Handle<Engine::Transform> tail;
    Engine::Handle<Engine::ParticleSystem> explosion;
    float smashImpulseRadius = 1.0f;
    float smashImpulseMultiplayer = 1.0f;

    static float Damage(int levelIndex) { return levelIndex < 100 ? 1.0f : 2.0f; }
    Engine::Vector3 Center() const { return _center; }

    virtual void Die(CharactersLogic::CharacterController& character);
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<SkillMeteor>& t) {
        t.Inherit<SkillBehaviour>()
            .Field("m_collider", &SkillMeteor::m_collider)
            .Field("tail", &SkillMeteor::tail)
            .Field("explosion", &SkillMeteor::explosion)
            .Field("smashImpulseRadius", &SkillMeteor::smashImpulseRadius)
            .Field("smashImpulseMultiplayer", &SkillMeteor::smashImpulseMultiplayer);
    }

protected:
    void OnStartMoving() override;
    void OnLanded() override;

private:
    Engine::Vector3 _center;
};

} // namespace Skills
