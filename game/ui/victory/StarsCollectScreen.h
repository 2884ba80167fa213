#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/victory/VictoryScreen.h"

#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace UI::VictoryUI {

// The stars screen: the level title and the stars earned pop in; with three the screen goes on by
// itself, with fewer it offers next and restart. Going on raises the stored level, adds the stars to
// the player's total (they fly to the counter, which counts them in) and hides the screen.
class StarsCollectScreen : public VictoryScreen {
public:
    Engine::Handle<Engine::Transform> rootStar;
    std::vector<Engine::Handle<Engine::Image>> stars;
    Engine::Handle<Engine::Text> starsCounter;
    Engine::Handle<Engine::Button> next;
    Engine::Handle<Engine::Button> restart;
    int m_stars = 0;

    void Prepare() override;
    void Show() override;
    void OnNextScreenButtonClicked() override;
    void Next();
    void Restart();

    static void Fields(Engine::FieldTable<StarsCollectScreen>& t);

private:
    bool _went = false;
    int _shownStars = 0;
};

} // namespace UI::VictoryUI
