#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace UI {
class MenuNotEnoughMoney;
}

namespace UI::MainMenu {

// A perk button of the main menu: a stored perk level (under perkKey) shown as stars; a tap raises it
// by one, up to one level per star, where the button shows its max-level text and takes no more
// taps. The price (costStep × (level + 1)) is only shown: raising the perk spends nothing. A stored
// level outside 0..stars reads as the nearest bound, with a warning.
class PerkButtonController : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> stars;
    Engine::Handle<Engine::GameObject> moneyIcon;
    Engine::Handle<Engine::Text> buttonText;
    Engine::Handle<Engine::Text> maxLevelText;
    Engine::Handle<Engine::Button> button;
    std::string perkKey;
    int costStep = 0;
    int perkLevel = 0;
    Engine::Handle<MenuNotEnoughMoney> notEnoughMoneyPopup;

    int CurrentCost() const { return currentCost; }
    void SetCurrentCost(int value);
    int CalculateCost() const { return costStep * (perkLevel + 1); }
    bool AtTopLevel() const { return perkLevel >= static_cast<int>(stars.size()); }

    void OnClick();
    // The next perk level; nothing at the top level.
    void UnlockNext();

    void Start() override;

    static void Fields(Engine::FieldTable<PerkButtonController>& t);

private:
    void ShowMaxLevel();

    int currentCost = 0;
};

} // namespace UI::MainMenu
