#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/shop/IPopupWindow.h"

#include <string_view>

namespace UI {

class RewardedButton;
class UIController;
class WeaponButton;

// The level's not-enough-money window: a weapon button whose upgrade the money does not cover opens
// it (Show(caller)); a watched rewarded ad then upgrades that weapon without money. While it exists
// the bar's upgrade buttons stay usable. Each showing takes at most one ad result.
class WindowOnNotEnoughtMoney : public Engine::Component, public IPopupWindow {
public:
    static inline Engine::Handle<WindowOnNotEnoughtMoney> Instance;
    static constexpr std::string_view Place = "ad_rewarded_NotEnoughMoney";

    Engine::Handle<UIController> uiController;
    Engine::Handle<RewardedButton> rewardedButton;

    void Show(WeaponButton& caller);
    void Show();
    void Hide();
    void OnAdClick(bool isWatched);

    bool IsShown() const { return m_showed; }
    WeaponButton* Caller() const;

    void Awake() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<WindowOnNotEnoughtMoney>& t);

private:
    Engine::Handle<WeaponButton> _caller;
    bool m_showed = false;
};

} // namespace UI
