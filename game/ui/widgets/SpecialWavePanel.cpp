/*
 * Plays the special-wave banner as a timed pass: Show starts the fade and the slide and schedules
 * Hide, and Hide slides the banner out before the base window's own Hide runs. Show clears _hiding
 * and Hide sets it, so the timer and a direct call cannot start two slide-outs.
 */
#include "game/ui/widgets/SpecialWavePanel.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/common/Helpers.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/ui/widgets/WaveBanner.h"

namespace UI {

void SpecialWavePanel::Fields(Engine::FieldTable<SpecialWavePanel>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("bg", &SpecialWavePanel::bg)
        .Field("text", &SpecialWavePanel::text)
        .Field("moveMarker", &SpecialWavePanel::moveMarker)
        .Field("names", &SpecialWavePanel::names)
        .Field("m_step", &SpecialWavePanel::m_step);
}

void SpecialWavePanel::Show() {
    _hiding = false;
    VictoryUI::VictoryFeedback::Sound(Ctx(), "Special_level");
    if (Engine::Image* image = bg.Get())
        Base::Helpers::DOFadeAlpha(*image, WaveBanner::BackdropAlpha, WaveBanner::FadeInSeconds);
    if (Engine::Image* banner = text.Get()) {
        m_step = banner->GetTransform().Position().x;
        Engine::DOMoveX(banner->GetTransform(), 0.0f, WaveBanner::SlideSeconds);
    }
    WaveBanner::HideLater(*this);
    PregameWindow::Show();
}

void SpecialWavePanel::Hide() {
    if (_hiding || IsHidden()) return;
    _hiding = true;
    Engine::Handle<SpecialWavePanel> self(this);
    WaveBanner::SlideOut(bg.Get(), text.Get(), [self] {
        // The qualified call skips this class's override, which would return at once because
        // _hiding is still true.
        if (SpecialWavePanel* p = self.Get()) p->PregameWindow::Hide();
    });
}

} // namespace UI
