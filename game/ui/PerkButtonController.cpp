/*
 * Loads a perk's level at Start, shows it as stars and a price, and raises it on each tap.
 * perkLevel drives everything: it is the count of lit stars, the index of the next one and the
 * factor in the price. ShowMaxLevel ends both paths, Start and UnlockNext, once the level equals
 * the star count.
 */
#include "game/ui/PerkButtonController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/shop/MenuNotEnoughMoney.h"
#include "game/ui/shop/PopupMotion.h"

#include <string>

namespace UI::MainMenu {

void PerkButtonController::Fields(Engine::FieldTable<PerkButtonController>& t) {
    t.Field("stars", &PerkButtonController::stars)
        .Field("moneyIcon", &PerkButtonController::moneyIcon)
        .Field("buttonText", &PerkButtonController::buttonText)
        .Field("maxLevelText", &PerkButtonController::maxLevelText)
        .Field("button", &PerkButtonController::button)
        .Field("perkKey", &PerkButtonController::perkKey)
        .Field("costStep", &PerkButtonController::costStep)
        .Field("notEnoughMoneyPopup", &PerkButtonController::notEnoughMoneyPopup)
        .Method("OnClick", &PerkButtonController::OnClick)
        .Method("UnlockNext", &PerkButtonController::UnlockNext);
}

void PerkButtonController::SetCurrentCost(int value) {
    currentCost = value;
    if (Engine::Text* label = buttonText.Get()) label->text = std::to_string(value);
}

void PerkButtonController::Start() {
    const int top = static_cast<int>(stars.size());
    perkLevel = Ctx().store->ReadInt(perkKey, 0, 0, top);
    // Stars are switched off as well as on, so the scene's own state does not matter: level 2 of 5
    // lights stars 0 and 1.
    for (int i = 0; i < top; ++i)
        if (Engine::GameObject* star = stars[static_cast<std::size_t>(i)].Get())
            star->SetActive(i < perkLevel);
    if (AtTopLevel())
        ShowMaxLevel();
    else
        SetCurrentCost(CalculateCost());
}

void PerkButtonController::OnClick() {
    PopupMotion::Sound(*this, "Button");
    UnlockNext();
}

void PerkButtonController::UnlockNext() {
    if (AtTopLevel()) return;
    // The old level is the index of the next star, so this comes before the increment; the check
    // above keeps it in range.
    if (Engine::GameObject* star = stars[static_cast<std::size_t>(perkLevel)].Get()) star->SetActive(true);
    ++perkLevel;
    // Written with the next save.
    Ctx().store->SetInt(perkKey, perkLevel);
    // With costStep 100, going from level 0 to 1 changes the price from 100 to 200. At the top
    // level the label is then hidden.
    SetCurrentCost(CalculateCost());
    if (AtTopLevel()) ShowMaxLevel();
}

void PerkButtonController::ShowMaxLevel() {
    if (Engine::Button* b = button.Get()) b->interactable = false;
    if (Engine::Text* label = buttonText.Get()) label->GetGameObject().SetActive(false);
    if (Engine::GameObject* icon = moneyIcon.Get()) icon->SetActive(false);
    if (Engine::Text* label = maxLevelText.Get()) label->GetGameObject().SetActive(true);
}

} // namespace UI::MainMenu
