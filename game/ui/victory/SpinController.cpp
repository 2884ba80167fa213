/*
 * Swings the arrow and derives the offer from it. One looping tween is the clock: each update
 * turns its elapsed time into a phase, the phase into a multiplier and that into the money on the
 * button. Killing the tween leaves the last offer in the fields, which is what the ad's result
 * pays. Spin has to run before a result, because it sets the base prize.
 */
#include "game/ui/victory/SpinController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/victory/VictoryFeedback.h"

#include <cmath>
#include <string>

namespace UI::VictoryUI {

using LevelsData::LevelLoader;

void SpinController::Fields(Engine::FieldTable<SpinController>& t) {
    t.Field("arrow", &SpinController::arrow)
        .Field("buttonText", &SpinController::buttonText)
        .Field("continueButton", &SpinController::continueButton)
        .Field("spinButton", &SpinController::spinButton)
        .Method("StopSpinning", &SpinController::StopSpinning);
}

float SpinController::MultiplierAt(float phase) {
    if (phase >= 0.4f && phase <= 0.6f) return 3.0f;
    if ((phase >= 0.1f && phase < 0.4f) || (phase > 0.6f && phase <= 0.9f)) return 1.5f;
    return 2.0f;
}

void SpinController::Awake() {
    // The tap that opens the ad freezes the arrow: the result pays the money shown at the tap.
    RewardedButton* rewarded = spinButton.Get();
    if (Engine::Button* b = rewarded ? rewarded->button.Get() : nullptr) {
        Engine::Handle<SpinController> self(this);
        b->onClick.AddListener(this, [self] {
            if (SpinController* s = self.Get()) s->StopSpinning();
        });
    }
}

void SpinController::Spin(float base) {
    baseMoney = base;
    if (RewardedButton* rewarded = spinButton.Get()) rewarded->Activate();
    Engine::Transform* needle = arrow.Get();
    // The swing starts from the angles the arrow has at this moment, which also become its turning
    // point.
    const Engine::Vector3 from = needle ? needle->LocalEulerAngles() : Engine::Vector3{};
    Engine::Handle<Engine::Transform> arrowHandle = arrow;
    Engine::Handle<SpinController> self(this);
    // A repeated call ends the running swing first, or two tweens would turn the same arrow.
    m_spinTween.Kill();
    // Fills in the offer for phase 0 at once (a base of 100 is multiplied by 2), so the button
    // shows no stale text before the first update.
    OnPhase(0.0f);
    m_spinTween =
        Ctx()
            .tweens
            .Float(0.0f, 1.0f, SwingSeconds,
                   [arrowHandle, from](float t) {
                       // From the rest angles to z −180, x and y kept.
                       if (Engine::Transform* a = arrowHandle.Get())
                           a->SetLocalEulerAngles({from.x, from.y, from.z + (-180.0f - from.z) * t});
                   })
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetTarget(this);
    m_spinTween.OnUpdate([self] {
        if (SpinController* s = self.Get()) s->OnPhase(s->m_spinTween.Elapsed(false) / SwingSeconds);
    });
}

void SpinController::OnPhase(float phase) {
    spin = phase;
    multiplier = MultiplierAt(spin);
    // The label and the payment both cast this same field to int, so they cannot differ.
    money = static_cast<float>(Base::Helpers::PrettifyNumber(baseMoney * multiplier));
    if (Engine::Text* label = buttonText.Get()) label->text = std::to_string(static_cast<int>(money));
}

void SpinController::StopSpinning() {
    m_spinTween.Kill();
}

void SpinController::OnSpinButtonPress(bool isWatched) {
    if (resultTaken) return;
    // Asked after the resultTaken check because the question can itself use up the panel's exit,
    // as the victory panel's TakeExit does.
    if (canLeave && !canLeave()) return;
    resultTaken = true;
    LevelLoader* loader = LevelLoader::Loader.Get();
    auto* roster = CharactersLogic::CharactersBase::Instance.Get();
    if (loader && !loader->IsBonusLevel)
        ZorvikBridge::ZorvikBridge::TrackLevelCompleted(loader->Level(), roster ? roster->Lives() : 0);
    VictoryFeedback::Sound(Ctx(), "Button");
    if (Engine::Button* b = continueButton.Get()) b->interactable = false;
    VictoryFeedback::LightHaptic(Ctx());
    StopSpinning();
    if (!loader) return;
    if (isWatched) loader->Money().EarnMoney(static_cast<int>(money), LevelsData::Money::MoneyEarnSpinOffer);
    loader->LoadNext(!isWatched);
}

} // namespace UI::VictoryUI
