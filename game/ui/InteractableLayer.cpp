/*
 * Keeps a cleared or dimmed flag per overlay and starts a fade only when a flag flips.
 * Whole-button changes go through ApplyToAll, which calls the same per-index method that callers
 * can use directly.
 */
#include "game/ui/InteractableLayer.h"

#include "engine/Context.h"
#include "game/common/Helpers.h"

namespace UI {

void InteractableLayer::Awake() {
    // All flags start as dimmed, so with the default _interactable of true the next call flips
    // each one and fades its overlay from 0.721 to 0.
    states.assign(layers.size(), false);
    ApplyToAll();
}

void InteractableLayer::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    ApplyToAll();
}

void InteractableLayer::ApplyToAll() {
    for (std::size_t i = 0; i < layers.size(); ++i)
        SetInteractableForIndex(_interactable, static_cast<int>(i));
}

void InteractableLayer::SetInteractableForIndex(bool interactable, int index) {
    // Covers a dim request that comes before Awake has sized the flags.
    if (!interactable && states.empty()) ResetStates();
    if (index < 0 || static_cast<std::size_t>(index) >= states.size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (interactable) {
        if (states[i]) return;
        states[i] = true;
        Fade(index, DimAlpha, 0.0f);
    } else {
        if (!states[i]) return;
        states[i] = false;
        Fade(index, 0.0f, DimAlpha);
    }
}

void InteractableLayer::ResetStates() {
    states.assign(2, false);
}

void InteractableLayer::Fade(int index, float from, float to) {
    // The flag has already changed by now, so a missing overlay loses only its fade.
    if (static_cast<std::size_t>(index) >= layers.size()) return;
    Engine::Image* overlay = layers[static_cast<std::size_t>(index)].Get();
    if (!overlay) return;
    // Otherwise a fade still running would go on writing the same alpha as the new one.
    Ctx().tweens.Kill(overlay);
    overlay->color.a = from;
    Base::Helpers::DOFadeAlpha(*overlay, to, FadeSeconds).SetUpdate(true);
}

} // namespace UI
