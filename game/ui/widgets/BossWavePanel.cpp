/*
 * Opens and closes the boss banner around delayed tweens. Show starts the dimming and the slide,
 * books the close through WaveBanner::HideLater, then opens the base window. Hide slides the
 * banner out first and calls the base Hide only from the completion callback.
 */
#include "game/ui/widgets/BossWavePanel.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/common/Helpers.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/ui/widgets/WaveBanner.h"

namespace UI {

namespace {
// The boss banner waits a second before it dims and slides in.
constexpr float BossDelay = 1.0f;
} // namespace

void BossWavePanel::Fields(Engine::FieldTable<BossWavePanel>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("bg", &BossWavePanel::bg)
        .Field("text", &BossWavePanel::text)
        .Field("moveMarker", &BossWavePanel::moveMarker)
        .Field("m_step", &BossWavePanel::m_step);
}

void BossWavePanel::Show() {
    _hiding = false;
    Engine::Context& ctx = Ctx();
    // The sound hangs on the end of the fade, so without a backdrop image it isn't played.
    if (Engine::Image* image = bg.Get()) {
        Engine::Context* c = &ctx;
        Engine::Handle<BossWavePanel> self(this);
        Base::Helpers::DOFadeAlpha(*image, WaveBanner::BackdropAlpha, WaveBanner::FadeInSeconds)
            .SetDelay(BossDelay)
            .OnComplete([c, self] {
                if (self) VictoryUI::VictoryFeedback::Sound(*c, "Boss_wave");
            });
    }
    if (Engine::Image* banner = text.Get()) {
        // Read before the slide starts, while the banner is still at its starting place.
        m_step = banner->GetTransform().Position().x;
        Engine::DOLocalMoveX(banner->GetTransform(), 0.0f, WaveBanner::SlideSeconds).SetDelay(BossDelay);
    }
    WaveBanner::HideLater(*this);
    PregameWindow::Show();
}

void BossWavePanel::Hide() {
    // During the slide-out the base Hide hasn't run yet, so _hiding is what drops a second call;
    // Show clears it for the next opening.
    if (_hiding || IsHidden()) return;
    _hiding = true;
    Engine::Handle<BossWavePanel> self(this);
    WaveBanner::SlideOut(bg.Get(), text.Get(), [self] {
        if (BossWavePanel* p = self.Get()) p->PregameWindow::Hide();
    });
}

} // namespace UI
