#pragma once

#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"
#include "game/ui/shop/IPopupWindow.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace UI {

class RewardedButton;

// The offer to play a special level: on a regular level whose number is a multiple of 7, once per
// such level index ("SpecialOffer" holds the index once considered, also when the remote flag MoreAds
// keeps it hidden). Shown, it picks one of the catalogue's special levels and shows its preview; a
// watched ad pays 1000 money and loads that level 0.1 s later (real time). The decision is taken
// once, before the first frame or at the HUD's first question; one ad result pays at most once.
class SpecialLevelOffer : public PregameManager::PregameWindow, public IPopupWindow {
public:
    static constexpr std::string_view OfferedKey = "SpecialOffer";
    static constexpr std::string_view Place = "ad_rewarded_specialOffer";
    static constexpr std::string_view MoneySource = "money_EarnRewardedBonusLevel";
    static constexpr int Reward = 1000;
    static constexpr int Period = 7;
    static constexpr float LoadDelay = 0.1f;

    Engine::Handle<Engine::Image> locationPreview;
    // One preview per special level, in the catalogue's order.
    std::vector<std::string> locationSprites;
    Engine::Handle<Engine::Button> button;

    bool WillBeShown();
    int RandomedLevel() const { return _randomedLevel; }

    void Show() override;
    void Hide() override;
    void OnAdClick(bool isWatched);

    void Awake() override { NeedToDisableOnHide = true; }
    void Start() override { Decide(); }

    static void Fields(Engine::FieldTable<SpecialLevelOffer>& t);

private:
    void Decide();

    bool _decided = false;
    bool _willBeShown = false;
    bool _showing = false;
    bool _resultTaken = false;
    Engine::Handle<RewardedButton> _rewardedButton;
    int _randomedLevel = 0;
};

} // namespace UI
