#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class Text;
}

namespace UI {

class RewardedButton;

// The side offer of free money for a rewarded ad, on level numbers 6, 9, 12, … (Level + 1), once per
// level number: it slides in from the right 2 s after the level opens, and leaves when play starts
// or when used. The money offered grows by moneyGain with each offer shown, within 100 to 5000.
//
// Keys: "side_ad_level_count" (one more than the offers shown so far, default 1) and
// "side_ad_level_<N>" (1 once the offer slid in on level number N, so a restart does not show it
// again). Both are written, and saved, when it slides in, not before: play starting first cancels the
// slide-in and nothing is stored.
class SideUI : public Engine::Component {
public:
    static constexpr std::string_view CountKey = "side_ad_level_count";
    static constexpr std::string_view Placement = "ad_rewarded_addCoins";
    static constexpr int MinMoney = 100;
    static constexpr int MaxMoney = 5000;
    static constexpr int FirstLevelNumber = 6;
    static constexpr int LevelNumberStep = 3;
    // Seconds (real time) from the level opening to the slide-in; of each slide.
    static constexpr float SetupDelay = 2.0f;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float HideOffset = 400.0f;

    Engine::Handle<Engine::Text> textLabel;
    int baseMoney = 0;
    int moneyGain = 0;
    int money = 0;
    Engine::Handle<RewardedButton> button;
    Engine::Vector3 basePosition;
    Engine::Vector3 hidePosition;
    Engine::Tween showSeq;

    // "side_ad_level_<N>" for a level number.
    static std::string LevelKey(int levelNumber);
    // Whether a level number (Level + 1) is one the offer is made on, before the once-per-level test.
    static bool IsSideLevel(int levelNumber);
    // Clamp(baseMoney + count × moneyGain, 100, 5000), without overflowing.
    static int OfferedMoney(int baseMoney, int moneyGain, int count);

    void Setup();
    void Hide();
    void Click(bool watched);
    // The offer is on the screen (or sliding in) and can be used.
    bool IsOffered() const { return _offered; }

    void Start() override;

    static void Fields(Engine::FieldTable<SideUI>& t);

private:
    Engine::Tween _setupCall;
    int _count = 1;
    int _levelNumber = 0;
    bool _offered = false;
    bool _leaving = false;
};

} // namespace UI
