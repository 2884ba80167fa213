#pragma once

#include <string_view>
#include <vector>

namespace UI {

// The windows that may open before play, in the order the HUD queues them.
enum class PregameSlot {
    MiniShop,
    WindowDonate,
    SuperDiscount,
    SpecialLevelOffer,
    SpecialWavePanel,
    BossWavePanel,
    NewSkillPopup,
    ThirdWeaponPlacePopup,
    SwipeHint,   // the weapon bar's pager, as the hint to swipe to the second page
    WeaponPanel, // the weapon panel sliding in
};

std::string_view PregameSlotName(PregameSlot slot);

// What the queue of a level depends on. A popup that does not exist in the level counts as one that
// will not be shown.
struct LevelOpeningConditions {
    int levelIndex = 0; // the loader's Level (0 while the tutorial is current)
    bool specialLevel = false;
    bool bossLevel = false;
    bool popupsDisabled = false; // the cheat switch DisableUIPopups
    bool harder = false;         // the remote flag Harder
    bool secondPageUnlocked = false;
    bool swipeHintDone = false; // the key "tutorialSwipe" exists
    bool miniShopWillBeShown = false;
    bool donateWillBeShown = false;
    bool superDiscountWillBeShown = false;
    bool specialOfferWillBeShown = false;
    bool newSkillWillBeShown = false;
    bool thirdWeaponPlaceWillBeShown = false;
};

struct LevelOpeningPlan {
    std::vector<PregameSlot> windows;
    // A special level without the new-skill popup starts by itself, 3 s after its wave panel shows,
    // without weapon placement.
    bool startAfterWavePanel = false;
    // The swipe hint is queued: the weapon panel is placed at once when the hint shows.
    bool placePanelWithHint = false;
};

// The one place that orders the pre-game windows and says when each is queued. O(1), one small
// allocation per level.
class LevelOpeningQueue {
public:
    // The seconds between the special wave panel showing and the weapons starting by themselves.
    static constexpr float SpecialStartDelay = 3.0f;
    // The level index at which the third-stand popup may open.
    static constexpr int ThirdStandLevel = 19;

    static LevelOpeningPlan Plan(const LevelOpeningConditions& c);
};

} // namespace UI
