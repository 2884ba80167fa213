#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class Transform;
} // namespace Engine

namespace UI {

// The banner queued before play on a special level: sound "Special_level", the backdrop dims and the
// banner slides in at once (to the screen's left edge in world space, which a banner with its pivot
// on its left side and the canvas's width fills); two seconds later it slides out and the queue goes
// on. The HUD starts a special level's weapons three seconds after this banner shows.
class SpecialWavePanel : public PregameManager::PregameWindow {
public:
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> text;
    Engine::Handle<Engine::Transform> moveMarker;
    std::vector<std::string> names;
    float m_step = 0.0f;

    SpecialWavePanel() { NeedToDisableOnHide = true; }

    void Show() override;
    void Hide() override;

    static void Fields(Engine::FieldTable<SpecialWavePanel>& t);

private:
    bool _hiding = false;
};

} // namespace UI
