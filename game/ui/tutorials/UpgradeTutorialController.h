#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Graphic;
class Image;
} // namespace Engine

namespace UI {
class WeaponButton;
}

namespace UI::Tutorials {

// The upgrade tutorial of level index 5, until "UpgradeTutorial" is stored: a pre-game window,
// queued just before the weapon panel, that dims the screen, slides its explanation in and points
// the hand at the upgrade button of the first weapon of the bar whose upgrade the money covers.
// Tapping the hand buys that upgrade (as the button would) and hides the tutorial.
//
// Not due → destroyed before its first frame. Due → queued → Show → Upgrade or Hide → the queue goes
// on at once, then the tutorial's objects go. A player whose money covers no upgrade is never held:
// Show then passes the queue on at once, stores nothing and removes the tutorial (it is due again
// when the level is played with the money); a tap on the hand once the money is short also hides it.
class UpgradeTutorialController : public PregameManager::PregameWindow {
public:
    static constexpr std::string_view Key = "UpgradeTutorial";
    static constexpr std::string_view PassedValue = "passed";
    static constexpr int Level = 5;
    static constexpr float ShowDelay = 1.0f;
    static constexpr float HandFadeSeconds = 0.5f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float PopupBgAlpha = 0.6f;
    static constexpr float BgAlpha = 0.95f;

    // The pointing hand (an image with an animator, enabled 1 s after Show).
    Engine::Handle<Engine::Image> hand;
    // The graphics the tutorial lifts above the dimming; our graphics carry no highlighting material,
    // so ResetMaterials has nothing to put back.
    std::vector<Engine::Handle<Engine::Graphic>> materialResetElements;
    Engine::Handle<Engine::GameObject> blockLayer;
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> popupBg;
    Engine::Handle<Engine::Image> popupImage;
    // How far the popup slides in: its horizontal start less the middle of the screen.
    float step = 0.0f;

    UpgradeTutorialController() { NeedToDisableOnHide = false; }

    void Show() override;
    void Hide() override;
    void ResetMaterials();
    // The hand's tap: the pointed weapon's upgrade (refused without the money), then Hide.
    void Upgrade();

    // The weapon button the hand points at, or nullptr.
    WeaponButton* Pointed() const;

    void Start() override;

    static void Fields(Engine::FieldTable<UpgradeTutorialController>& t);

private:
    // Puts the tutorial into the pre-game queue before the weapon panel (or the swipe hint); false
    // when the level queues neither.
    bool Queue();
    void RemoveSelf();

    Engine::Handle<WeaponButton> _pointed;
    bool _hiding = false;
};

} // namespace UI::Tutorials
