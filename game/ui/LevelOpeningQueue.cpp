/*
 * Turns a level's conditions into an ordered list of windows plus two flags for the caller. Plan
 * reads nothing but its argument, so equal conditions give equal plans; the order of the push_back
 * calls is the order of opening.
 */
#include "game/ui/LevelOpeningQueue.h"

namespace UI {

std::string_view PregameSlotName(PregameSlot slot) {
    switch (slot) {
    case PregameSlot::MiniShop:
        return "MiniShop";
    case PregameSlot::WindowDonate:
        return "WindowDonate";
    case PregameSlot::SuperDiscount:
        return "SuperDiscount";
    case PregameSlot::SpecialLevelOffer:
        return "SpecialLevelOffer";
    case PregameSlot::SpecialWavePanel:
        return "SpecialWavePanel";
    case PregameSlot::BossWavePanel:
        return "BossWavePanel";
    case PregameSlot::NewSkillPopup:
        return "NewSkillPopup";
    case PregameSlot::ThirdWeaponPlacePopup:
        return "ThirdWeaponPlacePopup";
    case PregameSlot::SwipeHint:
        return "SwipeHint";
    case PregameSlot::WeaponPanel:
        return "WeaponPanel";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

LevelOpeningPlan LevelOpeningQueue::Plan(const LevelOpeningConditions& c) {
    LevelOpeningPlan plan;
    auto& w = plan.windows;
    // Gates the donate, discount, offer and third-stand popups; the mini shop, wave panels and
    // new-skill popup are queued regardless.
    const bool popups = !c.popupsDisabled;
    if (c.miniShopWillBeShown) w.push_back(PregameSlot::MiniShop);
    if (c.donateWillBeShown && popups) w.push_back(PregameSlot::WindowDonate);
    if (c.superDiscountWillBeShown && !c.specialLevel && popups) w.push_back(PregameSlot::SuperDiscount);
    if (c.specialOfferWillBeShown && popups) w.push_back(PregameSlot::SpecialLevelOffer);
    if (c.specialLevel) w.push_back(PregameSlot::SpecialWavePanel);
    if (c.bossLevel) w.push_back(PregameSlot::BossWavePanel);
    if (c.newSkillWillBeShown) w.push_back(PregameSlot::NewSkillPopup);
    plan.startAfterWavePanel = c.specialLevel && !c.newSkillWillBeShown;
    // An exact match: at index 20 the popup is not queued even if it is still due.
    if (c.levelIndex == ThirdStandLevel && c.thirdWeaponPlaceWillBeShown && popups && !c.harder)
        w.push_back(PregameSlot::ThirdWeaponPlacePopup);
    const bool hint = c.secondPageUnlocked && !c.swipeHintDone;
    if (hint) {
        w.push_back(PregameSlot::SwipeHint);
        plan.placePanelWithHint = true;
    }
    // The bracket is the negation of hint, so the panel and the hint never share a queue. A boss
    // level with the second page unlocked and the hint not done gives BossWavePanel, SwipeHint;
    // once the hint is done, BossWavePanel, WeaponPanel.
    if (!c.specialLevel && (!c.secondPageUnlocked || c.swipeHintDone)) w.push_back(PregameSlot::WeaponPanel);
    return plan;
}

} // namespace UI
