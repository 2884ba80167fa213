/*
 * Timing and exit motion for the wave banners, driven by the window's Show and Hide.
 */
#include "game/ui/widgets/WaveBanner.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/common/Helpers.h"
#include "game/ui/PregameWindow.h"

namespace UI {

void WaveBanner::HideLater(PregameManager::PregameWindow& window) {
    Engine::Handle<PregameManager::PregameWindow> self(&window);
    window.Ctx().tweens.DelayedCall(ShownSeconds, [self] {
        if (PregameManager::PregameWindow* w = self.Get()) w->Hide();
    });
}

void WaveBanner::SlideOut(Engine::Image* bg, Engine::Image* text, std::function<void()> done) {
    if (bg) {
        // A fade-in still running would keep writing the alpha against the fade-out, so it is
        // ended first and the fade starts from 0.75.
        bg->Ctx().tweens.Kill(bg);
        bg->color.a = BackdropAlpha;
        Base::Helpers::DOFadeAlpha(*bg, 0.0f, FadeOutSeconds);
    }
    if (!text) {
        // Runs before SlideOut returns here, so the caller's state must already be set.
        done();
        return;
    }
    const float screenWidth = static_cast<float>(text->Ctx().app.ScreenWidth());
    Engine::DOLocalMoveX(text->GetTransform(), screenWidth, SlideSeconds).OnComplete(std::move(done));
}

} // namespace UI
