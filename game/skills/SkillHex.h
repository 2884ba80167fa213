#pragma once

#include "engine/content/ObjectTemplate.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterController.h"
#include "game/skills/SkillBehaviour.h"

#include <memory>

namespace Skills {

// The hex skill: on landing its trigger widens to `radius`, a puddle is left on the ground and the
// body goes 0.1 s later. Every character met dies whatever its lives ("SkillHex", 999, not held to one
// hit per tick) and is replaced by a hexed creature that walks off sideways.
class SkillHex : public SkillBehaviour {
public:
    static constexpr const char* Caller = "SkillHex";
    static constexpr float Damage = 999.0f;
    static constexpr float BodySeconds = 0.1f;

    Engine::Handle<Engine::SphereCollider> m_collider;
    std::shared_ptr<const Engine::ObjectTemplate> hexObject;
    std::shared_ptr<const Engine::ObjectTemplate> hexParticle;
    std::shared_ptr<const Engine::ObjectTemplate> hexPuddle;
    float radius = 1.0f;

    // The character's looks are hidden, the creature and the particles take its place, and it dies.
    // Takes the templates, not the hex, which may be gone by the damage tick.
    static void HexedDeath(CharactersLogic::CharacterController& character,
                           const std::shared_ptr<const Engine::ObjectTemplate>& creature,
                           const std::shared_ptr<const Engine::ObjectTemplate>& particle);

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Fields(Engine::FieldTable<SkillHex>& t) {
        t.Inherit<SkillBehaviour>()
            .Field("m_collider", &SkillHex::m_collider)
            .Field("hexObject", &SkillHex::hexObject)
            .Field("hexParticle", &SkillHex::hexParticle)
            .Field("hexPuddle", &SkillHex::hexPuddle)
            .Field("radius", &SkillHex::radius);
    }

protected:
    void OnStartMoving() override {}
    void OnLanded() override;
};

} // namespace Skills
