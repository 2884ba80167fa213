#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/shop/IPopupWindow.h"

namespace Engine {
template <typename T> class FieldTable;
class Button;
class GameObject;
class Image;
} // namespace Engine

namespace UI {

class UIController;
class WeaponButton;

// A small window of the level's interface that dims the HUD while it shows: Show fades the HUD's
// background in (without catching touches), Hide fades it out. It shows nothing by itself.
class WindowOnLose : public Engine::Component, public IPopupWindow {
public:
    Engine::Handle<UIController> uiController;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<WeaponButton> _selectedWeapon;
    Engine::Handle<Engine::GameObject> sideButton;

    void Show();
    void Hide();
    // Bound to a rewarded button; the watched flag changes nothing.
    void OnAdClick(bool watched);

    static void Fields(Engine::FieldTable<WindowOnLose>& t);
};

} // namespace UI
