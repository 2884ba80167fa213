#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <string_view>
#include <vector>

namespace Engine {
class Image;
}

namespace UI {
class UIController;
}

namespace UI::Tutorials {

// The boost tutorial of level index 3, until "BoostTutorial" is stored: 3 s (real time) after the
// wave starts its pictures fade in over the dimmed screen, and 0.5 s later the game's time scale
// runs from 1 toward a standstill in 0.25 s of game time, until the player boosts (Boost) or the
// tutorial is hidden otherwise.
//
// Not due → its object is destroyed before its first frame. Due → waiting for the wave → shown and
// slowing → hidden (the key stored, the time scale 1). The time scale is always given back: by Hide,
// and by OnDestroy when the tutorial goes with its scene (a restart or a skip) while it slows the
// game, so no later level is left slowed. A Hide before the slow-down has begun cancels it.
class BoostTutorialController : public Engine::Component {
public:
    static constexpr std::string_view Key = "BoostTutorial";
    static constexpr int Level = 3;
    static constexpr float ShowDelay = 3.0f;
    static constexpr float SlowDelay = 0.5f;
    static constexpr float FadeSeconds = 0.25f;

    // The tutorial's pictures; their objects are switched on when they fade in.
    std::vector<Engine::Handle<Engine::Image>> images;

    // Ends the tutorial: the key is stored and saved, the slow-down stops and the time scale is 1.
    // A second call only makes sure of the time scale (the tutorial's own "hidden" flag guards it, so
    // a tutorial that found no HUD still ends).
    void Hide();
    // The tutorial's picture of the boost button: boosts every mounted stand (their boost entry
    // point), then Hide.
    void Boost();

    bool Hidden() const { return _hidden; }
    // The pictures have faded in and wait for the player.
    bool Shown() const { return _shown && !_hidden; }

    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<BoostTutorialController>& t);

private:
    void OnWaveStart();
    void ShowImages();
    void SlowDown();
    void RestoreTime();

    Engine::Handle<UIController> _uiController;
    Engine::Tween _tl;
    bool _shown = false;
    bool _hidden = false;
    // This tutorial has set the time scale and not yet given it back.
    bool _slowing = false;
};

} // namespace UI::Tutorials
