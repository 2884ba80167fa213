#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/PregameWindow.h"

#include <string>
#include <vector>

namespace UI::MiniShop {

class SlotsGenerator;

// The slot-machine shop, the first pre-game window of some levels. Whether it opens is decided once,
// after every component of the level has awoken and before the HUD fills its queue (the HUD's read
// of WillBeShown decides it; Start does when nobody asked): from level index 6 on, on every fourth
// level (index 7, 11, 15, ...) and on any level where a skill of skillsForCheck is unlocked with no
// uses left; never on a special level of the extended edition, and never when the offers cannot be
// generated. A shop that opens generates its offers at once and waits inactive for the queue.
//
// Generated at start → shown once → destroyed when closed. One shop per level.
class MiniShop : public PregameManager::PregameWindow {
public:
    static inline Engine::Handle<MiniShop> Instance;
    static constexpr int OpensAboveLevelIndex = 5;
    static constexpr int EveryNthLevel = 4;
    static constexpr float OpenAlpha = 0.9f;
    static constexpr float ShowSeconds = 0.15f;
    static constexpr float ContinueDelay = 3.0f;
    static constexpr float CloseSeconds = 0.25f;
    static constexpr const char* MegaPackPlace = "ad_rewarded_megaPack";
    static constexpr const char* MegaPackTrickKey = "megaPackADTrick";

    Engine::Handle<SlotsGenerator> slotsGenerator;
    // The dimming behind the shop.
    Engine::Handle<Engine::Image> background;
    // The shop's panel, sliding between the two local positions.
    Engine::Handle<Engine::Transform> shopDomain;
    // The close button, revealed by scaling up.
    Engine::Handle<Engine::Transform> continueButton;
    Engine::Vector3 domainStartPos;
    Engine::Vector3 domainEndPos;
    // Skill count keys whose state "unlocked with no uses left" opens the shop.
    std::vector<std::string> skillsForCheck;

    MiniShop() { NeedToDisableOnHide = true; }

    bool WillBeShown();
    void Show() override;
    // The continue button; a second call does nothing.
    void Hide() override;
    // A purchase shows the continue button at once.
    void ShowContinue();
    // The mega-pack's ad was started and not finished.
    void NoteMegaPackAdAbandoned() { m_megaPackAdWasWatched = true; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<MiniShop>& t);

private:
    void Decide();
    void BaseHide() { PregameWindow::Hide(); }

    bool m_decided = false;
    bool m_needToShow = false;
    Engine::Tween m_showContinue;
    bool m_megaPackAdWasWatched = false;
};

} // namespace UI::MiniShop
