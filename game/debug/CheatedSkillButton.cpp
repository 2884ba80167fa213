/*
 * Ties one row of the skill list to a skill button of the bar. Setup stores a handle to that
 * button, and the row's actions pass through it, doing nothing once the button is gone.
 */
#include "game/debug/CheatedSkillButton.h"

#include "engine/ui/Text.h"
#include "game/debug/CheatPanel.h"
#include "game/skills/SkillButton.h"

namespace Base::CheatPanel {

void CheatedSkillButton::Fields(Engine::FieldTable<CheatedSkillButton>& t) {
    t.Field("skillName", &CheatedSkillButton::skillName)
        .Field("skillCount", &CheatedSkillButton::skillCount)
        .Method("UnlockSkill", &CheatedSkillButton::UnlockSkill)
        .Method("LockSkill", &CheatedSkillButton::LockSkill)
        .Method("SetupCount", &CheatedSkillButton::SetupCount);
}

void CheatedSkillButton::Setup(const std::string& name, Skills::SkillButton* skill) {
    _skill = skill;
    if (Engine::Text* label = skillName.Get()) label->text = name;
    // Without a skill the row shows 0.
    if (Engine::Text* label = skillCount.Get()) label->text = std::to_string(skill ? skill->Count() : 0);
}

void CheatedSkillButton::UnlockSkill() {
    if (Skills::SkillButton* s = _skill.Get()) s->UnlockSkill();
}

void CheatedSkillButton::LockSkill() {
    if (Skills::SkillButton* s = _skill.Get()) s->LockSkill();
}

// Reads back the same text that Setup filled in, so pressing the button without typing stores the
// count shown. A minus is accepted: "-3" passes -3 to SetCount.
void CheatedSkillButton::SetupCount() {
    Skills::SkillButton* s = _skill.Get();
    const Engine::Text* label = skillCount.Get();
    if (!s || !label) return;
    if (const auto count = CheatPanel::ParseInteger(label->text)) s->SetCount(*count);
}

} // namespace Base::CheatPanel
