/*
 * Plays the weapon-progress step of the victory strip. Prepare works out the progress before and
 * after this victory and dresses the images; Show stores the step, then runs a chain of delayed
 * calls and tweens that flies the weapon in and counts the percentage up. The chain ends in Hide
 * when progress is short of complete, otherwise in Unlocked, whose buttons lead to Hide. Prepare
 * has to come before Show, because Show raises the stored progress from which Prepare derives both
 * percentages. Deferred callbacks hold handles and resolve them again, so a screen destroyed
 * midway just ends the chain.
 */
#include "game/ui/victory/WeaponUnlockScreen.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/ui/victory/VictoryUIController.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace UI::VictoryUI {

namespace {
// Null is accepted, so Prepare can pass the result of an unresolved handle straight in.
void ScaleTo(Engine::Component* c, float s) {
    if (c) c->GetTransform().SetLocalScale({s, s, s});
}
// A missing key yields an empty sprite name and leaves the table as it was.
std::string SpriteOf(const StringSpriteDictionary& table, const std::string& prefix) {
    auto it = table.find(prefix);
    return it != table.end() ? it->second : std::string();
}
} // namespace

void WeaponUnlockScreen::Fields(Engine::FieldTable<WeaponUnlockScreen>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("weaponDomain", &WeaponUnlockScreen::weaponDomain)
        .Field("weaponDomainTargetPosition", &WeaponUnlockScreen::weaponDomainTargetPosition)
        .Field("fillSprites", &WeaponUnlockScreen::fillSprites)
        .Field("counturSprites", &WeaponUnlockScreen::counturSprites)
        .Field("backgroundSprites", &WeaponUnlockScreen::backgroundSprites)
        .Field("pictureSprites", &WeaponUnlockScreen::pictureSprites)
        .Field("weaponsNames", &WeaponUnlockScreen::weaponsNames)
        .Field("percents", &WeaponUnlockScreen::percents)
        .Field("newWeaponLabel", &WeaponUnlockScreen::newWeaponLabel)
        .Field("cross", &WeaponUnlockScreen::cross)
        .Field("weaponUnlockParticle", &WeaponUnlockScreen::weaponUnlockParticle)
        .Field("fillImage", &WeaponUnlockScreen::fillImage)
        .Field("counturImage", &WeaponUnlockScreen::counturImage)
        .Field("backgroundImage", &WeaponUnlockScreen::backgroundImage)
        .Field("pictureImage", &WeaponUnlockScreen::pictureImage)
        .Field("glow", &WeaponUnlockScreen::glow)
        .Field("weaponsPoint", &WeaponUnlockScreen::weaponsPoint)
        .Field("claim", &WeaponUnlockScreen::claim)
        .Field("claimAD", &WeaponUnlockScreen::claimAD)
        .Field("continueButtonCentered", &WeaponUnlockScreen::continueButtonCentered)
        .Method("AdClaim", &WeaponUnlockScreen::AdClaim)
        .Method("OnNextScreenButtonClicked", &WeaponUnlockScreen::OnNextScreenButtonClicked);
}

// Also works with no progression or no locked weapon: both percentages then stay 0.
void WeaponUnlockScreen::Prepare() {
    Engine::Context& ctx = Ctx();
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    m_lastLockedWeapon = progression ? progression->GetLastLockedWeapon() : std::string();
    // The pair the victory panel computes too: the progress before and after this victory's step.
    m_currentPercentage = m_nextPercentage = 0.0f;
    if (auto settings = progression ? progression->GetLastLockedWeaponSettings() : nullptr) {
        const float progress = settings->WeaponUnlockProgress(*ctx.store);
        m_currentPercentage = Engine::Mathf::Clamp(progress, 0.0f, 1.0f);
        // A sum past the end clamps to exactly 1.0f, which is what the equality tests here and in
        // Show rely on. With progress 0.8 and a step of 0.3, the sum 1.1 becomes 1.0 and the
        // weapon unlocks; with 0.5 and 0.25 the screen counts from 50% to 75%.
        m_nextPercentage = Engine::Mathf::Clamp(progress + settings->unlockStep, 0.0f, 1.0f);
    }
    if (Engine::Button* b = continueButtonCentered.Get()) b->GetGameObject().SetActive(false);
    ScaleTo(continueButtonCentered.Get(), 0.0f);
    // At zero scale the claim buttons can't be seen until Unlocked grows them, so a screen that
    // stops short of complete passes without offering them.
    ScaleTo(claim.Get(), 0.0f);
    ScaleTo(claimAD.Get(), 0.0f);
    if (Engine::Image* i = fillImage.Get()) i->sprite = SpriteOf(fillSprites, m_lastLockedWeapon);
    if (Engine::Image* i = counturImage.Get()) i->sprite = SpriteOf(counturSprites, m_lastLockedWeapon);
    if (Engine::Image* i = backgroundImage.Get()) i->sprite = SpriteOf(backgroundSprites, m_lastLockedWeapon);
    if (Engine::Image* i = pictureImage.Get()) i->sprite = SpriteOf(pictureSprites, m_lastLockedWeapon);
    // An unknown name gives the index weaponsNames.size(), which the bound check below rejects as
    // long as percents is no longer than weaponsNames.
    const auto at = std::find(weaponsNames.begin(), weaponsNames.end(), m_lastLockedWeapon);
    const std::size_t index = static_cast<std::size_t>(at - weaponsNames.begin());
    m_percentText = index < percents.size() ? percents[index] : Engine::Handle<Engine::Text>();
    if (!m_percentText)
        ctx.log.Warning("WeaponUnlockScreen: no progress text for \"{0}\"", m_lastLockedWeapon);
    if (Engine::Text* t = m_percentText.Get()) t->GetGameObject().SetActive(true);
    // Draws the progress from before the victory, so the count in Show starts from what is already
    // on screen.
    Fill(m_currentPercentage);
    // Show scales the weapon to the target's scale, so this makes a weapon about to be unlocked
    // end at full size; otherwise the target keeps the scale it has.
    if (m_nextPercentage == 1.0f)
        if (Engine::Transform* t = weaponDomainTargetPosition.Get()) t->SetLocalScale(Engine::Vector3::One());
}

// Rounds to the nearest whole percent instead of cutting off: 0.336 reads 34%, not 33%. The text
// and the image take the same value, so they stay in step during the tween.
void WeaponUnlockScreen::Fill(float value) {
    if (Engine::Text* t = m_percentText.Get())
        t->text = fmt::format("{0}%", static_cast<int>(std::lround(value * 100.0f)));
    if (Engine::Image* i = fillImage.Get()) i->fillAmount = value;
}

void WeaponUnlockScreen::Show() {
    VictoryScreen::Show();
    // The step is stored once shown (the level has gone up on the stars screen) and saved at once,
    // so that no stop before the next save loses it.
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    if (auto settings = progression ? progression->GetLastLockedWeaponSettings() : nullptr;
        settings && !m_stepStored) {
        // Keeps a second Show on the same screen from adding the step twice; nothing in the class
        // clears it.
        m_stepStored = true;
        settings->IncreaseWeaponUnlockProgress(*Ctx().store);
        Ctx().store->Save();
    }
    Engine::Handle<WeaponUnlockScreen> self(this);
    Ctx().tweens.DelayedCall(0.5f, [self] {
        WeaponUnlockScreen* s = self.Get();
        if (!s) return;
        Engine::Transform* domain = s->weaponDomain.Get();
        Engine::Transform* target = s->weaponDomainTargetPosition.Get();
        // Captures the handle by value, because the move tween calls this after the enclosing
        // callback has returned.
        auto fill = [self] {
            WeaponUnlockScreen* w = self.Get();
            if (!w) return;
            VictoryFeedback::Sound(w->Ctx(), "NW_count_start");
            w->Ctx()
                .tweens
                .Float(w->m_currentPercentage, w->m_nextPercentage, 0.5f,
                       [self](float v) {
                           if (WeaponUnlockScreen* c = self.Get()) c->Fill(v);
                       })
                .SetTarget(w)
                .OnComplete([self] {
                    WeaponUnlockScreen* c = self.Get();
                    if (!c) return;
                    VictoryFeedback::Sound(c->Ctx(), "NW_count_stop");
                    // Short of complete, the screen leaves without a button. With both transforms
                    // present that is 0.5 s wait, 0.25 s flight, 0.5 s count and 0.15 s pause, so
                    // Hide comes about 1.4 s after Show.
                    if (c->m_nextPercentage != 1.0f) {
                        c->Ctx().tweens.DelayedCall(0.15f, [self] {
                            if (WeaponUnlockScreen* h = self.Get()) h->Hide();
                        });
                        return;
                    }
                    c->Unlocked();
                });
        };
        // With nothing to fly, the count starts at once, so the screen still reaches Hide or
        // Unlocked.
        if (!domain || !target) {
            fill();
            return;
        }
        // The weapon starts at half its own scale and grows while it flies. Both tweens last 0.25
        // s, but only the move carries the completion callback, so the count starts once.
        domain->SetLocalScale(domain->LocalScale() * 0.5f);
        Engine::DOScale(*domain, target->LocalScale(), 0.25f);
        Engine::DOMove(*domain, target->Position(), 0.25f).OnComplete(fill);
    });
}

// Runs once the count has reached 100%, and swaps the progress display for the finished picture
// and the claim buttons.
void WeaponUnlockScreen::Unlocked() {
    if (Engine::Text* label = newWeaponLabel.Get()) Engine::DOScale(label->GetTransform(), 1.0f, 0.25f);
    // Hide reads this flag and then leaves the strip's normal scroll in place.
    m_weaponWasUnlocked = true;
    // Uses the name Prepare kept, so the weapon unlocked is the one whose sprites and percentage
    // were shown.
    if (auto* progression = Weapons::WeaponsProgression::Instance.Get())
        progression->UnlockWeapon(m_lastLockedWeapon);
    VictoryFeedback::Sound(Ctx(), "NW_get");
    if (Engine::ParticleSystem* p = weaponUnlockParticle.Get()) p->Play(true);
    if (Engine::Transform* g = glow.Get()) Engine::DOScale(*g, 1.0f, 0.25f);
    if (Engine::Button* b = claimAD.Get()) {
        Engine::Handle<Engine::Transform> pulsing(&b->GetTransform());
        // The looped pulse waits for the growth to finish, so it starts from a scale of 1.45.
        Engine::DOScale(b->GetTransform(), 1.45f, 0.25f).OnComplete([pulsing] {
            if (Engine::Transform* p = pulsing.Get()) Base::Helpers::DOLoopedPulse(*p);
        });
    }
    // These two begin a second after the ad button and reach full size at 1.25 s, when the ad
    // button has long been up.
    for (const auto& h : {claim, continueButtonCentered})
        if (Engine::Button* b = h.Get()) Engine::DOScale(b->GetTransform(), 1.45f, 0.25f).SetDelay(1.0f);
    if (Engine::Image* i = fillImage.Get()) Base::Helpers::DOFadeAlpha(*i, 0.0f, 0.25f);
    if (Engine::Image* i = backgroundImage.Get()) Base::Helpers::DOFadeAlpha(*i, 0.0f, 0.25f);
    if (Engine::Image* i = pictureImage.Get()) Base::Helpers::DOFadeAlpha(*i, 1.0f, 0.25f);
    if (Engine::Text* t = m_percentText.Get()) Base::Helpers::DOFadeAlpha(*t, 0.0f, 0.15f);
}

// The callback ignores its bool, so the screen goes on whatever the ad's outcome; the weapon
// itself is unlocked in Unlocked, before this button grows.
void WeaponUnlockScreen::AdClaim() {
    VictoryFeedback::Sound(Ctx(), "Button");
    VictoryFeedback::LightHaptic(Ctx());
    Engine::Handle<WeaponUnlockScreen> self(this);
    ZorvikBridge::ZorvikBridge::ShowRewarded("ad_rewarded_unlockWeapon", [self](bool) {
        if (WeaponUnlockScreen* s = self.Get()) s->OnNextScreenButtonClicked();
    });
}

void WeaponUnlockScreen::OnNextScreenButtonClicked() {
    VictoryFeedback::Sound(Ctx(), "Button");
    VictoryFeedback::LightHaptic(Ctx());
    Hide();
}

// Reached from the buttons, the ad callback and the timed exit in Show, so a call on a screen
// already hidden has to do nothing.
void WeaponUnlockScreen::Hide() {
    if (IsHidden()) return;
    VictoryUIController* v = controller.Get();
    // The zero duration has to be in place before the base Hide at the end, and this screen
    // doesn't put the old value back.
    if (v && !v->spinScreenWillShow && !m_weaponWasUnlocked) {
        // The weapon settles where the next screen shows it, without the strip's scroll.
        v->scrollDuration = 0.0f;
        Engine::Transform* parent = v->GetTransform().Parent();
        Engine::Transform* domain = weaponDomain.Get();
        Engine::Transform* point = weaponsPoint.Get();
        // Under the controller's parent, the two are no longer carried along when the controller's
        // own transform moves. Both are reparented before the point's position is read for the
        // move.
        if (parent && domain) domain->SetParent(parent, true);
        if (parent && point) point->SetParent(parent, true);
        if (domain && point) Engine::DOMove(*domain, point->Position(), 0.1f);
        if (Engine::Text* c = cross.Get()) Base::Helpers::DOFadeAlpha(*c, 1.0f, 0.1f);
    }
    VictoryScreen::Hide();
}

} // namespace UI::VictoryUI
