#include "app/headless/TutorialPlayer.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/WeaponUpgradePanel.h"
#include "game/ui/tutorials/BoostTutorialController.h"
#include "game/ui/tutorials/TutorialController.h"
#include "game/ui/tutorials/UpgradeTutorialController.h"

#include <utility>

namespace App {

namespace {

// The hand has faded in all the way: it rests where it points.
bool Settled(const Engine::Image* hand) {
    return hand && hand->GetGameObject().ActiveInHierarchy() && hand->color.a > 0.99f;
}

} // namespace

TutorialPlayer::TutorialPlayer(Engine::Context& context, TapFunction tap)
    : context(context), tap(std::move(tap)) {}

bool TutorialPlayer::Step(bool mayPlace) {
    return UpgradePanel() || UpgradeTutorial() || BoostTutorial() || (mayPlace && PlacingTutorial());
}

bool TutorialPlayer::UpgradePanel() {
    auto* panel = context.world.FindObjectOfType<UI::WeaponUpgradePanel>();
    Engine::Image* backdrop = panel ? panel->backgroundImage.Get() : nullptr;
    if (!backdrop || !backdrop->Enabled() || panel->hided) return false;
    // Shown: watched until its hand invites the tap that closes it, anywhere on the screen.
    if (panel->canHide) {
        const std::int64_t frame = context.time.FrameCount();
        if (frame >= nextTapFrame) {
            nextTapFrame = frame + TapFrames;
            tap(static_cast<float>(context.app.ScreenWidth()) * 0.5f,
                static_cast<float>(context.app.ScreenHeight()) * 0.5f);
        }
    }
    return true;
}

void TutorialPlayer::TapAt(Engine::GameObject& element) {
    const std::int64_t frame = context.time.FrameCount();
    if (frame < nextTapFrame) return;
    nextTapFrame = frame + TapFrames;
    Engine::Vector3 at = element.GetTransform().Position();
    if (auto* rect = element.GetComponent<Engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        at = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0.0f};
    }
    tap(at.x, at.y);
}

bool TutorialPlayer::PlacingTutorial() {
    UI::Tutorials::TutorialController* tutorial = UI::Tutorials::TutorialController::Tutorial.Get();
    if (!tutorial) return false;
    if (tutorial->index < 0) {
        // A new player waits for the hand that the weapon panel brings, for a while.
        const std::int64_t frame = context.time.FrameCount();
        if (waitingFor != tutorial) {
            waitingFor = tutorial;
            waitingStep = -1;
            waitUntilFrame = frame + WaitFrames;
        }
        return frame < waitUntilFrame;
    }
    Engine::Image* hand = tutorial->hand.Get();
    const int i = tutorial->index;
    // A step whose hand never comes to rest (nothing left to point at) is waited out for a while,
    // then the player plays on without it.
    const std::int64_t frame = context.time.FrameCount();
    if (waitingFor != tutorial || waitingStep != i) {
        waitingFor = tutorial;
        waitingStep = i;
        waitUntilFrame = frame + WaitFrames;
    }
    if (frame >= waitUntilFrame) return false;
    if (i >= tutorial->StepsCount() || static_cast<std::size_t>(i) >= tutorial->points.size()) return true;
    Engine::Transform* point = tutorial->points[static_cast<std::size_t>(i)].Get();
    if (!Settled(hand) || !point) return true;
    // The hand has reached the step's marker: the finger goes where it points (a stand is tapped at
    // its point on screen, which the weapon controller turns into a camera ray).
    if ((hand->GetTransform().Position() - point->Position()).Magnitude() > 1.0f) return true;
    TapAt(hand->GetGameObject());
    return true;
}

bool TutorialPlayer::UpgradeTutorial() {
    auto* tutorial = context.world.FindObjectOfType<UI::Tutorials::UpgradeTutorialController>();
    if (!tutorial || tutorial->IsHidden() || !tutorial->GetGameObject().ActiveInHierarchy()) return false;
    const UI::PregameManager::PregameWindowManager* queue = tutorial->Owner.Get();
    if (!queue || queue->WindowAt(queue->CurrentIndex()) != tutorial) return false;
    Engine::Image* hand = tutorial->hand.Get();
    if (Settled(hand)) TapAt(hand->GetGameObject());
    return true;
}

bool TutorialPlayer::BoostTutorial() {
    auto* tutorial = context.world.FindObjectOfType<UI::Tutorials::BoostTutorialController>();
    if (!tutorial || !tutorial->Shown()) return false;
    // The picture that takes the tap (the one with the boost button), once it has faded in.
    for (const auto& h : tutorial->images) {
        Engine::Image* image = h.Get();
        if (image && image->raycastTarget && Settled(image)) {
            TapAt(image->GetGameObject());
            break;
        }
    }
    return true;
}

} // namespace App
