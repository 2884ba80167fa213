#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class Text;
}
namespace Skills {
class SkillButton;
}

namespace Base::CheatPanel {

// One entry of the cheat panel's skill list: the skill's name and count (a number field the count
// is typed into), with buttons that unlock and lock the skill and store the typed count; they take
// effect at the next level start.
class CheatedSkillButton : public Engine::Component {
public:
    Engine::Handle<Engine::Text> skillName;
    Engine::Handle<Engine::Text> skillCount;
    Engine::Handle<Skills::SkillButton> _skill;

    void Setup(const std::string& name, Skills::SkillButton* skill);
    void UnlockSkill();
    void LockSkill();
    // Text that is not a decimal integer changes nothing.
    void SetupCount();

    static void Fields(Engine::FieldTable<CheatedSkillButton>& t);
};

} // namespace Base::CheatPanel
