/*
 * Runs the boost hint as a chain of delayed steps: wave start, pictures, slow-down, then an end
 * through Boost or Hide. Start either destroys the object or subscribes to the roster's start
 * event, and the later steps schedule one another. Hide does not cancel pending delays; they find
 * _hidden set and return. _shown and _slowing tell the ending what has to be undone.
 */
#include "game/ui/tutorials/BoostTutorialController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/ui/UIController.h"
#include "game/ui/tutorials/TutorialLevel.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"

namespace UI::Tutorials {

void BoostTutorialController::Fields(Engine::FieldTable<BoostTutorialController>& t) {
    t.Field("images", &BoostTutorialController::images)
        .Method("Hide", &BoostTutorialController::Hide)
        .Method("Boost", &BoostTutorialController::Boost);
}

void BoostTutorialController::Start() {
    Engine::Context& ctx = Ctx();
    // A stored key or a level index other than 3 ends it here, before a listener is added.
    if (ctx.store->HasKey(Key) || TutorialLevel(ctx) != Level) {
        ctx.Destroy(&GetGameObject());
        return;
    }
    _uiController = UIController::Instance.Get();
    // Falls back to a search of the world when no instance is registered.
    if (!_uiController) _uiController = ctx.world.FindObjectOfType<UIController>();
    if (CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get()) {
        const Engine::Handle<BoostTutorialController> self(this);
        roster->OnStart.AddListener(this, [self] {
            if (BoostTutorialController* t = self.Get()) t->OnWaveStart();
        });
    }
}

void BoostTutorialController::OnWaveStart() {
    const Engine::Handle<BoostTutorialController> self(this);
    Ctx()
        .tweens
        .DelayedCall(ShowDelay,
                     [self] {
                         if (BoostTutorialController* t = self.Get()) t->ShowImages();
                     })
        .SetTarget(this);
}

void BoostTutorialController::ShowImages() {
    if (_hidden) return;
    _shown = true;
    for (const auto& h : images) {
        Engine::Image* image = h.Get();
        if (!image) continue;
        image->GetGameObject().SetActive(true);
        // Starts from transparent whatever alpha the picture had; the 0.25 s fade is shorter than
        // the 0.5 s wait before the slow-down.
        image->color.a = 0.0f;
        Base::Helpers::DOFadeAlpha(*image, 1.0f, FadeSeconds).SetUpdate(true);
    }
    if (UIController* hud = _uiController.Get()) hud->FadeInBG(false);
    const Engine::Handle<BoostTutorialController> self(this);
    Ctx()
        .tweens
        .DelayedCall(SlowDelay,
                     [self] {
                         if (BoostTutorialController* t = self.Get()) t->SlowDown();
                     })
        .SetTarget(this);
}

void BoostTutorialController::SlowDown() {
    if (_hidden) return;
    // Set before the tween starts, so RestoreTime knows the scale is this tutorial's to give back.
    _slowing = true;
    Engine::Context* ctx = &Ctx();
    // In game time: as the scale falls, so does the tween's own pace, and the game creeps toward a
    // standstill without quite reaching it.
    _tl = ctx->tweens.Float(1.0f, 0.0f, FadeSeconds, [ctx](float v) { ctx->time.SetTimeScale(v); })
              .SetTarget(this);
}

void BoostTutorialController::Boost() {
    if (_hidden) return;
    if (auto* controller = Weapons::WeaponsControl::WeaponController::Instance.Get()) {
        // Empty handles and stands not yet set up are passed over.
        for (const auto& s : controller->GetManagers())
            if (Weapons::WeaponsControl::WeaponsManager* stand = s.Get(); stand && stand->isSetuped)
                stand->Boost();
    }
    Hide();
}

void BoostTutorialController::Hide() {
    if (_hidden) {
        RestoreTime();
        return;
    }
    Engine::Context& ctx = Ctx();
    _hidden = true;
    // Stored even if the pictures never appeared, so a tutorial hidden early does not return.
    ctx.store->SetInt(Key, 1);
    ctx.store->Save();
    RestoreTime();
    if (UIController* hud = _uiController.Get(); hud && _shown) hud->FadeOutBG();
    _uiController.Reset();
    if (!_shown) return;
    for (const auto& h : images) {
        Engine::Image* image = h.Get();
        if (!image) continue;
        // The fade-out begins from full alpha, and the object is switched off only once it ends.
        image->color.a = 1.0f;
        const Engine::Handle<Engine::GameObject> object(&image->GetGameObject());
        Base::Helpers::DOFadeAlpha(*image, 0.0f, FadeSeconds).SetUpdate(true).OnComplete([object] {
            if (Engine::GameObject* o = object.Get()) o->SetActive(false);
        });
    }
}

void BoostTutorialController::RestoreTime() {
    // The tween goes first, or its next step would overwrite the scale of 1.
    _tl.Kill();
    if (!_slowing) return;
    _slowing = false;
    Ctx().time.SetTimeScale(1.0f);
}

void BoostTutorialController::OnDestroy() {
    // Makes late calls return early. The key is not written here, so a tutorial cut off by a
    // restart is due again.
    _hidden = true;
    RestoreTime();
}

} // namespace UI::Tutorials
