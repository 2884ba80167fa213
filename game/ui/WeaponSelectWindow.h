#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "game/ui/PregameWindow.h"

namespace UI {

class UIPageSwiper;

// The pre-game window that slides the weapon panel into view before play and back out when play
// starts. The slide-in takes 1 s (eased by `curve`) once the bar has a second page, else 0.25 s;
// when it lands the pager measures its pages. The panel returns to the window's own world position,
// taken before its first frame.
class WeaponSelectWindow : public PregameManager::PregameWindow {
public:
    static constexpr float LongSlideSeconds = 1.0f;
    static constexpr float ShortSlideSeconds = 0.25f;

    Engine::Handle<Engine::GameObject> weaponsPanelDomain;
    // Where the panel rests in view.
    Engine::Handle<Engine::Transform> targetPosition;
    Engine::Handle<Engine::Transform> targetPositionForSecondMode;
    Engine::Vector3 m_startPosition;
    // The ease of the long slide-in.
    Engine::Ease curve = Engine::Ease::OutBack;
    Engine::Handle<UIPageSwiper> m_pageSwiper;
    Engine::Handle<Engine::GameObject> blockLayer;
    // Enabled when the panel leaves (it frames the sliding panel).
    Engine::Handle<Engine::Image> image;

    WeaponSelectWindow() { NeedToDisableOnHide = true; }

    void Show() override;
    void Hide() override;
    // Puts the panel in view at once (the swipe hint shows it that way).
    void ShowFlawlesly();

    void Start() override;

    static void Fields(Engine::FieldTable<WeaponSelectWindow>& t);

private:
    void BaseHide() { PregameWindow::Hide(); }
};

} // namespace UI
