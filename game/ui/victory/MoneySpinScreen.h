#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/victory/VictoryScreen.h"

namespace Engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace UI::VictoryUI {

class SpinController;

// The money-spin screen: the HUD's chest moves in, the prize's coin flies to its place and the spin
// offers the prize times the multiplier under the arrow for a rewarded ad. The spin's ad result pays
// (when watched) and loads the next level; continue pays the single prize and loads it.
class MoneySpinScreen : public VictoryScreen {
public:
    Engine::Handle<Engine::Image> moneyIcon;
    Engine::Handle<Engine::Text> moneyLabel;
    Engine::Handle<Engine::Transform> targetMoneyPoint;
    Engine::Handle<SpinController> spinController;
    Engine::Handle<Engine::Button> spinButton;
    Engine::Handle<Engine::Button> continueButton;
    Engine::Handle<Engine::Image> aura;
    Engine::Handle<Engine::Image> lootBg;
    Engine::Handle<Engine::Transform> chestPosition;

    void Prepare() override;
    void Show() override;
    // The spin button's tap (its ad's result goes to the spin itself).
    void OnSpinButtonPress();
    void OnNextScreenButtonClicked() override;

    static void Fields(Engine::FieldTable<MoneySpinScreen>& t);

private:
    void StopButtons();
};

} // namespace UI::VictoryUI
