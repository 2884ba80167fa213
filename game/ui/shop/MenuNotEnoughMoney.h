#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/ui/shop/IPopupWindow.h"

#include <string_view>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace UI {

namespace MainMenu {
class PerkButtonController;
}
class RewardedButton;

// The main menu's not-enough-money popup: a watched rewarded ad raises the perk of the perk button
// that opened it. Each showing takes at most one ad result.
class MenuNotEnoughMoney : public Engine::Component, public IPopupWindow {
public:
    static constexpr std::string_view Place = "ad_rewarded_NotEnoughMoney";
    static constexpr float FadedAlpha = 0.85f;

    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Image> menuFaded;

    void SetCaller(MainMenu::PerkButtonController& caller) { m_caller = &caller; }
    void Show();
    void Hide();
    void OnAdClick(bool isWatched);

    bool IsShown() const { return _shown; }

    void Awake() override;

    static void Fields(Engine::FieldTable<MenuNotEnoughMoney>& t);

private:
    void StopPulse();

    Engine::Handle<MainMenu::PerkButtonController> m_caller;
    Engine::Sequence m_pulse;
    Engine::Handle<RewardedButton> _rewardedButton;
    bool _shown = false;
};

} // namespace UI
