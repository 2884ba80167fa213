#pragma once

#include <functional>

namespace Engine {
class Image;
class Transform;
} // namespace Engine
namespace UI::PregameManager {
class PregameWindow;
}

namespace UI {

// What the boss and special wave banners share: the dimmed backdrop's alpha, the auto-hide and the
// slide out. Every tween and delayed call re-checks its handles, since the level may go first.
class WaveBanner {
public:
    static constexpr float BackdropAlpha = 0.75f;
    static constexpr float FadeInSeconds = 0.52f;
    static constexpr float SlideSeconds = 0.26f;
    static constexpr float FadeOutSeconds = 0.25f;
    // Seconds from Show to the banner hiding itself (real time).
    static constexpr float ShownSeconds = 2.0f;

    // Calls the window's Hide two seconds from now.
    static void HideLater(PregameManager::PregameWindow& window);
    // Fades the backdrop out and slides the banner out to the right; `done` runs when the slide ends
    // (at once without a banner).
    static void SlideOut(Engine::Image* bg, Engine::Image* text, std::function<void()> done);
};

} // namespace UI
