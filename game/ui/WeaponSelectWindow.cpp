/*
 * Slides the weapon panel into view and back out, with the follow-up work done when each slide
 * ends. Show calls the base window's Show at once, while Hide waits for the panel to arrive before
 * it calls the base Hide. Start must have run before Hide, since it records the position the panel
 * returns to.
 */
#include "game/ui/WeaponSelectWindow.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/tutorials/TutorialController.h"
#include "game/weapons/WeaponsProgression.h"

namespace UI {

// Inherit brings in the base window's bindings. m_startPosition and curve are not bound: one is
// measured in Start, the other keeps its default.
void WeaponSelectWindow::Fields(Engine::FieldTable<WeaponSelectWindow>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("weaponsPanelDomain", &WeaponSelectWindow::weaponsPanelDomain)
        .Field("targetPosition", &WeaponSelectWindow::targetPosition)
        .Field("targetPositionForSecondMode", &WeaponSelectWindow::targetPositionForSecondMode)
        .Field("m_pageSwiper", &WeaponSelectWindow::m_pageSwiper)
        .Field("blockLayer", &WeaponSelectWindow::blockLayer)
        .Field("image", &WeaponSelectWindow::image)
        .Method("ShowFlawlesly", &WeaponSelectWindow::ShowFlawlesly);
}

void WeaponSelectWindow::Start() {
    m_startPosition = GetTransform().Position();
}

void WeaponSelectWindow::Show() {
    Engine::GameObject* panel = weaponsPanelDomain.Get();
    Engine::Transform* target = targetPosition.Get();
    // With nothing to slide, the base window is still shown, so a setup error does not stop it
    // from opening.
    if (!panel || !target) {
        Ctx().log.Error("WeaponSelectWindow on {0}: needs weaponsPanelDomain and targetPosition",
                        GetGameObject().Name());
        PregameWindow::Show();
        return;
    }
    panel->SetActive(true);
    if (Engine::GameObject* block = blockLayer.Get()) block->SetActive(true);
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    // A missing progression counts as a single page and gives the 0.25 s slide with the default
    // ease.
    const bool secondPage = progression && progression->SecondPageUnlocked();
    Engine::Tween slide = Engine::DOMove(panel->GetTransform(), target->Position(),
                                         secondPage ? LongSlideSeconds : ShortSlideSeconds)
                              .SetUpdate(true);
    if (secondPage) slide.SetEase(curve);
    Engine::Handle<WeaponSelectWindow> self(this);
    slide.OnComplete([self] {
        WeaponSelectWindow* w = self.Get();
        if (!w) return;
        // The block layer covers the slide only. The pager measures after landing, because
        // positions taken during the move would be wrong.
        if (Engine::GameObject* block = w->blockLayer.Get()) block->SetActive(false);
        if (UIPageSwiper* pager = w->m_pageSwiper.Get()) pager->CalculateStart();
        if (Tutorials::TutorialController* tutorial = Tutorials::TutorialController::Tutorial.Get())
            tutorial->Show();
    });
    PregameWindow::Show();
}

void WeaponSelectWindow::Hide() {
    if (Engine::Image* i = image.Get()) i->SetEnabled(true);
    if (UIPageSwiper* pager = m_pageSwiper.Get()) {
        // The pager is stopped before the panel moves, so a swipe cannot shift the pages during
        // the slide.
        pager->SetBlocked(true);
        pager->SetLocked(true);
        pager->SetEnabled(false);
    }
    Engine::GameObject* panel = weaponsPanelDomain.Get();
    if (!panel) {
        PregameWindow::Hide();
        return;
    }
    Engine::Handle<WeaponSelectWindow> self(this);
    // The panel has its own handle, so it is still switched off if the window is destroyed during
    // the slide.
    Engine::Handle<Engine::GameObject> panelHandle(panel);
    Engine::DOMove(panel->GetTransform(), m_startPosition, ShortSlideSeconds)
        .SetUpdate(true)
        .OnComplete([self, panelHandle] {
            // Goes to the base Hide; calling this class's Hide here would start the slide again.
            if (WeaponSelectWindow* w = self.Get()) w->BaseHide();
            if (Engine::GameObject* p = panelHandle.Get()) p->SetActive(false);
        });
}

void WeaponSelectWindow::ShowFlawlesly() {
    Engine::GameObject* panel = weaponsPanelDomain.Get();
    Engine::Transform* target = targetPosition.Get();
    // Moves without a tween, and neither the block layer nor the base Show is involved. The pager
    // measures afterwards, from the final position.
    if (panel && target) panel->GetTransform().SetPosition(target->Position());
    if (UIPageSwiper* pager = m_pageSwiper.Get()) pager->CalculateStart();
}

} // namespace UI
