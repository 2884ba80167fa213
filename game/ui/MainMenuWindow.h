#pragma once

#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "game/ui/PregameWindow.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace UI::MainMenu {

// The start menu over the level before play: its panel rises into view when shown, with a blinking
// "tap to play" text, and the tap (on clickLayer, bound to Hide) sends it down again and lets the
// pre-game queue go on. It puts itself first in the HUD's queue before the queue starts. Its object
// stays active when hidden; a second tap does nothing.
class MainMenuWindow : public PregameManager::PregameWindow {
public:
    static constexpr float HiddenHeight = -2500.0f;
    static constexpr float ShownHeight = -880.0f;
    static constexpr float MoveSeconds = 0.15f;

    Engine::Handle<Engine::Transform> domain;
    Engine::Handle<Engine::GameObject> clickLayer;
    Engine::Handle<Engine::Text> tapToPlay;

    bool IsShown() const { return _shown; }

    void Show() override;
    void Hide() override;

    void Awake() override;
    void Start() override;

    static void Fields(Engine::FieldTable<MainMenuWindow>& t);

private:
    Engine::Task BlinkTapToPlay();

    bool _shown = false;
};

} // namespace UI::MainMenu
