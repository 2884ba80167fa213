/*
 * Runs the upgrade screen from opening to closing. Upgrade validates the request, resets the cards
 * from the weapon's preset, calls Show, lights the card being left and, after a delay, has the new
 * card animate. That card later sets canHide and fades the hand in, which lets LateUpdate turn the
 * next press into Hide. Two flags guard the closing: canHide is true only while a tap may close
 * the panel, and hided is true only while the panel is moving away, not while it rests closed.
 */
#include "game/ui/WeaponUpgradePanel.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/ui/WeaponUpgradeCard.h"
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace UI {

namespace {

Engine::Image* LinesImage(const Engine::Handle<Engine::GameObject>& lines) {
    Engine::GameObject* o = lines.Get();
    return o ? o->GetComponent<Engine::Image>() : nullptr;
}

int Channel(float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The state kept at run time (_selectedPreset, startPos, hided, canHide) is not registered here;
// only references, settings, events and the two methods are.
void WeaponUpgradePanel::Fields(Engine::FieldTable<WeaponUpgradePanel>& t) {
    t.Field("panelDomain", &WeaponUpgradePanel::panelDomain)
        .Field("showPos", &WeaponUpgradePanel::showPos)
        .Field("hidePos", &WeaponUpgradePanel::hidePos)
        .Field("backgroundImage", &WeaponUpgradePanel::backgroundImage)
        .Field("parameterColor1", &WeaponUpgradePanel::parameterColor1)
        .Field("parameterColor2", &WeaponUpgradePanel::parameterColor2)
        .Field("cards", &WeaponUpgradePanel::cards)
        .Field("presets", &WeaponUpgradePanel::presets)
        .Field("tutorialHand", &WeaponUpgradePanel::tutorialHand)
        .Field("OnUpgrade", &WeaponUpgradePanel::OnUpgrade)
        .Field("OnHide", &WeaponUpgradePanel::OnHide)
        .Method("Show", &WeaponUpgradePanel::Show)
        .Method("Hide", &WeaponUpgradePanel::Hide);
}

// Alpha is dropped: {1, 0.5, 0} gives "FF8000" whatever its alpha.
std::string WeaponUpgradePanel::ColorHex(Engine::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
}

std::string WeaponUpgradePanel::ParameterText(const std::string& name, Engine::Color color, float value) {
    // Truncated toward zero, as an int cast does; values beyond the int range are clamped first.
    const float bounded = std::isfinite(value) ? std::clamp(value, -2.0e9f, 2.0e9f) : 0.0f;
    // The colour tag is left open, so it tints everything to the end of the text. "damage", red
    // and 12.9 give "damage <color=#FF0000>12"; a NaN or infinite value shows as 0.
    return fmt::format("{0} <color=#{1}>{2}", name, ColorHex(color), static_cast<int>(bounded));
}

// Records where the panel rests when closed. Hide puts it back there after the slide out, so the
// position has to be read before the first Show moves it.
void WeaponUpgradePanel::Start() {
    if (Engine::Transform* domain = panelDomain.Get()) startPos = domain->Position();
}

// `level` is the zero-based card index, not the number printed on the card. A missing preset or
// table gives 0 silently, while a missing entry gives 0 and is logged.
float WeaponUpgradePanel::Parameter(const std::string& innerName, int level) const {
    // The conditional makes a temporary shared_ptr, which the const reference keeps alive to the
    // end of the function.
    const auto& data = _selectedPreset ? _selectedPreset->WeaponUpgradeData : nullptr;
    if (!data) return 0.0f;
    if (auto value = data->GetParameter(innerName, level)) return *value;
    Ctx().log.Error("WeaponUpgradePanel: no \"{0}\" at level {1} in the upgrade table", innerName, level);
    return 0.0f;
}

// Puts a card into its idle look: small, covered, without glow or rays. It dereferences
// _selectedPreset, so Upgrade must have set that first. Card 0 reads icon 0 and table level 0 and
// is labelled "LVL 1".
void WeaponUpgradePanel::SetupCard(WeaponUpgradeCard& card, int k) {
    const WeaponUpgradePanelPreset& preset = *_selectedPreset;
    card.GetTransform().SetLocalScale({WeaponUpgradeCard::IdleScale, WeaponUpgradeCard::IdleScale, 1.0f});
    // With too few icons in the preset, the card keeps the sprite it had and the rest of the setup
    // goes on.
    if (Engine::Image* i = card.icon.Get()) {
        if (static_cast<std::size_t>(k) < preset.upgradeIcons.size())
            i->sprite = preset.upgradeIcons[static_cast<std::size_t>(k)];
        else
            Ctx().log.Error("WeaponUpgradePanel: the preset has no icon for card {0}", k);
    }
    if (Engine::Text* p = card.param1.Get())
        p->text = ParameterText(preset.firstParameterName, parameterColor1,
                                Parameter(preset.firstParameterInnerName, k));
    if (Engine::Text* p = card.param2.Get())
        p->text = ParameterText(preset.secondParameterName, parameterColor2,
                                Parameter(preset.secondParameterInnerName, k));
    if (Engine::Text* l = card.lvl.Get()) l->text = fmt::format("LVL {0}", k + 1);
    if (Engine::Image* g = card.glow.Get()) g->color = {1, 1, 1, 0};
    if (Engine::Image* f = card.fade.Get()) f->color = {0, 0, 0, WeaponUpgradeCard::FadeAlpha};
    if (Engine::GameObject* l = card.lines.Get()) l->SetActive(false);
}

// `level` is the index of the new card, and level − 1 that of the card left. With five cards the
// valid values are 1 to 4; level 1 moves the light from "LVL 1" to "LVL 2". Both checks come
// before any state changes, so a refused call leaves the panel as it was.
void WeaponUpgradePanel::Upgrade(std::string weaponName, int level) {
    Engine::Context& ctx = Ctx();
    const auto it = presets.find(weaponName);
    if (it == presets.end() || !it->second) {
        ctx.log.Error("Preset {0} not found", weaponName);
        return;
    }
    // Both the card left and the new one must exist, or the panel would open with nothing to close it.
    if (level < 1 || static_cast<std::size_t>(level) >= cards.size() ||
        !cards[static_cast<std::size_t>(level)] || !cards[static_cast<std::size_t>(level - 1)]) {
        ctx.log.Error("WeaponUpgradePanel: no cards {0} and {1} for \"{2}\" (the panel has {3})", level - 1,
                      level, weaponName, cards.size());
        return;
    }
    // Must precede the loop, since SetupCard and Parameter read the preset from this member.
    _selectedPreset = it->second;
    for (std::size_t k = 0; k < cards.size(); ++k)
        if (WeaponUpgradeCard* card = cards[k].Get()) SetupCard(*card, static_cast<int>(k));
    Show();
    // Lights the old card after the loop, which has just given every existing card the idle look;
    // done earlier, this would be overwritten. The dereference relies on the check above.
    WeaponUpgradeCard& left = *cards[static_cast<std::size_t>(level - 1)];
    if (Engine::Image* f = left.fade.Get()) f->color.a = 0.0f;
    if (Engine::Image* g = left.glow.Get()) g->color = Engine::Color::White();
    if (Engine::Image* l = LinesImage(left.lines)) l->color = Engine::Color::White();
    if (Engine::GameObject* l = left.lines.Get()) l->SetActive(true);
    left.GetTransform().SetLocalScale(
        {WeaponUpgradeCard::SelectedScale, WeaponUpgradeCard::SelectedScale, 1.0f});
    const Engine::Handle<WeaponUpgradePanel> self(this);
    const Engine::Handle<WeaponUpgradeCard> next = cards[static_cast<std::size_t>(level)];
    const Engine::Handle<WeaponUpgradeCard> prev = cards[static_cast<std::size_t>(level - 1)];
    ctx.tweens
        .DelayedCall(NextCardDelay,
                     [self, next, prev] {
                         // Half a second has passed, so both the panel and the new card are tested
                         // again. The old card may be null, which Animate accepts.
                         WeaponUpgradeCard* card = next.Get();
                         if (!self || !card) return;
                         card->Animate(prev.Get(), [self] {
                             if (WeaponUpgradePanel* p = self.Get()) {
                                 // Listeners serve a single upgrade: they are dropped after the
                                 // call, so whoever wants the next one must subscribe again.
                                 p->OnUpgrade.Invoke();
                                 p->OnUpgrade.RemoveAllListeners();
                             }
                         });
                     })
        .SetTarget(this);
}

void WeaponUpgradePanel::FadeHand(float alpha, float seconds) {
    Engine::GameObject* hand = tutorialHand.Get();
    if (!hand) return;
    if (auto* image = hand->GetComponent<Engine::Image>())
        Base::Helpers::DOFadeAlpha(*image, alpha, seconds).SetUpdate(true);
    if (Engine::Transform* child = hand->GetTransform().GetChild(0))
        if (auto* image = child->GetGameObject().GetComponent<Engine::Image>())
            Base::Helpers::DOFadeAlpha(*image, alpha, seconds).SetUpdate(true);
}

void WeaponUpgradePanel::Show() {
    // Hides the hand almost at once; the card fades it back in when the panel becomes closable.
    FadeHand(0.0f, HandHideSeconds);
    if (Engine::Image* back = backgroundImage.Get()) {
        back->SetEnabled(true);
        Base::Helpers::DOFadeAlpha(*back, BackdropAlpha, MoveSeconds).SetUpdate(true);
    }
    if (Engine::Transform* domain = panelDomain.Get(); domain && showPos)
        Engine::DOMove(*domain, showPos->Position(), MoveSeconds).SetUpdate(true);
}

void WeaponUpgradePanel::Hide() {
    // A second call during the slide out is ignored, so the haptic, the tweens and OnHide are not
    // repeated.
    if (hided) return;
    Engine::Context& ctx = Ctx();
    if (auto* haptics = ctx.services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
    hided = true;
    canHide = false;
    const Engine::Handle<WeaponUpgradePanel> self(this);
    if (Engine::Transform* domain = panelDomain.Get(); domain && hidePos) {
        Engine::DOMove(*domain, hidePos->Position(), MoveSeconds).SetUpdate(true).OnComplete([self] {
            WeaponUpgradePanel* p = self.Get();
            if (!p) return;
            // Once out at hidePos, the panel jumps to its resting place. Only then is hided
            // cleared, which allows another Hide.
            if (Engine::Transform* d = p->panelDomain.Get()) d->SetPosition(p->startPos);
            p->hided = false;
        });
    } else {
        // Without a slide there is no completion callback to clear the flag, and leaving it set
        // would block every later Hide.
        hided = false;
    }
    if (Engine::Image* back = backgroundImage.Get()) {
        const Engine::Handle<Engine::Image> backHandle(back);
        // The backdrop stays enabled until its fade ends, or it would vanish at once instead of
        // fading.
        Base::Helpers::DOFadeAlpha(*back, 0.0f, MoveSeconds).SetUpdate(true).OnComplete([backHandle] {
            if (Engine::Image* b = backHandle.Get()) b->SetEnabled(false);
        });
    }
    // Fires as the closing starts, not when the 0.25 s slide ends. Unlike OnUpgrade, its listeners
    // are kept.
    OnHide.Invoke();
}

void WeaponUpgradePanel::LateUpdate() {
    if (hided || !canHide || !Ctx().input.GetPointerDown()) return;
    Hide();
    canHide = false;
}

} // namespace UI
