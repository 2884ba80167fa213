#pragma once

#include "engine/content/ObjectTemplate.h"
#include "game/skills/SkillBehaviour.h"

#include <memory>

namespace Skills {

// The totem skill: on landing it sets the defending totem weapon down where it fell, with its
// particles, and the body goes. The totem then fights on its own.
class SkillTotem : public SkillBehaviour {
public:
    std::shared_ptr<const Engine::ObjectTemplate> spawnParticle;
    std::shared_ptr<const Engine::ObjectTemplate> totemTemplate;

    static void Fields(Engine::FieldTable<SkillTotem>& t) {
        t.Inherit<SkillBehaviour>()
            .Field("spawnParticle", &SkillTotem::spawnParticle)
            .Field("totemTemplate", &SkillTotem::totemTemplate);
    }

protected:
    void OnStartMoving() override {}
    void OnLanded() override;
};

} // namespace Skills
