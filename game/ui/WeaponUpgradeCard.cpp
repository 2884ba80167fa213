/*
 * Moves the highlight from one upgrade card to the next, then lets the panel be closed. Animate
 * waits, starts the scale and fade tweens on both cards, switches the animation object on and
 * calls Played in the same callback, so Played runs as the tweens begin, not when they end. Played
 * fires the caller's callback and schedules the moment from which the panel accepts the closing
 * tap. Delayed work reaches the cards and the panel through handles and tests them first, because
 * either may be gone by then.
 */
#include "game/ui/WeaponUpgradeCard.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/ui/WeaponUpgradePanel.h"

#include <utility>

namespace UI {

namespace {

Engine::Image* LinesImage(const Engine::Handle<Engine::GameObject>& lines) {
    Engine::GameObject* o = lines.Get();
    return o ? o->GetComponent<Engine::Image>() : nullptr;
}

// A null image is skipped, so callers can pass the result of Get() straight in without testing
// each optional part.
void Fade(Engine::Image* image, float alpha, float seconds) {
    if (image) Base::Helpers::DOFadeAlpha(*image, alpha, seconds).SetUpdate(true);
}

} // namespace

void WeaponUpgradeCard::Fields(Engine::FieldTable<WeaponUpgradeCard>& t) {
    t.Field("mainWeaponUpgradePanel", &WeaponUpgradeCard::mainWeaponUpgradePanel)
        .Field("icon", &WeaponUpgradeCard::icon)
        .Field("lines", &WeaponUpgradeCard::lines)
        .Field("glow", &WeaponUpgradeCard::glow)
        .Field("lvl", &WeaponUpgradeCard::lvl)
        .Field("param1", &WeaponUpgradeCard::param1)
        .Field("param2", &WeaponUpgradeCard::param2)
        .Field("fade", &WeaponUpgradeCard::fade)
        .Field("animation", &WeaponUpgradeCard::animation);
}

void WeaponUpgradeCard::Animate(WeaponUpgradeCard* prevCard, std::function<void()> onUpgrade) {
    const Engine::Handle<WeaponUpgradeCard> self(this);
    const Engine::Handle<WeaponUpgradeCard> prev(prevCard);
    Ctx()
        .tweens
        .DelayedCall(AnimateDelay,
                     [self, prev, onUpgrade = std::move(onUpgrade)] {
                         WeaponUpgradeCard* card = self.Get();
                         if (!card) return;
                         Engine::DOScale(card->GetTransform(), SelectedScale, GrowSeconds).SetUpdate(true);
                         Fade(card->glow.Get(), 1.0f, GrowSeconds);
                         Fade(LinesImage(card->lines), 1.0f, GrowSeconds);
                         Fade(card->fade.Get(), 0.0f, GrowSeconds);
                         // The old card is optional. Its cover returns over 1 s, while its glow
                         // and rays go out in 0.5 s, halfway through the new card's growth.
                         if (WeaponUpgradeCard* p = prev.Get()) {
                             Engine::DOScale(p->GetTransform(), IdleScale, GrowSeconds).SetUpdate(true);
                             Fade(p->fade.Get(), FadeAlpha, GrowSeconds);
                             Fade(p->glow.Get(), 0.0f, DimSeconds);
                             Fade(LinesImage(p->lines), 0.0f, DimSeconds);
                         }
                         // The animation plays; it has started as soon as its object is on. A card
                         // without one counts as played, so the panel still becomes closable.
                         if (Engine::GameObject* a = card->animation.Get()) a->SetActive(true);
                         card->Played(onUpgrade);
                     })
        .SetTarget(this);
}

// Called 0.45 s after Animate, so the panel becomes closable 0.45 + 2.5 = 2.95 s after that call.
void WeaponUpgradeCard::Played(const std::function<void()>& onUpgrade) {
    // The panel's SetupCard switched this object off; the fade begun on its image can be seen only
    // once it is on again.
    if (Engine::GameObject* l = lines.Get()) l->SetActive(true);
    if (onUpgrade) onUpgrade();
    const Engine::Handle<WeaponUpgradePanel> panel = mainWeaponUpgradePanel;
    Ctx()
        .tweens
        .DelayedCall(CloseableAfter,
                     [panel] {
                         if (WeaponUpgradePanel* p = panel.Get()) {
                             p->canHide = true;
                             p->FadeHand(1.0f, HandFadeSeconds);
                         }
                     })
        .SetTarget(this);
}

} // namespace UI
