/*
 * Reaches the skill's button through the skill panel, to ask whether an upgrade is available and
 * to carry it out when sold.
 */
#include "game/ui/shop/SkillUpgradeOffer.h"

#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"

namespace UI::MiniShop {

namespace {
// Without a panel the result is nullptr, which makes the offer unavailable and its sale fail.
Skills::SkillButton* SkillButtonNamed(const std::string& name) {
    Skills::SkillPanel* panel = Skills::SkillPanel::Instance.Get();
    return panel ? panel->GetSkillByName(name) : nullptr;
}
} // namespace

bool SkillUpgradeOffer::IsUpgradeAvailable() {
    Skills::SkillButton* button = SkillButtonNamed(skillName);
    if (!button || !button->IsUnlocked() || !button->IsUpgradeAvailable()) return false;
    // Changes this very object, so ask the copy that will be shown; a false result leaves Icon
    // alone.
    Icon = button->GetNextUpgradeIcon();
    return true;
}

bool SkillUpgradeOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    (void)ctx;
    (void)path;
    Skills::SkillButton* button = SkillButtonNamed(skillName);
    if (!button) return false;
    button->Upgrade();
    return true;
}

} // namespace UI::MiniShop
