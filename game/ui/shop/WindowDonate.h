#pragma once

#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"
#include "game/ui/shop/IPopupWindow.h"

#include <string_view>

namespace Engine {
class Text;
}

namespace UI {

class RewardedButton;
class UIController;

// The donation popup: at level numbers 23, 43, 63, ... (23 and every 20th after it), once per level
// number, it offers (level index × 100 − 200) money for a watched rewarded ad. The decision is taken
// once, before the first frame or at the HUD's first question, whichever comes first, so every
// component of the level has awoken by then. One ad result pays at most once.
class WindowDonate : public PregameManager::PregameWindow, public IPopupWindow {
public:
    static constexpr std::string_view ShownKey = "PlsDonate";
    static constexpr std::string_view Place = "ad_rewarded_Molba";
    static constexpr std::string_view MoneySource = "money_EarnRewardedDonation";
    static constexpr int FirstLevel = 23;
    static constexpr int Period = 20;

    Engine::Handle<UIController> uiController;
    Engine::Handle<Engine::Text> text;

    bool WillBeShown();
    int MoneyValue() const { return _moneyValue; }

    void Show() override;
    void Hide() override;
    void OnAdClick(bool isWatched);

    void Start() override { Decide(); }

    static void Fields(Engine::FieldTable<WindowDonate>& t);

private:
    void Decide();

    bool _decided = false;
    bool _willBeShown = false;
    bool _showing = false;
    bool _resultTaken = false;
    Engine::Handle<RewardedButton> _rewardedButton;
    int _moneyValue = 0;
};

} // namespace UI
