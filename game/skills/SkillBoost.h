#pragma once

#include "game/skills/SkillBehaviour.h"

namespace Skills {

// The boost skill: when the throw begins every weapon column is boosted (the weapons' own boost);
// the landing only gives a haptic.
class SkillBoost : public SkillBehaviour {
public:
    static void Fields(Engine::FieldTable<SkillBoost>& t) { t.Inherit<SkillBehaviour>(); }

protected:
    void OnStartMoving() override;
    void OnLanded() override;
};

} // namespace Skills
