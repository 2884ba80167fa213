#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/PregameWindow.h"

namespace Engine {
class Image;
class Transform;
} // namespace Engine

namespace UI {

// The banner queued before play on a boss level: the backdrop dims and the banner slides to the
// middle a second after it opens, with the sound "Boss_wave"; two seconds after opening it slides
// out to the right and the queue goes on.
class BossWavePanel : public PregameManager::PregameWindow {
public:
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> text;
    Engine::Handle<Engine::Transform> moveMarker;
    // The banner's world x when shown.
    float m_step = 0.0f;

    void Show() override;
    void Hide() override;

    static void Fields(Engine::FieldTable<BossWavePanel>& t);

private:
    bool _hiding = false;
};

} // namespace UI
