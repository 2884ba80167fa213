/*
 * Shows the stars won, credits them and moves on. Prepare hides the buttons and shows the stored
 * star total; Show waits half a second, takes the star count from the owning controller and pops
 * everything in. Next credits the level and stars first and then plays the flight, which changes
 * only what is seen. Next and Restart share the _went flag, so only the first of them acts.
 */
#include "game/ui/victory/StarsCollectScreen.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Stars.h"
#include "game/ui/UIController.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/ui/victory/VictoryUIController.h"

#include <string>

namespace UI::VictoryUI {

using LevelsData::LevelLoader;

namespace {
void ScaleTo(Engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}
} // namespace

void StarsCollectScreen::Fields(Engine::FieldTable<StarsCollectScreen>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("rootStar", &StarsCollectScreen::rootStar)
        .Field("stars", &StarsCollectScreen::stars)
        .Field("starsCounter", &StarsCollectScreen::starsCounter)
        .Field("next", &StarsCollectScreen::next)
        .Field("restart", &StarsCollectScreen::restart)
        .Method("OnNextScreenButtonClicked", &StarsCollectScreen::OnNextScreenButtonClicked)
        .Method("Restart", &StarsCollectScreen::Restart);
}

void StarsCollectScreen::Prepare() {
    // The buttons are scaled to zero, not switched off, so that Show can grow them with a scale
    // tween.
    for (const auto& b : {next, restart})
        if (Engine::Button* button = b.Get()) ScaleTo(&button->GetTransform(), 0.0f);
    // The title stays put while the screens scroll: it moves up two levels, out of the strip.
    if (VictoryUIController* v = controller.Get()) {
        Engine::Transform* grandparent =
            GetTransform().Parent() ? GetTransform().Parent()->Parent() : nullptr;
        // Without two levels of parents the title stays where it is.
        if (grandparent) {
            if (Engine::Text* label = v->levelLabel.Get()) label->GetTransform().SetParent(grandparent, true);
            if (Engine::Image* title = v->levelCompleteImg.Get())
                title->GetTransform().SetParent(grandparent, true);
        }
    }
    LevelLoader* loader = LevelLoader::Loader.Get();
    // The counter starts from the total before this victory and is raised by each landing star: 12
    // stored and 3 won shows 13, 14, 15.
    _shownStars = loader ? loader->Stars().Count() : 0;
    if (Engine::Text* counter = starsCounter.Get()) counter->text = std::to_string(_shownStars);
}

void StarsCollectScreen::Show() {
    VictoryScreen::Show();
    Engine::Handle<StarsCollectScreen> self(this);
    Ctx().tweens.DelayedCall(0.5f, [self] {
        StarsCollectScreen* s = self.Get();
        VictoryUIController* v = s ? s->controller.Get() : nullptr;
        if (!v) return;
        // This count also limits the flight in Next, while the credit there is read from the
        // controller again. Before this delay has run m_stars is 0, so a Next that early would
        // credit the stars but fly none.
        s->m_stars = v->Stars;
        if (Engine::Text* label = v->levelLabel.Get()) Engine::DOScale(label->GetTransform(), 1.0f, 0.25f);
        if (Engine::Image* title = v->levelCompleteImg.Get())
            Engine::DOScale(title->GetTransform(), 1.0f, 0.25f);
        // Star i starts i/10 s late: the third starts at 0.2 s and is full size at 0.45 s. The
        // list's size is a second limit, for a controller that reports more stars than there are
        // images.
        for (int i = 0; i < s->m_stars && i < static_cast<int>(s->stars.size()); ++i)
            if (Engine::Image* star = s->stars[static_cast<std::size_t>(i)].Get())
                Engine::DOScale(star->GetTransform(), 1.0f, 0.25f).SetDelay(static_cast<float>(i) / 10.0f);
        VictoryFeedback::Sound(s->Ctx(), "Complete");
        s->Ctx().tweens.DelayedCall(0.15f, [self] {
            StarsCollectScreen* screen = self.Get();
            if (!screen) return;
            // Three stars leave no reason to offer a restart, so the screen goes on by itself,
            // about 0.9 s after Show (0.5 + 0.15 + 0.25).
            if (screen->m_stars >= 3) {
                screen->Ctx().tweens.DelayedCall(0.25f, [self] {
                    if (StarsCollectScreen* c = self.Get()) c->Next();
                });
                return;
            }
            for (const auto& b : {screen->next, screen->restart})
                if (Engine::Button* button = b.Get()) Engine::DOScale(button->GetTransform(), 1.45f, 0.5f);
        });
    });
}

void StarsCollectScreen::Next() {
    // A second call would raise the level and add the stars again.
    if (_went) return;
    _went = true;
    for (const auto& b : {next, restart}) {
        if (Engine::Button* button = b.Get()) {
            button->interactable = false;
            Engine::DOScale(button->GetTransform(), 0.0f, 0.5f);
        }
    }
    VictoryFeedback::LightHaptic(Ctx());
    VictoryUIController* v = controller.Get();
    const int earned = v ? v->Stars : 0;
    if (LevelLoader* loader = LevelLoader::Loader.Get()) {
        // Credited before the flight starts, so a screen that goes away halfway through it has
        // already given the stars.
        loader->LevelUp();
        loader->Stars().AddStars(earned);
    }
    // The stars fly to the counter, which counts each one in.
    Engine::Transform* target = rootStar.Get();
    Engine::Handle<StarsCollectScreen> self(this);
    for (int i = 0; i < m_stars && i < static_cast<int>(stars.size()); ++i) {
        Engine::Image* star = stars[static_cast<std::size_t>(i)].Get();
        // A star skipped here is still in the stored total; only the counter on screen misses its
        // step.
        if (!star || !target) continue;
        const float delay = static_cast<float>(i) / 10.0f;
        Engine::DOScale(star->GetTransform(), target->LocalScale(), 0.25f).SetDelay(delay);
        Engine::DOMove(star->GetTransform(), target->Position(), 0.25f).SetDelay(delay).OnComplete([self] {
            StarsCollectScreen* s = self.Get();
            if (!s) return;
            ++s->_shownStars;
            if (Engine::Text* counter = s->starsCounter.Get()) counter->text = std::to_string(s->_shownStars);
        });
    }
    if (v) {
        // One level up this time, not two: the title goes back into the strip so that it scrolls
        // away with the screen.
        Engine::Transform* parent = GetTransform().Parent();
        if (parent) {
            if (Engine::Text* label = v->levelLabel.Get()) label->GetTransform().SetParent(parent, true);
            if (Engine::Image* title = v->levelCompleteImg.Get())
                title->GetTransform().SetParent(parent, true);
        }
    }
    // One second covers the whole flight: the third star lands at 0.45 s and the buttons have
    // shrunk by 0.5 s.
    Ctx().tweens.DelayedCall(1.0f, [self] {
        if (StarsCollectScreen* s = self.Get()) s->Hide();
    });
}

void StarsCollectScreen::OnNextScreenButtonClicked() {
    VictoryFeedback::Sound(Ctx(), "Button");
    Next();
}

void StarsCollectScreen::Restart() {
    VictoryUIController* v = controller.Get();
    // _went is tested first, so the controller is not asked for its exit once Next has run.
    // Without a controller the restart is allowed.
    if (_went || (v && !v->TakeExit())) return;
    _went = true;
    VictoryFeedback::LightHaptic(Ctx());
    if (UIController* hud = UIController::Instance.Get()) hud->ResetScene();
}

} // namespace UI::VictoryUI
