#pragma once

#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"
#include "game/ui/shop/IPopupWindow.h"

#include <string_view>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace UI {

class RewardedButton;

// The popup that announces the third weapon stand, once ("ThirdWeaponPopup" = "complete" once
// shown; the HUD queues it at level index 19 only). Its ad result, watched or not, only closes it.
// Showing it does not raise OnShowed.
class ThirdWeaponPlacePopup : public PregameManager::PregameWindow, public IPopupWindow {
public:
    static constexpr std::string_view ShownKey = "ThirdWeaponPopup";
    static constexpr std::string_view Place = "ad_rewarded_standOffer";

    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> popup;
    Engine::Handle<Engine::Image> claimBtn;
    Engine::Handle<Engine::Text> continueBtn;

    bool WillBeShown();

    void Show() override;
    void Hide() override;
    void OnAdClick(bool isWatched);

    void Awake() override;

    static void Fields(Engine::FieldTable<ThirdWeaponPlacePopup>& t);

private:
    void Decide();

    bool _decided = false;
    bool m_visible = false;
    bool m_willBeShown = true;
    Engine::Handle<RewardedButton> _rewardedButton;
};

} // namespace UI
